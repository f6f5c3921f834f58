#include "elda/l16_totals.h"

#include <cmath>
#include <string>

#include "platform/decimal.h"

namespace elda {
namespace {

using P = store::PayrollRecord;
using T = L16Totals;

// One rounded term: the payroll value, added to or taken from a sum.
struct Term {
  std::int64_t T::*total;
  int sign;
  const char* label;  // the field of the employee window it comes from
  long double (*value)(const P&);
};

constexpr Term kTerms[] = {
    {&T::brutto, 1, "Brutto", [](const P& p) { return p.brutto; }},
    {&T::sv_beitragsgrundlage, 1, "SV-Beitragsgrundlage",
     [](const P& p) { return p.sv_beitragsgrundlage; }},
    {&T::sv_beitragsgrundlage, 1, "SZ-Anteil in der SV-Beitragsgrundlage",
     [](const P& p) { return p.special_excess_in_current_basis; }},
    {&T::sv_beitragsgrundlage, -1, "Überschreitung Jahressechstel",
     [](const P& p) { return p.sueberschreitung; }},
    {&T::sonderzahlung, 1, "Sonderzahlung", [](const P& p) { return p.sonderzahlung; }},
    {&T::sv_beitrags_grundlage_sonderzahlung, 1, "SV-Beitragsgrundlage Sonderzahlung",
     [](const P& p) { return p.sv_beitrags_grundlage_sonderzahlung; }},
    {&T::sv_beitrags_grundlage_sonderzahlung, 1, "Überschreitung Jahressechstel",
     [](const P& p) { return p.sueberschreitung; }},
    {&T::sv_beitrags_grundlage_sonderzahlung, -1, "SZ-Anteil in der SV-Beitragsgrundlage",
     [](const P& p) { return p.special_excess_in_current_basis; }},
    {&T::sv_abz_ges, 1, "SV-Abzüge gesamt",
     [](const P& p) { return p.sv_abz_ges + p.service_entgelt_e_card; }},
    {&T::freibetr, 1, "Freibeträge", [](const P& p) { return p.freibetr; }},
    {&T::freibetr, -1, "Freibetrag lt. Mitteilung",
     [](const P& p) { return p.freibetr_lt_mitteilg; }},
    {&T::freibetr, -1, "Pendlerpauschale", [](const P& p) { return p.norm_arbeitszeit; }},
    {&T::freibetr, -1, "Auslandstätigkeit", [](const P& p) { return p.auslands_taet; }},
    {&T::freibetr, -1, "freiwillige Beiträge", [](const P& p) { return p.freiwill_beitr; }},
    {&T::freibetr, -1, "sonstige steuerfreie Bezüge", [](const P& p) { return p.sonst_steuerfr; }},
    {&T::freibetr, -1, "Landarbeiterfreibetrag", [](const P& p) { return p.landarb_frei; }},
    {&T::spesenersatz, 1, "Spesenersatz", [](const P& p) { return p.spesenersatz; }},
    {&T::sachbezuege_abre, 1, "Sachbezüge", [](const P& p) { return p.sachbezuege_abre; }},
    {&T::sz_sv_frei, 1, "SZ SV-frei", [](const P& p) { return p.sz_sv_frei; }},
    {&T::sueberschreitung, 1, "Überschreitung Jahressechstel",
     [](const P& p) { return p.sueberschreitung; }},
    {&T::sonst_sz, 1, "sonstige Sonderzahlungen", [](const P& p) { return p.sonst_sz; }},
    {&T::sonst_sz_sv, 1, "SV sonstige Sonderzahlungen", [](const P& p) { return p.sonst_sz_sv; }},
    {&T::sonst_sz_lst, 1, "LSt sonstige Sonderzahlungen",
     [](const P& p) { return p.sonst_sz_lst > 0 ? p.sonst_sz_lst : 0.0L; }},
    {&T::lst_gesamt, 1, "Lohnsteuer gesamt", [](const P& p) { return p.lst_gesamt; }},
    {&T::sv_dn_gesamt, 1, "SV-DN gesamt",
     [](const P& p) { return p.sv_dn_gesamt + p.service_entgelt_e_card; }},
    {&T::sv_dn_sz_gesamt, 1, "SV-DN Sonderzahlung", [](const P& p) { return p.sv_dn_sz_gesamt; }},
    {&T::freibetr_lt_mitteilg, 1, "Freibetrag lt. Mitteilung",
     [](const P& p) { return p.freibetr_lt_mitteilg; }},
    {&T::norm_arbeitszeit, 1, "Pendlerpauschale", [](const P& p) { return p.norm_arbeitszeit; }},
    {&T::fiktive_bmg, 1, "fiktive Bemessungsgrundlage", [](const P& p) { return p.fiktive_bmg; }},
    {&T::landarb_frei, 1, "Landarbeiterfreibetrag", [](const P& p) { return p.landarb_frei; }},
    {&T::sonst_steuerfr, 1, "sonstige steuerfreie Bezüge",
     [](const P& p) { return p.sonst_steuerfr; }},
    {&T::auslands_taet, 1, "Auslandstätigkeit", [](const P& p) { return p.auslands_taet; }},
    {&T::freiwill_beitr, 1, "freiwillige Beiträge", [](const P& p) { return p.freiwill_beitr; }},
    {&T::teilentgelt, 1, "Teilentgelt", [](const P& p) { return p.teilentgelt; }},
    {&T::tage_teilentgelt, 1, "Tage Teilentgelt", [](const P& p) { return p.tage_teilentgelt; }},
    {&T::bmvg_uebertragungs_betrag, 1, "MV-Übertragungsbetrag",
     [](const P& p) { return p.bmvg_uebertragungs_betrag; }},
    {&T::ausl_pens_dg, 1, "ausländische Pensionskasse DG",
     [](const P& p) { return p.ausl_pens_dg; }},
    {&T::fabo_betrag, 1, "Familienbonus", [](const P& p) { return p.fabo_betrag; }},
    {&T::bmvg_betrag_cents, 1, "MV-Beitrag", [](const P& p) { return p.bmvg_betrag; }},
};

// Beyond this a value has no place in any field; the bound keeps the
// conversion to integers defined.
constexpr long double kCentsLimit = 1e15L;

std::string TooLargeText(const char* label, std::string_view who, const P& p) {
  return "Der Betrag \"" + std::string(label) + "\" " + std::string(who) + " im Monat " +
         std::to_string(p.monat) + "/" + std::to_string(p.jahr) +
         " ist zu groß. Die Datei wurde nicht erstellt.";
}

// Cents with the count in `cents`: false when the value has none. Not an
// optional: returning one from the summing loop stalls on its flag.
inline bool ToCents(long double value, std::int64_t& cents) {
  // Only a value next to a half cent needs the decimal rounding; any other
  // rounds alike in binary: the whole part and the fraction are exact in
  // the working type, so the fraction alone says which way it goes.
  const long double scaled = value * 100.0L;
  if (std::fabs(scaled) < kCentsLimit) {
    const auto whole = static_cast<std::int64_t>(scaled);
    const long double fraction = scaled - static_cast<long double>(whole);
    if (std::fabs(std::fabs(fraction) - 0.5L) > 1e-6L) {
      cents = whole + (fraction > 0.5L) - (fraction < -0.5L);
      return true;
    }
  }
  const long double rounded = platform::RoundDecimal(value, 2) * 100.0L;
  if (!(std::fabs(rounded) < kCentsLimit)) return false;
  cents = static_cast<std::int64_t>(std::llround(rounded));
  return true;
}

}  // namespace

std::optional<std::int64_t> Cents(long double value) {
  std::int64_t cents = 0;
  if (!ToCents(value, cents)) return std::nullopt;
  return cents;
}

const store::PayrollFieldReader& L16PeriodReader() {
  using R = store::PayrollRecord;
  static const store::PayrollFieldReader::Member kMembers[] = {
      &R::jahr,
      &R::monat,
      &R::brutto,
      &R::sv_beitragsgrundlage,
      &R::special_excess_in_current_basis,
      &R::sueberschreitung,
      &R::sonderzahlung,
      &R::sv_beitrags_grundlage_sonderzahlung,
      &R::sv_abz_ges,
      &R::service_entgelt_e_card,
      &R::freibetr,
      &R::freibetr_lt_mitteilg,
      &R::norm_arbeitszeit,
      &R::auslands_taet,
      &R::freiwill_beitr,
      &R::sonst_steuerfr,
      &R::landarb_frei,
      &R::spesenersatz,
      &R::sachbezuege_abre,
      &R::sz_sv_frei,
      &R::sonst_sz,
      &R::sonst_sz_sv,
      &R::sonst_sz_lst,
      &R::lst_gesamt,
      &R::sv_dn_gesamt,
      &R::sv_dn_sz_gesamt,
      &R::fiktive_bmg,
      &R::teilentgelt,
      &R::tage_teilentgelt,
      &R::bmvg_uebertragungs_betrag,
      &R::ausl_pens_dg,
      &R::fabo_betrag,
      &R::bmvg_betrag,
  };
  static const store::PayrollFieldReader kReader(kMembers);
  return kReader;
}

platform::Status AddL16Period(L16Totals& t, const store::PayrollRecord& p, std::string_view who) {
  for (const Term& term : kTerms) {
    std::int64_t cents = 0;
    if (!ToCents(term.value(p), cents)) {
      return platform::Status::Error(TooLargeText(term.label, who, p));
    }
    t.*term.total += term.sign * cents;
  }
  t.bmvg_betrag += p.bmvg_betrag;
  if (p.bmvg_betrag != 0) {
    if (p.monat < t.first_bmvg_month) t.first_bmvg_month = p.monat;
    if (p.monat > t.last_bmvg_month) t.last_bmvg_month = p.monat;
  }
  return platform::Status::Ok();
}

platform::Result<L16Totals> SumL16Totals(std::span<const store::PayrollRecord> periods,
                                         std::string_view who) {
  L16Totals t;
  for (const P& p : periods) {
    if (auto status = AddL16Period(t, p, who); !status) return status;
  }
  return t;
}

}  // namespace elda
