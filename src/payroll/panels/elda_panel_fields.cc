// The notification panel's field rules: the kind and the field states it
// gives, the code lists, the exit rules of the date and text fields and the
// "heute" buttons.
#include "app/program_context.h"
#include "payroll/panels/elda_panel.h"
#include "payroll/panels/elda_panel_rules.h"

namespace payroll {
namespace {

// The entered date fields, each with its "heute" button (NSGA has none).
struct DateField {
  const char* field;
  const char* today_button;
};
constexpr DateField kDateFields[] = {
    {"RDAT", "Button14"}, {"EBSV", "Button18"}, {"KEAB", "Button19"}, {"KEBI", "Button20"},
    {"UEAB", "Button21"}, {"UEBI", "Button22"}, {"NSGA", nullptr},    {"NSGE", "Button25"},
    {"BVAB", "Button26"}, {"BVEN", "Button27"},
};

struct ListWidths {
  const char* list;
  int entered;
};
constexpr ListWidths kListWidths[] = {{"ComboBox4", 200}, {"ComboBox5", 260}};
constexpr int kListWidthLeft = 95;

}  // namespace

void EldaPanel::WireEldaFields() {
  PaintEldaStatesAsCreated();
  Combo("ComboBox1").OnChange([this] { ComboBox1Change(); });
  Ed("DN_Satzart").OnChange([this] { DN_SatzartChange(); });
  Combo("ComboBox4").OnChange([this] { Ed("ZUGE").SetText(CodeOfItem(Text("ComboBox4"))); });
  Combo("ComboBox5").OnChange([this] { Ed("AGRD").SetText(CodeOfItem(Text("ComboBox5"))); });
  for (const ListWidths& w : kListWidths) {
    ui::Control& list = Ctl(w.list);
    list.OnEnter([&list, w] { list.SetWidth(w.entered); });
    list.OnExit([&list] { list.SetWidth(kListWidthLeft); });
  }
  Ed("AGRD").OnChange([this] { AGRDChange(); });
  Ctl("ADAT").OnExit([this] { ADATExit(); });
  Ctl("SAGR").OnExit([this] { Ed("SAGR").SetText(SemicolonToComma(Text("SAGR"))); });
  Ctl("Button15").OnClick([this] { Ed("ADAT").SetText(TodayDotted(program_.clock().Now())); });
  for (const DateField& d : kDateFields) {
    const std::string field = d.field;
    Ctl(field).OnExit([this, field] { EldaDateExit(field); });
    if (d.today_button == nullptr) continue;
    Ctl(d.today_button).OnClick([this, field] {
      Ed(field).SetText(TodayDotted(program_.clock().Now()));
    });
  }
}

// The colours of the form as designed, before the first kind change.
void EldaPanel::PaintEldaStatesAsCreated() {
  for (std::string_view field : EldaStatedFields()) SetEldaState(field, EldaFormState(field));
  for (const char* entry : {"ComboBox1", "ADAT"}) SetEldaState(entry, EldaFieldState::kYellow);
  for (const char* read_only : {"DN_Satzart", "ZUGE", "AGRD", "VWVC"}) {
    SetEldaState(read_only, EldaFieldState::kGrey);
  }
}

void EldaPanel::SetEldaState(std::string_view field, EldaFieldState state) {
  Ctl(field).SetColor(EldaStateColor(state));
}

bool EldaPanel::EldaGreyed(std::string_view field) const { return Ctl(field).color() == kEldaGrey; }

void EldaPanel::ComboBox1Change() {
  if (auto kind = NotificationKindOfItem(Text("ComboBox1"))) Ed("DN_Satzart").SetText(*kind);
}

void EldaPanel::ResetEldaFieldStates() {
  for (std::string_view field : EldaStatedFields()) {
    if (auto state = EldaDefaultState(field)) SetEldaState(field, *state);
  }
}

// An ADAT that is no date leaves the default states: the kind's own rules
// are not applied.
void EldaPanel::DN_SatzartChange() {
  ResetEldaFieldStates();
  if (!ADATExit()) return;
  const std::string kind = Text("DN_Satzart");
  for (std::string_view field : EldaStatedFields()) {
    if (auto state = EldaKindState(kind, field)) SetEldaState(field, *state);
  }
}

void EldaPanel::AGRDChange() {
  Ctl("SAGR").SetColor(Text("AGRD") == "00" ? ui::kClWhite : kEldaGrey);
}

bool EldaPanel::ADATExit() {
  Ed("ADAT").SetText(DayZeroToFirst(Text("ADAT")));
  return EldaDateExit("ADAT");
}

bool EldaPanel::EldaDateExit(std::string_view field) {
  const auto shown = NormalizeDateText(Text(field), program_.clock().Now().year);
  if (!shown) {
    form_.ShowError(shown.message());
    return false;
  }
  Ed(field).SetText(*shown);
  return true;
}

}  // namespace payroll
