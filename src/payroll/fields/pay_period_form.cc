/*
 * Moves a payroll period record between the window and storage. PayPeriodToForm shows the period's
 * own rows and the social-insurance bases. ReadPayPeriodForm reads the key, the rows and the
 * calculator amounts, then derives the bases, rates and deduction boxes from them. PeriodBasis
 * lists the master-field values a calculated period was based on; ShowsSame compares one of them
 * with the window, and MonthBasisNotice turns differences and unclear values into the German
 * notice text. All of these share the row table RecordRows and the tables of stored master fields
 * and held-within sums below.
 */
#include "payroll/fields/pay_period_form.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "payroll/fields/field_numbers.h"
#include "payroll/fields/window_fields.h"
#include "payroll/fields/window_own_values.h"
#include "payroll/window/form_rows.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/field_format.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

using P = store::PayrollRecord;
using Row = FormRow<P>;

// Control names that are read and written at several places below.
constexpr char kCurrentBase[] = "SVBeitragsgrundlageEdit";
constexpr char kSpecialBase[] = "SVBeitragsGrundlageSonderzahlungEdit";
constexpr char kLevyFreePay[] = "DbDzKommStFreierBetragEdit";

// The four key controls are read as integers into the record's key members, in this order. The
// first that fails stops the read with its status.
platform::Status ReadKey(const FormAccess& form, P& record) {
  for (const auto& [control, member] : {std::pair{"MonatComboBox", &P::monat},
                                        {"JahrComboBox", &P::jahr},
                                        {"PersNrEdit", &P::pers_nr},
                                        {"AbrechngComboBox", &P::abrechng}}) {
    if (auto status = ReadFormInt(form.Text(control), record.*member); !status) return status;
  }
  return platform::Status::Ok();
}

// The bases: the SV-free special payment above the sixth that is not yet
// in the excess (X) moves from the special-payment basis to the current
// one, and the levy bases follow from the window's bases.
platform::Status DeriveBases(const FormAccess& form, const PayPeriodExtras& x, P& record) {
  // Worked example: current s = 3000, special z = 1000, SV-free 500, of which 200 lie within the
  // sixth, and excess e = 100. That gives moved = max(0, 500 - 200 - 100) = 200, so the stored
  // current basis is 3200 and the special basis is 800. When the excess or the share within the
  // sixth covers the SV-free amount, moved is 0.
  long double s = 0, z = 0, u = 0, sv_free = 0, sv_free_within = 0, lk_special = 0;
  if (auto status = ReadFieldNumbers({{form.Text(kCurrentBase), &s},
                                      {form.Text(kSpecialBase), &z},
                                      {form.Text("SueberschreitungEdit"), &u},
                                      {form.Text("SZSVfreiEdit"), &sv_free},
                                      {form.Text("InnerhSechstelSVfreiEdit"), &sv_free_within},
                                      {form.Text("DN_LK_SZ_Edit"), &lk_special}});
      !status) {
    return status;
  }
  const long double e = x.excess_above_ceiling;
  const long double d = x.excess_ceiling_difference;
  const long double moved = std::max(0.0L, sv_free - sv_free_within - e);
  record.sv_beitragsgrundlage = s + moved;
  record.sv_beitrags_grundlage_sonderzahlung = z - moved;
  // An unchecked levy box stores 0 for that levy's basis.
  auto levy = [&form](const char* box, long double basis) { return form.Checked(box) ? basis : 0; };
  // KU and WF share one basis, which includes the moved amount. LK leaves out the moved amount and
  // the ceiling difference, SW and IE take both window bases, and NB adds the excess less u.
  record.ku_basis = levy("KU", s + e - u - d + moved);
  record.wf_basis = levy("WF", s + e - u - d + moved);
  record.lk_basis = levy("LK", s + e - u);
  record.sw_basis = levy("SW", s + z);
  record.ie_basis = levy("IE", s + z);
  record.nb_basis = levy("NB", s + z + e - u);
  // When the special LK amount is positive, the special basis is added to the LK basis as the
  // window shows it, before moved is taken off.
  if (lk_special > 0) record.lk_basis += z;
  record.special_excess_in_current_basis = x.excess_above_ceiling_sv;
  return platform::Status::Ok();
}

