/*
 * Holds the built-in table of further wage types and the arithmetic of the ten-row wage-type
 * window. LookupWageType finds a code's text and liabilities in the table. ComputeWageTypeAmounts
 * parses each row's count and rate with the process number formats and rounds each product the way
 * the amount field shows it. It then builds the total and the three free sums from those rounded
 * amounts and from each row's own check boxes, not from the table. StripControlChars filters text
 * by its Windows-1252 codes.
 */
#include "calc/wage_types.h"

#include "calc/field_value.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "platform/text/formats.h"

namespace calc {
namespace {

struct TableRow {
  int code;
  std::string_view text;
  bool wage_tax;
  bool social_insurance;
  bool levies;
};

// The codes are unique, 44 in all. Texts are kept exactly as written, trailing blanks included
// (code 40), because callers compare and show them unchanged.
constexpr TableRow kWageTypes[] = {
    {10, "Akkordlohn", true, true, true},
    {11, "Aushilfslohn", true, true, true},
    {12, "Altersteilzeit", true, true, true},
    {13, "Auslandsmontage steuerfrei", false, true, false},
    {20, "Prämie", true, true, true},
    {40, "Diäten frei - Std. ", false, false, false},
    {41, "Diäten frei - Tag", false, false, false},
    {42, "Diäten pflichtig", true, true, true},
    {49, "Erschwerniszulage steuerfrei bis max. Freibetrag", false, true, true},
    {50, "Erschwerniszulage steuerpflichtig", true, true, true},
    {59, "Feiertagsentgelt steuerfrei bis max. Freibetrag", false, true, true},
    {60, "Feiertagsentgelt steuerpflichtig", true, true, true},
    {61, "Freier Dienstn. Entgelt", false, true, false},
    {62, "Fahrtkosteners.(Whg-Arb)", true, true, true},
    {63, "Fahrtkostenersatz - frei", false, false, false},
    {64, "Fehlgeldentsch. SV-frei", true, false, true},
    {110, "Krankenentgelt", true, true, true},
    {111, "Km-Geld frei - Std.", false, false, false},
    {112, "Km-Geld frei - Tag", false, false, false},
    {113, "Kranken-Teilentgelt (49%) SV-frei", true, false, true},
    {114, "Kleiderpauschale", true, true, true},
    {120, "Lehrlingsentschädigung", true, true, true},
    {130, "Montagezulage frei", false, false, false},
    {131, "Montagezulage pflichtig", true, true, true},
    {139, "Nachtzulage steuerpflichtig", true, true, true},
    {140, "Nachtzulage steuerfrei bis EUR 360 (in Feld § 68 eintr.)", false, true, true},
    {141, "Nächtigungsgeld frei (KV)", false, false, false},
    {160, "Prämie lfd.Bezug", true, true, true},
    {161, "Provision lfd.Bezug pflichtig", true, true, true},
    {162, "Pflegefreistellung", true, true, true},
    {170, "Sachbezug laufend", true, true, true},
    {171, "Spätdienstzulage", true, true, true},
    {180, "Schmutzzulage steuerfrei bis max. Freibetrag", false, false, true},
    {181, "Schmutzzulage steuerpflichtig", true, true, true},
    {190, "Stücklohn", true, true, true},
    {210, "Urlaubsentgelt", true, true, true},
    {211, "Urlaubsersatzleistung", true, true, true},
    {212, "Unbezahlter Urlaub steuerfrei", false, true, false},
    {213, "Urlaubsabfindung", true, true, true},
    {214, "Umsatzprovision - frei", false, false, false},
    {230, "Werkzeugentgelt", true, true, true},
    {240, "Zulage pflichtig, laufend", true, true, true},
    {300, "Bauarbeiterurlaubskasse", true, true, true},
    {400, "Zukunftssicherung gem § 3", false, true, false},
};

// Count x rate as the amount field shows it: fixed, two decimals, after
// rounding to 10 significant digits.
long double AmountField(long double count, long double rate) {
  // Example: 123456789 x 1.005 = 124074072.945 becomes 124074072.9 at 10 significant digits, then
  // 124074072.90. Likewise 2.5 x 10.333 = 25.8325 gives 25.83. Formatting and parsing both use
  // '.', so this step does not depend on the process number format.
  const std::string text = platform::FormatFixed(count * rate, 2, '.', 10);
  return platform::ParseDecimal(text, '.').value_or(0);
}

std::string FreeLabel(const WageTypeTotals& t) {
  // Here FormatFixed uses its default separator; the tests expect a comma, as in "125,83". Two
  // blanks separate the parts of the label.
  auto f = [](long double v) { return platform::FormatFixed(v, 2); };
  return "(Lst-frei: " + f(t.wage_tax_free) + "  SV-frei: " + f(t.sv_free) +
         "  DB,Komm-frei: " + f(t.levy_free) + ")";
}

}  // namespace

WageType LookupWageType(int code) {
  for (const TableRow& row : kWageTypes) {
    if (row.code == code) {
      return {row.text, row.wage_tax, row.social_insurance, row.levies, {}};
    }
  }
  // An unknown code gets an empty text, no liabilities and a message that names the code, e.g.
  // "Code 5 ist nicht verfügbar!".
  return {{}, false, false, false, "Code " + std::to_string(code) + " ist nicht verfügbar!"};
}

WageTypeAmounts ComputeWageTypeAmounts(const std::array<WageTypeRow, kWageTypeRows>& rows) {
  WageTypeAmounts out;
  const platform::Formats& formats = platform::ProcessFormats();
  for (const WageTypeRow& row : rows) {
    const auto count = formats.ToFloat(row.count);
    // The rate is parsed only when the count parsed. So when both are bad, the count's text is the
    // one reported.
    const auto rate = count ? formats.ToFloat(row.rate) : std::nullopt;
    if (!count || !rate) {
      // On the first failure bad_number holds the text that failed, and rows_done stays at the
      // number of rows before it. The totals and free_label keep their defaults.
      out.bad_number = count ? row.rate : row.count;
      return out;
    }
    // rows_done also serves as the index, so the amounts fill in row order.
    out.amounts[out.rows_done++] = AmountField(*count, *rate);
  }
  long double total = 0;
  // Every amount is set by now, since any parse failure returned above.
  for (long double amount : out.amounts) total += amount;
  // Only the total passes through FixedField; the free sums below add the rounded amounts as they
  // are.
  out.totals.total = FixedField(total);
  // A cleared box adds the row's amount to that free sum. Example: rows of 25.83 (all boxes
  // cleared), 100 (only wage tax cleared) and -0.01 (none cleared) give a total of 125.82 and free
  // sums of 125.83, 25.83 and 25.83.
  for (int i = 0; i < kWageTypeRows; ++i) {
    if (!rows[i].wage_tax) out.totals.wage_tax_free += out.amounts[i];
    if (!rows[i].social_insurance) out.totals.sv_free += out.amounts[i];
    if (!rows[i].levies) out.totals.levy_free += out.amounts[i];
  }
  out.free_label = FreeLabel(out.totals);
  return out;
}

std::string StripControlChars(std::string_view text) {
  std::string kept;
  // The filter works on Windows-1252 byte codes. Tab and \x01 are dropped, 0x7F stays, and the
  // codes 253 to 255 (ý, þ, ÿ) are dropped too.
  for (unsigned char c : platform::ToCp1252(text)) {
    if (c >= 32 && c <= 252) kept += static_cast<char>(c);
  }
  return platform::FromCp1252(kept);
}

}  // namespace calc
