// The input rules of the employee window's master-data and pay-period
// fields: amounts and digits are cleaned when a field changes or is left,
// day counts and codes are kept in range, implausible combinations warn.
#include "app/program_context.h"
#include "payroll/fields/calculation_run_rules.h"
#include "payroll/fields/window_fields.h"
#include "payroll/window/pers_form.h"
#include "platform/text/cp1252.h"
#include "platform/text/number_conversion.h"
#include "platform/text/trim.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

constexpr char kDaysAtLeastOneText[] = "Anzahl Tage mindestens 1";
constexpr char kDaysAtMostThirtyText[] = "Anzahl Tage maximal 30";
constexpr char kStatusWithWorkerText[] =
    "Hinweis: Soziale Stellung 3 = Angestellter und Checkbox \"Arbeiter\" angehakt, ist nicht "
    "plausibel.";
constexpr char kWorkerWithStatusText[] =
    "Hinweis: Soziale Stellung 3 = Angestellter und Checkbox \"Arbeiter\" angehakt ist nicht "
    "plausibel.";
constexpr char kStatusUnknownText[] =
    "Hinweis: Soziale Stellung ist nicht plausibel. Wählen Sie bitte 1 = Lehrling, 2 = "
    "Arbeiter oder 3 = Angestellte.";
constexpr char kRemarkTooLongText[] = "Maximale Textlänge im Feld Bemerkung ist 100 Zeichen!";
constexpr char kOtherSpecialSvText[] =
    "Achtung: dieser SV-Betrag für sonstige Sonderzahlungen ist nicht in SV-Berichten und mBGM "
    "enthalten und wäre gesondert an die SV zu melden!";
constexpr char kRefundGroupText[] =
    "Die Beitragsgruppe ist nicht gültig! - Geben Sie einen der folgende Werte ein (N25a N25b "
    "N25c N25d N25e) oder entfernen Sie alle Zeichen aus dem Feld!";
constexpr char kManualAmpfgText[] =
    "ACHTUNG: bei manueller Eingabe sind auch die Codes einzutragen: N25a = 3 %, N25b = 2 %, "
    "N25c = 1 %, N25d = 1,2 %, N25e = 0,2 % - bzw. wenn keine ALV, Codes zu entfernen und "
    "Beträge auf 0 zu setzen";
// The colour of the six refund fields while the automatic box is checked; the field-rules test
// expects it before any click.
constexpr ui::Color kButtonFace = 0xF0F0F0;
// Counted in characters by CharCount, not in bytes: 99 'a' plus one 'ä' is 100 characters and
// raises nothing, though it is 101 bytes.
constexpr std::size_t kMaxRemark = 100;

// Digits only, on every change.
constexpr const char* kDigitsOnChange[] = {"PLZEdit", "GeburtsdatenEdit", "TageMaxSV"};

// Digits only on leaving, with the largest value kept (0: no limit).
struct DigitExit {
  const char* field;
  int limit;
};
// A limit replaces any larger value, so 123 in KostenstelleEdit becomes 99; a limit of 0 skips the
// cap.
constexpr DigitExit kDigitsOnExit[] = {{"gehoertZuStandortEdit", 0},
                                       {"SVtraegerEdit", 0},
                                       {"AnzahlKinderEdit", 0},
                                       {"KostenstelleEdit", 99},
                                       {"ArtDesLohnzettelsEdit", 99}};

// The six fields the automatic box colours.
constexpr const char* kAmpfgFields[] = {
    "AMPFG_RueckVerrGruppeEdit", "AMPFG_RueckVerrGruppe_SZEdit", "AMPFG_SVGrundlageEdit",
    "AMPFG_SVGrundlage_SZEdit",  "AMPFG_RueckVerrBetragEdit",    "AMPFG_RueckVerrBetrag_SZEdit"};