// An amount handed over by a side calculator is stored as it is.
bool TakeCalculated(const Row& row,
                    const std::map<std::string, long double, std::less<>>& calculated, P& record) {
  // Only amount members can come from a calculator. A true result makes the caller skip reading
  // this row from the window, so the calculated amount wins over the window text.
  const auto* amount = std::get_if<long double P::*>(&row.member);
  if (amount == nullptr) return false;
  const auto it = calculated.find(row.control);
  if (it == calculated.end()) return false;
  record.*(*amount) = it->second;
  return true;
}

}  // namespace

// Builds one info line from the period's groups, day range, rate totals and deduction codes. Each
// rate is formatted with two decimals and padded or cut to 6 characters with spaces. The codes
// text is fitted to 12 characters.
std::string PayPeriodInfoText(const store::PayrollRecord& r) {
  auto rate = [](long double v) {
    return store::PadOrCut(platform::FormatFixed(v, 2), 6, false, ' ');
  };
  return r.m_bsgr + " " + r.m_ergb + " VG: " + r.m_verg + " von Tag " +
         std::to_string(r.von_datum) + " bis " + std::to_string(r.bis_datum) + " %LFD " +
         rate(r.total_rate_current_pay) + " %SZ " + rate(r.total_rate_special_payments) + " AbZu " +
         store::TextField(store::DeductionCodesText(r.deduction_codes), 12);
}

void PayPeriodToForm(const store::PayrollRecord& record, FormAccess& form) {
  // Rows whose control belongs to the employee master form are skipped, so this call writes only
  // the period's own controls.
  const std::vector<std::string_view> master = EmployeeFormControls();
  for (const Row& row : RecordRows<P>()) {
    if (std::find(master.begin(), master.end(), row.control) == master.end()) {
      ShowFormRow(row, record, form);
    }
  }
  const long double special = record.sv_beitrags_grundlage_sonderzahlung;
  // A negative special basis is shown folded into the current basis, with 0 as the special basis.
  // Stored 3200 and -100 show as 3100 and 0.
  if (special < 0) {
    form.SetText(kCurrentBase, FormAmountText(record.sv_beitragsgrundlage + special));
    form.SetText(kSpecialBase, FormAmountText(0));
  } else {
    form.SetText(kCurrentBase, FormAmountText(record.sv_beitragsgrundlage));
    form.SetText(kSpecialBase, FormAmountText(special));
  }
}

