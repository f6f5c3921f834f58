// The manual annual sixth of the employee window with its calculator by
// days, and the calculator of the tax-free night premium of overtime.
#include "payroll/panels/annual_sixth_panel.h"
#include "app/program_context.h"
#include "calc/tax/annual_sixth.h"
#include "calc/tax_year.h"
#include "payroll/fields/calculation_run_rules.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/fields/stored_earlier_periods.h"
#include "payroll/panels/annual_sixth_aid.h"
#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/filters.h"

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

// Every amount the panel writes goes through this two-decimal format.
std::string Cents(long double value) { return platform::FormatFixed(value, 2); }

}  // namespace

// The controls the handlers use again and again are looked up once here by name, before Wire
// installs any handler.
AnnualSixthPanel::AnnualSixthPanel(PersFormAccess& form, app::ProgramContext& program)
    : PersFormPanel(form, program),
      manual_(Box("JSmanuellCB")),
      close_manual_(Ctl("xLabel")),
      sixth_(Ed("JahressechstelEdit")),
      aid_button_(Ctl("J6manuellBerechnen")),
      aid_panel_(Ctl("JahresSechstelPanel")),
      gross_so_far_(Ed("GesamtBruttoEdit")),
      days_first_month_(Ed("TageImErstenMonatEdit")),
      full_months_(Ed("VolleMonateEdit")),
      days_last_month_(Ed("TageImLetztenMonatEdit")),
      special_so_far_(Ed("SZ_Edit")),
      computed_sixth_(Ed("compJahresSechstelEdit")),
      formula_(Lbl("BerechnungLabel")) {}

void AnnualSixthPanel::Wire() {
  // Hovering widens the manual box to 90 and shows its close label; leaving or clicking the box,
  // clicking xLabel or entering the sixth narrows it back to 12.
  manual_.OnMouseMove([this] {
    manual_.SetWidth(90);
    manual_.SetColor(kSilver);
    close_manual_.SetVisible(true);
  });
  manual_.OnExit([this] { NarrowManualSixthBox(); });
  manual_.OnClick([this] { JSmanuellCBClick(); });
  close_manual_.OnClick([this] { NarrowManualSixthBox(); });
  sixth_.OnEnter([this] { NarrowManualSixthBox(); });
  form_.WireAmountRule("JahressechstelEdit");
  aid_button_.OnClick([this] { J6manuellBerechnenClick(); });
  Ctl("Button30").OnClick([this] { Button30Click(); });
  // Takes the computed sixth into the manual sixth field and closes the calculator.
  Ctl("Button31").OnClick([this] {
    sixth_.SetText(computed_sixth_.Text());
    aid_panel_.SetVisible(false);
    NarrowManualSixthBox();
  });
  for (const char* close : {"Button32", "Label208"}) {
    Ctl(close).OnClick([this] { aid_panel_.SetVisible(false); });
  }
  Ctl("Label218").OnClick([this] { program_.dialogs().Info(kDaysHelpText); });
  // In a tax year without special payments in the aid, the formula caption reverts to
  // "Berechnung", the special-payment fields stay hidden and Button30Click stops once the formula
  // is shown.
  if (!program_.tax_year().sixth_aid_with_special_payments) {
    formula_.SetCaption("Berechnung");
    for (const char* part : kSpecialPaymentParts) Ctl(part).SetVisible(false);
  }
  WireNightPremium();
}

void AnnualSixthPanel::NarrowManualSixthBox() {
  manual_.SetWidth(12);
  manual_.SetColor(ui::kClWhite);
  close_manual_.SetVisible(false);
}

void AnnualSixthPanel::JSmanuellCBClick() {
  if (manual_.checked()) {
    sixth_.SetFontColor(ui::kClBlack);
    sixth_.SetColor(ui::kClYellow);
    // A redone month that had its sixth by hand keeps the one it stored.
    if (!form_.WritingMonthsValues()) {
      sixth_.SetText("0");
      program_.dialogs().Info(kManualSixthText);
      form_.Window().FocusControl(&sixth_);
    }
    // The calculator button is moved to a fixed position and keeps its own size.
    aid_button_.SetBounds(325, 383, aid_button_.width(), aid_button_.height());
    aid_button_.SetVisible(true);
  } else {
    sixth_.SetFontColor(ui::kClGray);
    sixth_.SetColor(ui::kClWhite);
    aid_button_.SetVisible(false);
  }
  NarrowManualSixthBox();
}

void AnnualSixthPanel::J6manuellBerechnenClick() {
  // The aid needs a month, a year and an employee chosen, and then the manual box checked;
  // PrepareSixthAid may still fail, and then the panel is not moved or shown.
  if (Text("MonatComboBox").empty() || Text("JahrComboBox").empty() ||
      Text("FamNameEdit").empty()) {
    program_.dialogs().Info(kSelectBeforeRunText);
    return;
  }
  if (!manual_.checked()) {
    program_.dialogs().Info(kManualNotActiveText);
    return;
  }
  if (!PrepareSixthAid()) return;
  aid_panel_.SetLeft(296);
  aid_panel_.SetTop(192);
  // With special payments the sixth is computed at once; otherwise the clerk adjusts the days and
  // presses Button30.
  if (program_.tax_year().sixth_aid_with_special_payments) Button30Click();
}