// An exact, case-sensitive match. The refund-group exit trims first, so ' N25b ' passes but ' n25a
// ' does not.
bool IsRefundGroup(const std::string& code) {
  for (const char* valid : {"N25a", "N25b", "N25c", "N25d", "N25e"}) {
    if (code == valid) return true;
  }
  return false;
}

}  // namespace

void TPersForm::WireFieldRules() {
  // Each field marked with kAmountRule is cleaned and converted when it is left.
  for (std::string_view field : FieldsWith(kAmountRule)) WireAmountRule(field);
  // Checked on leaving, not per keystroke: "3.000,50" typed key by key would
  // otherwise raise a message at every step of one entry.
  WireAmountRule("AuslandsTaetEdit");
  // This field is only cleaned, never converted, so '1,2,3' stays as typed without a message.
  Ed("fiktiveBMGedit").OnChange([this] {
    ui::Edit& field = Ed("fiktiveBMGedit");
    field.SetText(store::KeepAmountChars(field.Text()));
  });
  // These fields are cleaned on every change, so a non-digit never stays in them; TageMaxSV is
  // range-checked again on leaving.
  for (const char* name : kDigitsOnChange) {
    Ed(name).OnChange([this, name] { Ed(name).SetText(store::KeepDigits(Text(name))); });
  }
  // An empty date is left alone, so clearing the field does not rewrite it.
  Ed("AustrittsDatumEdit").OnChange([this] {
    ui::Edit& field = Ed("AustrittsDatumEdit");
    if (!field.Text().empty()) field.SetText(store::KeepDigits(field.Text()));
  });
  for (const DigitExit& d : kDigitsOnExit) {
    // The entry is captured by value; its field pointer refers to a string literal, which lives as
    // long as the program.
    Ctl(d.field).OnExit([this, d] { KeepDigitsUpTo(d.field, d.limit); });
  }
  Ctl("TageMaxSV").OnExit([this] { TageMaxSVExit(); });
  Ctl("SozialeStellungEdit").OnExit([this] { SozialeStellungEditExit(); });
  // Leaving the checkbox warns with the text without a comma, while leaving the status field warns
  // with the text that has one. Either way, the combination of status 3 and the worker box is
  // reported.
  Ctl("ArbeiterCheckBoxNeu").OnExit([this] {
    if (Text("SozialeStellungEdit") == "3" && Checked("ArbeiterCheckBoxNeu")) {
      program_.dialogs().Info(kWorkerWithStatusText);
    }
  });
  // Warns on every change past the limit without cutting the text, so each further key gives one
  // more message.
  Ed("BemerkungenEdit").OnChange([this] {
    if (platform::CharCount(Text("BemerkungenEdit")) > kMaxRemark) {
      program_.dialogs().Info(kRemarkTooLongText);
    }
  });
  // Any non-zero amount, negative ones included, warns. A text that does not convert gets only the
  // conversion error.
  Ctl("SonstSZSVEdit").OnExit([this] {
    const auto amount = ApplyAmountRule("SonstSZSVEdit");
    if (amount && *amount != 0) program_.dialogs().Info(kOtherSpecialSvText);
  });
  for (const char* group : {"AMPFG_RueckVerrGruppeEdit", "AMPFG_RueckVerrGruppe_SZEdit"}) {
    Ctl(group).OnExit([this, group] { RefundGroupExit(group); });
  }
  // Both credits share one check, which speaks at most once per form.
  for (const char* credit : {"Alleinverdiener", "grPendlPausch"}) {
    Ctl(credit).OnClick([this] { TellCreditNeedsChild(); });
  }
  Ctl("AMPFGautoCheckBox").OnClick([this] {
    const bool automatic = Checked("AMPFGautoCheckBox");
    for (const char* field : kAmpfgFields) {
      Ctl(field).SetColor(automatic ? kButtonFace : ui::kClWhite);
    }
    // Changing the box while a record is being shown sets the colours silently; only a user's
    // uncheck warns.
    if (!automatic && !showing_record_) program_.dialogs().Info(kManualAmpfgText);
  });
}