namespace {

using Kind = BasisValue::Kind;

// Names of the notice, as a clerk knows the fields.
constexpr StoredMasterField kStoredMasterFields[] = {
    {"GehaltEdit", ShownFrom::kPeriod, "Gehalt"},
    {"StundenlohnEdit", ShownFrom::kPeriod, "Überstundensatz"},
    {"MehrstdSatzEdit", ShownFrom::kPeriod, "Mehrstundensatz"},
    {"MehrstdZuschlagEdit", ShownFrom::kPeriod, "Mehrstundenzuschlag %"},
    {"ZulageEdit", ShownFrom::kPeriod, "Zulagen"},
    {"SachbezuegeEdit", ShownFrom::kPeriod, "Sachbezug"},
    {"SVFreibetrEdit", ShownFrom::kPeriod, "SV-frei"},
    {"BeitragsgruppeComboBox", ShownFrom::kPeriod, "Beitragsgruppe"},
    {"mBSGRedit", ShownFrom::kPeriod, "Beschäftigtengruppe"},
    {"mERGBedit", ShownFrom::kPeriod, "Ergänzung"},
    {"mVERGedit", ShownFrom::kPeriod, "Verrechnungsgrundlage"},
    {"BisDatumEdit", ShownFrom::kPeriod, "bis Tag"},
    {"VonDatumEdit", ShownFrom::kPeriod, "von Tag"},
    {"FreibetragEdit", ShownFrom::kPeriod, "LSt-Freibetrag § 68"},
    {"FreibetrLtMitteilgEdit", ShownFrom::kPeriod, "Freibetrag lt. Mitteilung § 63"},
    {"NormArbeitszeitEdit", ShownFrom::kPeriod, "Pendlerpauschale"},
    {"LandarbFreiEdit", ShownFrom::kPeriod, "Landarbeiterfreibetrag"},
    {"SonstSteuerfrEdit", ShownFrom::kPeriod, "sonstige steuerfreie Bezüge"},
    {"AuslandsTaetEdit", ShownFrom::kPeriod, "Auslandstätigkeit"},
    {"freiwillBeitrEdit", ShownFrom::kPeriod, "freiwillige Beiträge"},
    {"ZukunftssicherungEdit", ShownFrom::kPeriod, "Zukunftssicherung"},
    {"AuslPensDGEdit", ShownFrom::kPeriod, "ausländische Pensionskasse"},
    {"TeilentgeltEdit", ShownFrom::kPeriod, "Teilentgelt"},
    {"TageTeilentgeltEdit", ShownFrom::kPeriod, "Tage Teilentgelt"},
    {"DbDzKommStFreierBetragEdit", ShownFrom::kPeriod, "DB/DZ/KommSt-frei"},
    {"KommPlusEdit", ShownFrom::kPeriod, "nicht KommSt-frei (K+)"},
    {"SozialeStellungEdit", ShownFrom::kPeriod, "soziale Stellung"},
    {"gehoertZuStandortEdit", ShownFrom::kPeriodUnlessZero, "Standort"},
    {"Alleinverdiener", ShownFrom::kPeriod, "Alleinverdiener"},
    {"GeschaeftsFuehrerCheckBox", ShownFrom::kPeriod, "Geschäftsführer"},
    {"ueberSechzigCheckBox", ShownFrom::kPeriod, "DN über 60"},
    {"HalbPvBeitragCB", ShownFrom::kPeriod, "halber PV-Beitrag"},
    {"A07_CB", ShownFrom::kPeriod, "Abschlag A07"},
    {"A08_CB", ShownFrom::kPeriod, "Abschlag A08"},
    {"A09_CB", ShownFrom::kPeriod, "Abschlag A09"},
    {"A10_CB", ShownFrom::kPeriod, "Abschlag A10"},
    {"A11_CB", ShownFrom::kPeriod, "Abschlag A11"},
    {"A12_CB", ShownFrom::kPeriod, "Abschlag A12"},
    {"A13_CB", ShownFrom::kPeriod, "Abschlag A13"},
    {"A14_CB", ShownFrom::kPeriod, "Abschlag A14"},
    {"A15_CB", ShownFrom::kPeriod, "Abschlag A15"},
    {"Z01_CB", ShownFrom::kPeriod, "Zuschlag Z01"},
    {"Z05_CB", ShownFrom::kPeriod, "Zuschlag Z05"},
    {"Z10_CB", ShownFrom::kPeriod, "Zuschlag Z10"},
    {"FamNameEdit", ShownFrom::kRecord, "Familienname"},
    {"VornameEdit", ShownFrom::kRecord, "Vorname"},
    {"OrtEdit", ShownFrom::kRecord, "Ort"},
    {"BankEdit", ShownFrom::kRecord, "BIC"},
    {"BankKtoNrEdit", ShownFrom::kRecord, "IBAN"},
    {"BemerkungenEdit", ShownFrom::kRecord, "Bemerkung"},
    {"KostenstelleEdit", ShownFrom::kRecord, "Kostenstelle"},
};

// Any member type that is not text, an amount or a box counts as an integer.
Kind KindOf(const Row& row) {
  const auto& m = row.member;
  if (std::holds_alternative<std::string P::*>(m)) return Kind::kText;
  if (std::holds_alternative<long double P::*>(m)) return Kind::kAmount;
  if (std::holds_alternative<bool P::*>(m)) return Kind::kBox;
  return Kind::kInteger;
}

// A field the period holds within a sum, with the part of the sum that
// comes from the wage-type rows (none for a result that only copies it).
struct HeldWithin {
  std::string_view control;
  long double P::*stored;
  long double calc::WageTypeTotals::*of_rows;
};
// A null row part means the stored value is the field's value as it stands.
constexpr HeldWithin kHeldWithin[] = {
    {kLevyFreePay, &P::db_dz_komm_st_freier_betrag, &calc::WageTypeTotals::levy_free},
    {"SVFreibetrEdit", &P::sv_freibetrag, &calc::WageTypeTotals::sv_free},
    {"SachbezuegeEdit", &P::sachbezuege_abre, nullptr},
};

// The field's value: the stored sum less the rows' part; nothing when the
// sum is less than the rows' part, as in no calculated period: then the
// period does not tell the field's value.
std::optional<long double> ValueOf(const HeldWithin& held, const P& record,
                                   const calc::WageTypeTotals& rows) {
  // Example: stored 150 less 100 from the rows gives 50. Stored 80 less 100 gives nothing. The
  // comparison uses the value rounded to cents, so a residue such as -0.004 still counts as zero
  // and is kept.
  if (!held.of_rows) return record.*held.stored;
  const long double value = record.*held.stored - rows.*held.of_rows;
  if (platform::RoundDecimal(value, 2) < 0) return std::nullopt;
  return value;
}

// Finds the value a period holds for one master field along three paths. A deduction box is read
// from deduction_codes at the box's index. A held-within sum comes from ValueOf. Any other field
// is written through its row into a one-field form, so its text matches what the window would
// show. A control with no row gives nothing, and so does a kPeriodUnlessZero field whose text is
// "0".
std::optional<BasisValue> BasisOf(const StoredMasterField& field, const P& record,
                                  const calc::WageTypeTotals& rows) {
  BasisValue value{field.control, field.label};
  const auto boxes = DeductionCodeBoxes();
  if (const auto box = std::find(boxes.begin(), boxes.end(), field.control); box != boxes.end()) {
    value.kind = Kind::kBox;
    // The box's position in DeductionCodeBoxes is its index in deduction_codes. ReadPayPeriodForm
    // uses the same mapping when it stores the boxes.
    value.checked = record.deduction_codes[box - boxes.begin()];
    return value;
  }
  const auto held = std::find_if(std::begin(kHeldWithin), std::end(kHeldWithin),
                                 [&](const HeldWithin& h) { return h.control == field.control; });
  if (held != std::end(kHeldWithin)) {
    const auto amount = ValueOf(*held, record, rows);
    if (!amount) return std::nullopt;
    value.kind = Kind::kAmount;
    value.text = FormAmountText(*amount);
    return value;
  }
  const auto rows_of_period = RecordRows<P>();
  const auto row = std::find_if(rows_of_period.begin(), rows_of_period.end(),
                                [&](const Row& r) { return r.control == field.control; });
  if (row == rows_of_period.end()) return std::nullopt;
  OneField shown;
  ShowFormRow(*row, record, shown);
  value.kind = KindOf(*row);
  value.text = shown.Text(field.control);
  value.checked = shown.Checked(field.control);
  if (field.from == ShownFrom::kPeriodUnlessZero && value.text == "0") return std::nullopt;
  return value;
}

}  // namespace

