// The further mBGM inputs of the employee window: the settlement basis
// table, the days of a short employment, the reference values with their
// tool, the special-case amounts and the small hints around them.
#include "app/program_context.h"
#include "calc/tax_year.h"
#include "payroll/panels/mbgm_fields.h"
#include "payroll/panels/mbgm_panel.h"
#include "platform/text/cp1252.h"
#include "platform/text/trim.h"
#include "store/record_files/filters.h"
#include "store/records/mbgm_reference.h"

namespace payroll {
namespace {

constexpr char kDayText[] = "Tag nicht plausibel";
constexpr char kFromAfterToText[] = "Von-Tag muss kleiner gleich Bis-Tag sein!";
constexpr char kFromMissingText[] =
    "Von-Tag muss auch eingegeben werden wenn Bis-Tag eingegeben wurde.";
constexpr char kReferenceToolText[] =
    "Geben Sie die End-Zahl (z.B. \"20190101-12345\") des letzten Referenzwertes ein und klicken "
    "auf \"Referenzwert urspr. Meldung\" um diesen einzufügen.";
constexpr char kSelectEmployeeText[] = "Wählen Sie vorher einen DN aus!";
constexpr char kEndNumberMissingText[] =
    "Klicken Sie auf \"Referenzwert-Tool\" und geben Sie die die End-Zahl des letzten "
    "Referenzwertes ein!";
constexpr char kNameBlankText[] = "1. Zeichen im Namen darf kein Leerzeichen sein!";
constexpr char kFieldBlankText[] = "1. Zeichen in diesem Feld darf kein Leerzeichen sein!";
constexpr ui::Color kLightYellow = 0x82FFFF;
constexpr ui::Color kNavy = 0x800000;

// The code table 1 to 6 as dialog text: each line ends in CRLF, with a rule of 75 dashes around
// the codes.
std::string SettlementBasisTable() {
  const std::string rule(75, '-');
  std::string text;
  // rule outlives the loop, so the pointers from c_str stay valid while the list is read.
  for (const char* line :
       {"Code = Bedeutung", rule.c_str(),
        "1  =  SV-Verrechnung und BV-Verrechnung mit Zeit in der SV und BV",
        "2  =  SV-Verrechnung mit Zeit in der SV", "3  =  BV-Verrechnung mit Zeit in der BV",
        "4  =  SV-Verrechnung ohne Zeit in der SV", "5  =  BV-Verrechnung ohne Zeit in der BV",
        "6  =  SV-Verrechnung und BV-Verrechnung ohne Zeit in der SV und BV", rule.c_str(),
        "SV = Sozialversicherung, BV = betriebliche Vorsorge", "",
        "H I N W E I S:  bitte zutreffende Zahl in das Feld eintragen!"}) {
    text += line;
    text += "\r\n";
  }
  return text;
}

struct HelpLabel {
  const char* label;
  const char* text;
};

// Each label shows its own help text when clicked.
constexpr HelpLabel kSpecialCaseHelp[] = {
    {"Label258",
     "Der Beginn der Verrechnung repräsentiert jenen Tag, ab dem der Tarifblock für die "
     "Verrechnung einer regelmäßigen Beschäftigung gilt. Gemeinsam mit dem Beitragszeitraum aus "
     "dem mBGM-Paket ergibt sich der Kalendertag für diesen Verrechnungsbeginn."},
    {"Label259",
     "Mit dem Datenfeld „Verrechnung enthält KE/UE“ wird festgelegt, ob der zugehörige "
     "Tarifblock (auch) eine Verrechnung eine Kündigungsentschädigung und/oder "
     "Urlaubsersatzleistung enthält."},
    {"Label263",
     "Einzugeben wenn die SZ niedriger ist als die Verrechnungsbasis Sonderzahlung vor "
     "Altersteilzeit."},
    {"Label275",
     "Während eines unbezahlten Urlaubes entfallen AK, LK und WF. Geben Sie hier den "
     "Prozentsatz ein."},
};

// Each of these edits gets the form's amount rule in WireMbgmValues.
constexpr const char* kSpecialCaseAmounts[] = {"UU_BeitrGrdlUnbezUrlaubEdit",
                                               "SA_SZ_AltersteilzeitEdit",
                                               "SW_DiffBeitrGrundlEdit",
                                               "EH_DiffBeitrGrundlEdit",
                                               "BE_BeitragspflEinmalzahlungEdit",
                                               "KuLkWfMinderungEdit",
                                               "KommPlusEdit"};

}  // namespace

void MbgmPanel::WireMbgmValues() {
  Ctl("Label231").OnClick([this] {
    // The settlement-basis field is highlighted around the Info call and white again afterwards.
    Ctl("mVERGedit").SetColor(kLightYellow);
    program_.dialogs().Info(SettlementBasisTable());
    Ctl("mVERGedit").SetColor(ui::kClWhite);
  });
  // The from-day is range-checked at every change and only cleaned on exit; the to-day is checked
  // only on exit.
  from_day_.OnChange([this] { VonDatumEditChange(); });
  from_day_.OnExit([this] { ShortEmploymentDaysExit(false); });
  to_day_.OnExit([this] { ShortEmploymentDaysExit(true); });
  Ctl("Label256").OnClick([this] {
    for (const char* day : {"VonDatumEdit", "BisDatumEdit"}) Ed(day).SetText("");
  });
  WireReferenceValues();
  for (const HelpLabel& help : kSpecialCaseHelp) {
    // The capture copies the pointer to the static help text, so the handler never refers to the
    // loop variable.
    Ctl(help.label).OnClick([this, text = help.text] { program_.dialogs().Info(text); });
  }
  for (const char* amount : kSpecialCaseAmounts) form_.WireAmountRule(amount);
  WireTerminationLevy();
  // KommPlusEdit is among the amounts above and also shows its hint on enter.
  Ctl("KommPlusEdit").OnEnter([this] { form_.ShowHint(Ctl("KommPlusEdit")); });
  Ctl("AbrechnInfoLabel").OnClick([this] {
    // The label's caption is read at click time and shown with the prefix "Hinweis: ".
    form_.StatusText("Hinweis: " + Ctl("AbrechnInfoLabel").caption());
  });
  Ed("FamNameEdit").OnChange([this] {
    // Typing a family name also slides the intro panel away, as expanding the mBGM panel does.
    form_.SlideAwayIntroPanel1();
    RefuseLeadingBlank("FamNameEdit", kNameBlankText);
  });
  Ed("VornameEdit").OnChange([this] { RefuseLeadingBlank("VornameEdit", kNameBlankText); });
  for (const char* field : {"StrasseEdit", "OrtEdit"}) {
    Ed(field).OnChange([this, field] { RefuseLeadingBlank(field, kFieldBlankText); });
  }
}

// Up to 2019 the levy is an ordinary amount; from 2020 it is always 0.
void MbgmPanel::WireTerminationLevy() {
  // With an amount of 100 in year 2019, the hint reads "EUR 100,- (2019)", and the field gets the
  // ordinary amount rule.
  const int amount = program_.tax_year().termination_levy;
  if (amount != 0) {
    Lbl("AA_AufloesungsabgabeEditLabel").SetCaption("Auflösungsabgabe");
    Ctl("AA_AufloesungsabgabeEdit")
        .SetHint("EUR " + std::to_string(amount) + ",- (" +
                 std::to_string(program_.tax_year().year) + ")");
    form_.WireAmountRule("AA_AufloesungsabgabeEdit");
    return;
  }
  // With no levy, any typed amount is replaced by "0" on exit; the rule's result is discarded.
  Ctl("AA_AufloesungsabgabeEdit").OnExit([this] {
    Ed("AA_AufloesungsabgabeEdit").SetText("0");
    (void)form_.ApplyAmountRule("AA_AufloesungsabgabeEdit");
  });
}

void MbgmPanel::VonDatumEditChange() {
  // "45" gives 45 and "1234" gives 999; both are over 31, so the day resets to "1".
  const int from = DayNumber(from_day_.Text());
  if (from > 31) {
    program_.dialogs().Info(kDayText);
    from_day_.SetText("1");  // its change handler compares anew
    return;
  }
  KeepToDayAfterFromDay();
}

void MbgmPanel::KeepToDayAfterFromDay() {
  const int to = DayNumber(to_day_.Text());
  // A to-day of 0 means empty or no digits and is never compared; a smaller to-day takes the
  // from-day's text, for example from 10 and to 5 gives to 10.
  if (to != 0 && to < DayNumber(from_day_.Text())) {
    program_.dialogs().Info(kFromAfterToText);
    to_day_.SetText(from_day_.Text());
  }
}

void MbgmPanel::ShortEmploymentDaysExit(bool to_day) {
  ui::Edit& field = to_day ? to_day_ : from_day_;
  // Only the digits remain. The from-day's range was already checked on change, so only the to-day
  // is range- and order-checked here.
  field.SetText(store::KeepDigitsMayBeEmpty(field.Text()));
  if (to_day) {
    if (DayNumber(field.Text()) > 31) {
      program_.dialogs().Info(kDayText);
      field.SetText("1");
    }
    KeepToDayAfterFromDay();
  }
  // A to-day without a from-day makes the from-day "1", whichever field was left.
  if (DayNumber(to_day_.Text()) > 0 && DayNumber(from_day_.Text()) == 0) {
    program_.dialogs().Info(kFromMissingText);
    from_day_.SetText("1");
  }
}

void MbgmPanel::WireReferenceValues() {
  for (const char* field : {"mREFVedit", "mREFUedit"}) {
    ui::Control& edit = Ctl(field);
    // Entering a reference field widens it and the mBGM panel and hides the special cases; exit
    // restores widths 131 and 340.
    edit.OnEnter([this, &edit] {
      edit.SetWidth(225);
      mbgm_panel_.SetBounds(1, 193, 444, 189);
      special_cases_.SetVisible(false);
    });
    edit.OnExit([this, &edit] {
      edit.SetWidth(131);
      mbgm_panel_.SetWidth(340);
      special_cases_.SetVisible(true);
    });
  }
  Ctl("Label261").OnClick([this] { Ed("mREFVedit").SetText(""); });
  Ctl("Label262").OnClick([this] { Ed("mREFUedit").SetText(""); });
  // Showing the tool makes the panel taller and styles Label223 navy and underlined as a link.
  Ctl("Label276").OnClick([this] {
    mbgm_panel_.SetHeight(220);
    program_.dialogs().Info(kReferenceToolText);
    ui::Font font = Ctl("Label223").font();
    font.color = kNavy;
    font.underline = true;
    Ctl("Label223").SetFont(font);
  });
  Ctl("Label223").OnClick([this] {
    // A reference value needs a loaded employee (a non-blank family name) and an end number of at
    // least 10 characters; the example "20190101-12345" has 14.
    if (platform::Trim(Text("FamNameEdit")).empty()) {
      program_.dialogs().Info(kSelectEmployeeText);
      return;
    }
    const std::string end_number = platform::Trim(Text("letzteReferenzZahlEdit"));
    if (platform::CharCount(end_number) < 10) {
      program_.dialogs().Info(kEndNumberMissingText);
      return;
    }
    Ed("mREFUedit")
        .SetText(store::ReferenceValue(Text("FamNameEdit"), Text("PersNrEdit"), end_number));
  });
}

// Typed names and addresses must not start with a blank; the field is
// emptied. Only what the user types counts, not a loaded record.
void MbgmPanel::RefuseLeadingBlank(const char* name, const char* message) {
  ui::Edit& field = Ed(name);
  if (form_.Window().focused() != &field || field.Text().empty() || field.Text().front() != ' ')
    return;
  program_.dialogs().Info(message);
  // The change this causes finds the field empty and returns, so the message does not come twice.
  field.SetText("");
}

}  // namespace payroll