void TPersForm::WireAmountRule(std::string_view name) {
  Ctl(name).OnExit([this, name] { (void)ApplyAmountRule(name); });
}

// Keeps the amount characters, then converts. On failure it shows the conversion message and
// returns nullopt, leaving the cleaned text in place. For example, '2.500,50 EUR' becomes
// '2.500,50', which fails to convert, while '2500,50' converts.
std::optional<long double> TPersForm::ApplyAmountRule(std::string_view name) {
  ui::Edit& field = Ed(name);
  field.SetText(store::KeepAmountChars(field.Text()));
  const auto value = platform::FloatFromText(field.Text());
  if (!value) {
    ShowError(value.message());
    return std::nullopt;
  }
  return *value;
}

// Keeps the digits, converts, and caps the value at limit when limit is positive, writing the cap
// back into the field. A value too big for an int32, such as eleven nines, fails conversion and
// keeps its digits, with an error message.
std::optional<std::int32_t> TPersForm::KeepDigitsUpTo(std::string_view name, int limit) {
  ui::Edit& field = Ed(name);
  field.SetText(store::KeepDigits(field.Text()));
  const auto value = platform::IntFromText(field.Text());
  if (!value) {
    ShowError(value.message());
    return std::nullopt;
  }
  if (limit > 0 && *value > limit) {
    field.SetText(std::to_string(limit));
    return limit;
  }
  return *value;
}

// The field holds only digits, because its change rule strips the rest. A value below 1 is reset
// to 1 and one above 30 to 30, each with a message; the tests show an empty field ending at 1.
void TPersForm::TageMaxSVExit() {
  const auto days = platform::IntFromText(Text("TageMaxSV"));
  if (!days) {
    ShowError(days.message());
    return;
  }
  ui::Edit& field = Ed("TageMaxSV");
  if (*days < 1) {
    program_.dialogs().Info(kDaysAtLeastOneText);
    field.SetText("1");
  } else if (*days > 30) {
    program_.dialogs().Info(kDaysAtMostThirtyText);
    field.SetText("30");
  }
}

// An out-of-range status, an empty field included, is replaced by 2 and the focus returns to the
// field. A 3 combined with the worker box warns but is kept.
void TPersForm::SozialeStellungEditExit() {
  const auto status = KeepDigitsUpTo("SozialeStellungEdit", 0);
  if (!status) return;
  if (*status == 3 && Checked("ArbeiterCheckBoxNeu")) {
    program_.dialogs().Info(kStatusWithWorkerText);
  }
  if (*status < 1 || *status > 3) {
    program_.dialogs().Info(kStatusUnknownText);
    Ed("SozialeStellungEdit").SetText("2");
    FocusControl(&Ctl("SozialeStellungEdit"));
  }
}

// Stays silent while a record is shown and after the first notice. It speaks only when a credit
// box is checked and the child count converts to 0 or less; a count that does not convert stays
// silent.
void TPersForm::TellCreditNeedsChild() {
  if (credit_needs_child_told_ || showing_record_) return;
  if (!Checked("Alleinverdiener") && !Checked("grPendlPausch")) return;
  const auto children = platform::IntFromText(Text("AnzahlKinderEdit"));
  if (!children || *children > 0) return;
  credit_needs_child_told_ = true;
  program_.dialogs().Info(kCreditNeedsChildText);
}

// Trimmed text that is empty or a valid group is accepted; anything else warns and takes the focus
// back.
void TPersForm::RefundGroupExit(std::string_view name) {
  ui::Edit& field = Ed(name);
  field.SetText(platform::Trim(field.Text()));
  if (field.Text().empty() || IsRefundGroup(field.Text())) return;
  program_.dialogs().Info(kRefundGroupText);
  FocusControl(&field);
}

}  // namespace payroll