std::span<const StoredMasterField> StoredMasterFields() { return kStoredMasterFields; }

// Values follow the table's order. kRecord fields and fields BasisOf cannot tell are left out.
std::vector<BasisValue> PeriodBasis(const store::PayrollRecord& record,
                                    const calc::WageTypeTotals& rows) {
  std::vector<BasisValue> basis;
  for (const StoredMasterField& field : kStoredMasterFields) {
    if (field.from == ShownFrom::kRecord) continue;
    if (auto value = BasisOf(field, record, rows)) basis.push_back(std::move(*value));
  }
  return basis;
}

WindowValue ShownAs(const BasisValue& value) {
  return {value.control, value.kind == Kind::kBox, value.text, value.checked};
}

// Amounts are compared after both sides pass through FormAmountText, so differently written equal
// amounts match. A window text that is no number never matches. Integers compare their parsed
// values, boxes their check state, and text kinds fall through to an exact text comparison.
bool ShowsSame(const BasisValue& value, const FormAccess& form) {
  switch (value.kind) {
    case Kind::kBox:
      return form.Checked(value.control) == value.checked;
    case Kind::kAmount: {
      const auto shown = platform::FloatFromText(form.Text(value.control));
      return shown && FormAmountText(*shown) == value.text;
    }
    case Kind::kInteger: {
      const auto shown = IntegerOf(form.Text(value.control));
      return shown && shown == IntegerOf(value.text);
    }
    case Kind::kText:
      break;
  }
  return form.Text(value.control) == value.text;
}

// An amount text that does not parse falls through and is shown as given. Any empty text shows as
// "(leer)".
std::string NoticeValue(BasisValue::Kind kind, const std::string& text, bool checked) {
  if (kind == Kind::kBox) return checked ? "ja" : "nein";
  if (kind == Kind::kAmount) {
    if (const auto amount = platform::FloatFromText(text)) {
      return platform::FormatNumber(*amount, 2);
    }
  }
  if (text.empty()) return "(leer)";
  return text;
}

