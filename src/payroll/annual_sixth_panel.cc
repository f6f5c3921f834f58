// The manual annual sixth of the employee window with its calculator by
// days, and the calculator of the tax-free night premium of overtime.
#include "payroll/annual_sixth_panel.h"
#include "app/program_context.h"
#include "payroll/annual_sixth_aid.h"
#include "payroll/calc/annual_sixth.h"
#include "payroll/calc/tax_year.h"
#include "payroll/calculation_run_rules.h"
#include "payroll/field_numbers.h"
#include "payroll/stored_earlier_periods.h"
#include "platform/decimal.h"
#include "platform/number_conversion.h"
#include "store/filters.h"

namespace payroll {
namespace {

constexpr char kManualSixthText[] = "Das Jahressechstel wird bei diesem DN manuell berechnet!";
constexpr char kManualNotActiveText[] = "Manuelle Berechnung des J/6 ist nicht aktiviert!";
constexpr char kRunFirstText[] =
    "Zur Ermittlung aller Bruttobezüge erfolgt jetzt zuerst die laufende Berechnung!";
constexpr char kDaysHelpText[] =
    "Bei unterjährigem Eintritt ist die Anzahl der Tage \r\nimmer ab 1. Jänner zu berechnen. "
    "\r\nBei Austritt während des Monats ist die tatsächliche\r\nAnzahl an Lohnsteuertagen im "
    "letzten Monat einzutragen.\r\n";
constexpr ui::Color kSilver = 0xC0C0C0;
constexpr ui::Color kLightYellow = 0x82FFFF;

// The calculator's fields of special payments, which only the current
// year's panel has.
constexpr const char* kSpecialPaymentParts[] = {"SZ_EditLabel", "SZ_Edit", "SZueJ6EditLabel",
                                                "SZueJ6Edit", "J6AufrollgLabel"};

std::string Cents(long double value) { return platform::FormatFixed(value, 2); }

}  // namespace

// Hooks every handler of the panel. The lambdas capture this and references to controls, so the
// panel and those controls must outlive the window's events.
void AnnualSixthPanel::Wire() {
  ui::Control& manual = Ctl("JSmanuellCB");
  // Hovering widens the checkbox and shows xLabel. Leaving the box, clicking xLabel or entering
  // the sixth field narrows it again through NarrowManualSixthBox.
  manual.OnMouseMove([this, &manual] {
    manual.SetWidth(90);
    manual.SetColor(kSilver);
    Ctl("xLabel").SetVisible(true);
  });
  manual.OnExit([this] { NarrowManualSixthBox(); });
  manual.OnClick([this] { JSmanuellCBClick(); });
  Ctl("xLabel").OnClick([this] { NarrowManualSixthBox(); });
  Ctl("JahressechstelEdit").OnEnter([this] { NarrowManualSixthBox(); });
  form_.WireAmountRule("JahressechstelEdit");
  Ctl("J6manuellBerechnen").OnClick([this] { J6manuellBerechnenClick(); });
  Ctl("Button30").OnClick([this] { Button30Click(); });
  // Takes the computed sixth over into JahressechstelEdit as text and closes the calculator.
  Ctl("Button31").OnClick([this] {
    Ed("JahressechstelEdit").SetText(Text("compJahresSechstelEdit"));
    Ctl("JahresSechstelPanel").SetVisible(false);
    NarrowManualSixthBox();
  });
  for (const char* close : {"Button32", "Label208"}) {
    Ctl(close).OnClick([this] { Ctl("JahresSechstelPanel").SetVisible(false); });
  }
  Ctl("Label218").OnClick([this] { program_.dialogs().Info(kDaysHelpText); });
  // In years without the special-payment comparison, the calculator's special-payment fields stay
  // hidden for the whole session.
  if (!program_.tax_year().sixth_aid_with_special_payments) {
    Lbl("BerechnungLabel").SetCaption("Berechnung");
    for (const char* part : kSpecialPaymentParts) Ctl(part).SetVisible(false);
  }
  WireNightPremium();
}

void AnnualSixthPanel::NarrowManualSixthBox() {
  Ctl("JSmanuellCB").SetWidth(12);
  Ctl("JSmanuellCB").SetColor(ui::kClWhite);
  Ctl("xLabel").SetVisible(false);
}

// Ticking switches the sixth to manual entry: the field is highlighted, reset to 0, focused, and
// the calculator button appears beside it. Unticking greys the field and hides the button, but
// keeps whatever text was entered.
void AnnualSixthPanel::JSmanuellCBClick() {
  ui::Control& sixth = Ctl("JahressechstelEdit");
  ui::Control& aid = Ctl("J6manuellBerechnen");
  if (Checked("JSmanuellCB")) {
    sixth.SetFontColor(ui::kClBlack);
    sixth.SetColor(ui::kClYellow);
    Ed("JahressechstelEdit").SetText("0");
    program_.dialogs().Info(kManualSixthText);
    form_.Window().FocusControl(&sixth);
    aid.SetBounds(325, 383, aid.width(), aid.height());
    aid.SetVisible(true);
  } else {
    sixth.SetFontColor(ui::kClGray);
    sixth.SetColor(ui::kClWhite);
    aid.SetVisible(false);
  }
  NarrowManualSixthBox();
}

// Opens the calculator only when a month, a year and an employee are selected and manual entry is
// on. In years with the special-payment comparison it computes at once, so the excess shows
// without pressing Button30.
void AnnualSixthPanel::J6manuellBerechnenClick() {
  if (Text("MonatComboBox").empty() || Text("JahrComboBox").empty() ||
      Text("FamNameEdit").empty()) {
    program_.dialogs().Info(kSelectBeforeRunText);
    return;
  }
  if (!Checked("JSmanuellCB")) {
    program_.dialogs().Info(kManualNotActiveText);
    return;
  }
  // PrepareSixthAid has already shown its own failure, and the panel stays hidden.
  if (!PrepareSixthAid()) return;
  Ctl("JahresSechstelPanel").SetLeft(296);
  Ctl("JahresSechstelPanel").SetTop(192);
  if (program_.tax_year().sixth_aid_with_special_payments) Button30Click();
}

// Runs the calculation first, so that the period's gross pay is current
// and stored, then proposes the year so far.
bool AnnualSixthPanel::PrepareSixthAid() {
  const bool with_special = program_.tax_year().sixth_aid_with_special_payments;
  // The defaults are set first, so a failure below leaves them in place rather than the figures of
  // an earlier opening.
  for (const auto& [field, text] : {std::pair{"GesamtBruttoEdit", "0"},
                                    {"TageImErstenMonatEdit", "30"},
                                    {"VolleMonateEdit", "0"},
                                    {"TageImLetztenMonatEdit", "30"},
                                    {"compJahresSechstelEdit", "0"}}) {
    Ed(field).SetText(text);
  }
  if (with_special) Ed("SZ_Edit").SetText("0");
  program_.dialogs().Info(kRunFirstText);
  // FillYearSoFar reads the period's result fields, so the calculation must have written them
  // before.
  form_.RunCalculation();
  if (!FillYearSoFar(with_special)) return false;
  const auto month = platform::IntFromText(store::KeepDigits(Text("MonatComboBox")));
  if (!month) {
    form_.ShowError(month.message());
    return false;
  }
  // The first and last month's days stand beside the full months, so month m has m - 2 full months
  // between them: May (5) gives 3. In January there is no last month, so its days become 0 and
  // only the first month's 30 count.
  if (*month < 2) {
    Ed("VolleMonateEdit").SetText("0");
    if (*month == 1) Ed("TageImLetztenMonatEdit").SetText("0");
  } else {
    Ed("VolleMonateEdit").SetText(std::to_string(*month - 2));
  }
  Lbl("bisMonatLabel").SetCaption("bis Monat " + Text("MonatComboBox"));
  Ed("compJahresSechstelEdit").SetText("0");
  Lbl("BerechnungLabel").SetCaption("Berechnung: ");
  Ctl("JahresSechstelPanel").SetVisible(true);
  NarrowManualSixthBox();
  return true;
}

// GesamtBruttoEdit and, in the current year, SZ_Edit from the stored
// periods of the year and the period shown.
bool AnnualSixthPanel::FillYearSoFar(bool with_special) {
  // Reads the current period's result fields and ids. Any unreadable one shows its message and
  // stops before the stored periods are read.
  long double gross = 0, benefits = 0, reduction = 0, within = 0, special = 0;
  const platform::Status read = ReadFieldNumbers({{Text("BruttoEdit"), &gross},
                                                  {Text("SachbezuegeAbreEdit"), &benefits},
                                                  {Text("J6_reduktionEdit"), &reduction},
                                                  {Text("InnerhSechstelEdit"), &within},
                                                  {Text("SonderzahlungEdit"), &special}});
  const auto pers_nr = platform::IntFromText(Text("PersNrEdit"));
  const auto year = platform::IntFromText(Text("JahrComboBox"));
  const auto month = platform::IntFromText(Text("MonatComboBox"));
  const auto partial = platform::IntFromText(Text("AbrechngComboBox"));
  for (const platform::Status& s :
       {read, pers_nr.status(), year.status(), month.status(), partial.status()}) {
    if (!s) {
      form_.ShowError(s.message());
      return false;
    }
  }
  // The earlier periods of the same employee and year, from the employer's store.
  const auto earlier = StoredEarlierPeriods(program_.fs(), program_.state().employer_base_name)
                           .OfYear(*pers_nr, *year);
  if (!earlier) {
    form_.ShowError(earlier.message());
    return false;
  }
  const calc::CurrentPeriod current{*month, *partial, gross, benefits};
  // Holds the gross so far less six times J6_reduktionEdit. ComputeSixthAid later adds that
  // reduction once to its result, so a reduction of 10 takes 60 from the gross here.
  Ed("GesamtBruttoEdit")
      .SetText(Cents(calc::GrossSoFarThisYear(current, *earlier) - 6 * reduction));
  if (with_special) {
    Ed("SZ_Edit").SetText(
        Cents(calc::SpecialPaymentsSoFarThisYear(current, within, special, *earlier)));
  }
  return true;
}

// Computes the sixth into compJahresSechstelEdit and the formula into BerechnungLabel. In years
// with the comparison, it then sets the sixth against the special payments so far in SZ_Edit.
void AnnualSixthPanel::Button30Click() {
  const auto aid = ComputeSixthAid({Text("GesamtBruttoEdit"), Text("TageImErstenMonatEdit"),
                                    Text("VolleMonateEdit"), Text("TageImLetztenMonatEdit"),
                                    Text("J6_reduktionEdit")});
  if (!aid) {
    form_.ShowError(aid.message());
    return;
  }
  Ed("compJahresSechstelEdit").SetText(aid->sixth);
  Lbl("BerechnungLabel").SetCaption(aid->formula);
  if (!program_.tax_year().sixth_aid_with_special_payments) return;
  // Parsed back from the two-decimal text just shown, so the comparison works in cents.
  const auto sixth = platform::FloatFromText(aid->sixth);
  const auto special = platform::FloatFromText(Text("SZ_Edit"));
  if (!special) {
    form_.ShowError(special.message());
    return;
  }
  // Special payments above the sixth give a negative difference, shown with two decimals,
  // highlighted, and with J6AufrollgLabel. For example, a sixth of 3000 against 3200 shows -200;
  // otherwise the field shows 0 on white.
  const long double difference = *sixth - *special;
  ui::Edit& excess = Ed("SZueJ6Edit");
  excess.SetText(difference >= 0 ? "0" : Cents(difference));
  excess.SetColor(difference >= 0 ? ui::kClWhite : kLightYellow);
  Ctl("J6AufrollgLabel").SetVisible(difference < 0);
}

// Label80 opens the night-premium calculator at a fixed place, Label206 closes it, and Label200
// computes and closes.
void AnnualSixthPanel::WireNightPremium() {
  ui::Control& panel = Ctl("FreibetragNachtzuschlagPanel");
  Ctl("Label80").OnClick([&panel] {
    panel.SetLeft(480);
    panel.SetTop(160);
    panel.SetVisible(true);
  });
  Ctl("Label206").OnClick([&panel] { panel.SetVisible(false); });
  Ctl("Label200").OnClick([this, &panel] {
    long double wage = 0, hours = 0;
    const platform::Status read =
        ReadFieldNumbers({{Text("StundenlohnEdit"), &wage}, {Text("Ueberstunden100Edit"), &hours}});
    if (!read) {
      form_.ShowError(read.message());
      return;
    }
    // Half of the hourly wage times the 100 % overtime hours: 20 per hour and 8 hours give 80.00.
    // The panel stays open when either field fails to read.
    Ed("davonNachtZuschl").SetText(Cents(wage * hours * 0.5L));
    panel.SetVisible(false);
  });
}

}  // namespace payroll