// Runs the calculation first, so that the period's gross pay is current
// and stored, then proposes the year so far.
bool AnnualSixthPanel::PrepareSixthAid() {
  const bool with_special = program_.tax_year().sixth_aid_with_special_payments;
  // The fields are reset before the run, so a failed fill leaves zeros and the default 30 days
  // instead of earlier figures.
  gross_so_far_.SetText("0");
  days_first_month_.SetText("30");
  full_months_.SetText("0");
  days_last_month_.SetText("30");
  computed_sixth_.SetText("0");
  if (with_special) special_so_far_.SetText("0");
  program_.dialogs().Info(kRunFirstText);
  form_.RunCalculation();
  if (!FillYearSoFar(with_special)) return false;
  // Only the digits of the month count. Month 1 gives 0 full months and 0 last days, which leaves
  // only the 30 first days. Month 7 gives 5 full months, so with 30 and 30 days the total is 210.
  const auto month = platform::IntFromText(store::KeepDigits(Text("MonatComboBox")));
  if (!month) {
    form_.ShowError(month.message());
    return false;
  }
  if (*month < 2) {
    full_months_.SetText("0");
    if (*month == 1) days_last_month_.SetText("0");
  } else {
    full_months_.SetText(std::to_string(*month - 2));
  }
  Lbl("bisMonatLabel").SetCaption("bis Monat " + Text("MonatComboBox"));
  computed_sixth_.SetText("0");
  formula_.SetCaption("Berechnung: ");
  aid_panel_.SetVisible(true);
  NarrowManualSixthBox();
  return true;
}

// GesamtBruttoEdit and, in the current year, SZ_Edit from the stored
// periods of the year and the period shown.
bool AnnualSixthPanel::FillYearSoFar(bool with_special) {
  long double gross = 0, benefits = 0, reduction = 0, within = 0, special = 0;
  // All five amounts are read first; the failures are then checked in this order (amounts,
  // personnel number, year, month, partial settlement), and only the first one is shown.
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
  // Reads the employee's stored periods of the year from the employer's files; a read error is
  // shown and stops the fill.
  const auto earlier = StoredEarlierPeriods(program_.fs(), program_.state().employer_base_name)
                           .OfYear(*pers_nr, *year);
  if (!earlier) {
    form_.ShowError(earlier.message());
    return false;
  }
  const calc::CurrentPeriod current{*month, *partial, gross, benefits};
  // Six times the reduction is taken off the gross so far: 24000 with a reduction of 100 gives
  // 23400,00.
  gross_so_far_.SetText(Cents(calc::GrossSoFarThisYear(current, *earlier) - 6 * reduction));
  if (with_special) {
    special_so_far_.SetText(
        Cents(calc::SpecialPaymentsSoFarThisYear(current, within, special, *earlier)));
  }
  return true;
}

void AnnualSixthPanel::Button30Click() {
  const auto aid =
      ComputeSixthAid({gross_so_far_.Text(), days_first_month_.Text(), full_months_.Text(),
                       days_last_month_.Text(), Text("J6_reduktionEdit")});
  if (!aid) {
    form_.ShowError(aid.message());
    return;
  }
  computed_sixth_.SetText(aid->sixth);
  formula_.SetCaption(aid->formula);
  if (!program_.tax_year().sixth_aid_with_special_payments) return;
  // The sixth is read back from its two-decimal text, so the difference uses the same rounded
  // value the clerk sees.
  const auto sixth = platform::FloatFromText(aid->sixth);
  const auto special = platform::FloatFromText(special_so_far_.Text());
  if (!special) {
    form_.ShowError(special.message());
    return;
  }
  const long double difference = *sixth - *special;
  ui::Edit& excess = Ed("SZueJ6Edit");
  // A sixth below the special payments so far shows the negative difference in light yellow with
  // the roll-up label: 6857,14 against 8000 gives -1142,86. Otherwise 0 is shown on white.
  excess.SetText(difference >= 0 ? "0" : Cents(difference));
  excess.SetColor(difference >= 0 ? ui::kClWhite : kLightYellow);
  Ctl("J6AufrollgLabel").SetVisible(difference < 0);
}

void AnnualSixthPanel::WireNightPremium() {
  ui::Control& panel = Ctl("FreibetragNachtzuschlagPanel");
  // The panel handlers capture panel by reference and rely on that control staying valid for as
  // long as they can run.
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
    // The tax-free night premium is the hourly wage times the 100% overtime hours times 0.5: 20 an
    // hour for 10 hours gives 100,00.
    Ed("davonNachtZuschl").SetText(Cents(wage * hours * 0.5L));
    panel.SetVisible(false);
  });
}

}  // namespace payroll