// Returns "" when there is nothing to tell. A single difference with nothing else gets one short
// sentence. Otherwise the text is built from sections joined with "\r\n", in this order: the
// differences, then the unclear values (the plain unclear section, the values known only to a
// cent, the nearest values), and finally the values taken from today. The first section starts
// with "Hinweis:"; later sections continue the text.
std::string MonthBasisNotice(const std::string& period,
                             const std::vector<BasisDifference>& differences,
                             const std::vector<TodaysValue>& todays, const UnclearValues& unclear) {
  constexpr char kRecalculation[] = "Eine Neuberechnung verwendet die Werte dieses Monats.";
  constexpr char kWithValues[] =
      " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und aus ihrem "
      "Ergebnis ";
  constexpr char kNotStored[] = "Nicht in der Abrechnung gespeichert und aus ihrem Ergebnis ";
  // How far each kind of value is told, and what a recalculation takes.
  struct Told {
    const char* how;
    const char* takes;
  };
  constexpr Told kUnclear = {"nicht eindeutig zu ermitteln",
                             "eine Neuberechnung verwendet Werte, die dieses Ergebnis ergeben:"};
  constexpr Told kNearly = {"nur bis auf einen Cent zu ermitteln",
                            "eine Neuberechnung verwendet Werte, die dieses Ergebnis bis auf "
                            "einen Cent ergeben:"};
  constexpr Told kNearest = {"nur annähernd zu ermitteln",
                             "eine Neuberechnung verwendet Werte, die diesem Ergebnis am nächsten "
                             "kommen:"};
  constexpr char kFromToday[] =
      "Nicht in der Abrechnung gespeichert; eine Neuberechnung verwendet ";
  const std::vector<BasisDifference>& chosen = unclear.values;
  const bool unclear_values = !chosen.empty() || !unclear.nearly.empty() ||
                              !unclear.nearest.empty() || !unclear.apart.empty();
  if (differences.empty() && todays.empty() && !unclear_values) return "";
  const auto where = [](const BasisDifference& d) {
    return d.window ? "im Fenster" : "in den Stammdaten";
  };
  if (differences.size() == 1 && todays.empty() && !unclear_values) {
    const BasisDifference& d = differences.front();
    return "Hinweis: " + period + " wurde mit " + std::string(d.label) + " " + d.month +
           " berechnet, " + where(d) + " steht " + d.record + ". " + kRecalculation;
  }
  // A value the record or the window holds alike is named without it.
  const auto line = [](const BasisDifference& d) {
    // The record or window value is added in parentheses only when it differs from the month's
    // value.
    const std::string named = "\r\n" + std::string(d.label) + ": " + d.month;
    if (d.month == d.record) return named;
    return named + (d.window ? " (Fenster: " : " (Stammdaten: ") + d.record + ")";
  };
  const bool window_today = std::any_of(
      todays.begin(), todays.end(), [](const TodaysValue& t) { return IsWindowOwn(t.control); });
  const bool record_today = std::any_of(
      todays.begin(), todays.end(), [](const TodaysValue& t) { return !IsWindowOwn(t.control); });
  std::string text;
  // This section also runs when there are no differences and no unclear values. The early return
  // then leaves only today's values, and the heading names their sources.
  if (!differences.empty() || !unclear_values) {
    // Without differences the heading stands for the values taken from today.
    bool window = std::any_of(differences.begin(), differences.end(),
                              [](const BasisDifference& d) { return d.window; });
    bool record = std::any_of(differences.begin(), differences.end(),
                              [](const BasisDifference& d) { return !d.window; });
    if (differences.empty()) std::tie(window, record) = std::pair(window_today, record_today);
    text = "Hinweis: " + period + " wurde mit anderen Werten berechnet, als " +
           Wording(record, window, "in den Stammdaten", "im Fenster") + " stehen:";
    for (const BasisDifference& d : differences) text += line(d);
    if (!differences.empty()) text += std::string("\r\n") + kRecalculation;
  }
  // The first heading opens the notice. A later one continues it with the "not stored" wording.
  const auto heading = [&](const Told& told) {
    text += text.empty() ? "Hinweis: " + period + kWithValues + told.how + " sind; " + told.takes
                         : "\r\n" + std::string(kNotStored) + told.how + "; " + told.takes;
  };
  const auto giving = [](const BasisDifference& d) { return !d.gives.empty(); };
  const auto what_each_gives = [&] {
    if (std::none_of(chosen.begin(), chosen.end(), giving)) return;
    text += "\r\n" + ValuesGiveDifferentlyText(period);
    for (const BasisDifference& d : chosen) {
      if (giving(d)) text += "\r\n" + std::string(d.label) + ": " + d.gives;
    }
  };
  // Values that carry a gives text are left to what_each_gives, so none is listed twice.
  const auto plain = [&](const std::vector<BasisDifference>& values) {
    for (const BasisDifference& d : values) {
      if (!giving(d)) text += line(d);
    }
  };
  // A month no value comes within a cent of is named so alone: the values
  // its result leaves open are among those a recalculation takes as
  // nearest.
  const bool nearest = !unclear.nearest.empty() || !unclear.apart.empty();
  // When nearest values exist, the chosen values are listed under the nearest heading instead, so
  // they appear only once.
  if (!chosen.empty() && !nearest) {
    heading(kUnclear);
    plain(chosen);
    what_each_gives();
  }
  if (!unclear.nearly.empty()) {
    heading(kNearly);
    plain(unclear.nearly);
  }
  if (nearest) {
    heading(kNearest);
    plain(unclear.nearest);
    plain(chosen);
    text += ResultsApartLines(unclear.apart);
    what_each_gives();
  }
  if (todays.empty()) return text;
  text += std::string("\r\n") + kFromToday +
          Wording(record_today, window_today, "die heutigen Stammdaten", "die Werte im Fenster") +
          ":";
  for (const TodaysValue& t : todays) text += "\r\n" + std::string(t.label) + ": " + t.value;
  return text;
}

std::string ValuesGiveDifferentlyText(const std::string& period) {
  return ExplanationsDifferText(period,
                                "jeweils den ersten, einen anderen stellen Sie bitte im Fenster "
                                "ein (Lohnsteuer gesamt, wo nicht anders angegeben):");
}

namespace {

// "a", "a und b", "a, b und c".
std::string Listed(const std::vector<std::string>& values) {
  // An empty list gives "". For {"a","b","c"}, i = 1 adds ", " and i = 2 adds " und ".
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += i + 1 == values.size() ? " und " : ", ";
    text += values[i];
  }
  return text;
}

}  // namespace

std::string MonthKeepsItsValuesText(const std::string& period,
                                    const std::vector<std::string>& kept) {
  return "Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung " + period + " bleibt mit " +
         Listed(kept) + " berechnet, bis Sie sie neu berechnen.";
}

// A month, year or personnel number that is no integer is an error, even when the settlement box
// is empty. A value below 1 or an empty settlement text only makes the key incomplete; the
// settlement text is not parsed.
platform::Result<KeyCheck> CheckPayPeriodKey(const FormAccess& form) {
  bool complete = !form.Text("AbrechngComboBox").empty();
  for (const char* control : {"MonatComboBox", "JahrComboBox", "PersNrEdit"}) {
    const auto value = platform::IntFromText(form.Text(control));
    if (!value) return platform::Result<KeyCheck>::Error(value.message());
    if (*value < 1) complete = false;
  }
  return complete ? KeyCheck::kComplete : KeyCheck::kIncomplete;
}

// The order matters. DeriveBases runs after the row loop and overwrites the bases the rows read.
// The levy-free amount is read again and gets the wage-type part added, which is the reverse of
// ValueOf: window 50 plus rows 100 stores 150, and ValueOf gives 50 back. The first failing step
// returns its message.
platform::Result<store::PayrollRecord> ReadPayPeriodForm(const FormAccess& form,
                                                         const PayPeriodExtras& extras) {
  using R = platform::Result<store::PayrollRecord>;
  P record;
  if (auto status = ReadKey(form, record); !status) return R::Error(status.message());
  for (const Row& row : RecordRows<P>()) {
    if (TakeCalculated(row, extras.calculated, record)) continue;
    if (auto status = ReadFormRow(row, form, record); !status) return R::Error(status.message());
  }
  if (auto status = DeriveBases(form, extras, record); !status) {
    return R::Error(status.message());
  }
  long double levy_free_pay = 0;
  if (auto status = ReadFieldNumbers({{form.Text(kLevyFreePay), &levy_free_pay}}); !status) {
    return R::Error(status.message());
  }
  record.db_dz_komm_st_freier_betrag = levy_free_pay + extras.wage_type_levy_free;
  // Each total rate is the employee share plus the employer share, kept separately for current pay
  // and special payments.
  record.total_rate_current_pay = extras.rates.employee_current + extras.rates.employer_current;
  record.total_rate_special_payments =
      extras.rates.employee_special + extras.rates.employer_special;
  const auto boxes = DeductionCodeBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Box i goes to deduction_codes[i], the same index BasisOf reads.
    record.deduction_codes[i] = form.Checked(boxes[i]);
  }
  record.wage_type_lines = extras.wage_type_lines;
  return record;
}

}  // namespace payroll
