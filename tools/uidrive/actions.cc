/*
 * Carries out the driver's window steps on a running ui::Application. A step's target text is
 * turned by Resolve into a form, a control and an optional property name, and the verb is then
 * sent to a user action on that control or to a check of what it shows. Any step that cannot be
 * done or does not hold throws StepFailed through Fail, with a German message naming the form,
 * control or text. Menu steps skip Resolve and search the form's main and popup menus for the item
 * text. ShowForm prints each control's described properties with line breaks escaped, so each
 * control keeps one output line.
 */
#include "tools/uidrive/actions.h"

#include "ui/controls/controls.h"

namespace uidrive {
namespace {

// What Resolve found; control falls back to the form itself, so form-level actions and properties
// use the same path as controls.
struct Target {
  ui::Form* form = nullptr;
  ui::Control* control = nullptr;  // the form itself when only FORM is given
  std::string property;            // "" = the main value
};

[[noreturn]] void Fail(const std::string& message) { throw StepFailed(message); }

ui::Form& FindForm(ui::Application& app, const std::string& name) {
  ui::Form* form = app.FindForm(name);
  if (form == nullptr) Fail("Fenster " + name + " gibt es nicht");
  return *form;
}

ui::MenuItem* FindMenuItem(const ui::Form& form, const std::string& text) {
  for (ui::Control* c : form.controls()) {
    if (c->kind() == ui::Kind::kMainMenu) {
      if (auto* item = static_cast<ui::MainMenu*>(c)->FindItem(text)) return item;
    } else if (c->kind() == ui::Kind::kPopupMenu) {
      if (auto* item = static_cast<ui::PopupMenu*>(c)->FindItem(text)) return item;
    }
  }
  return nullptr;
}

// FORM, FORM.CONTROL, FORM.PROPERTY or FORM.CONTROL.PROPERTY.
Target Resolve(ui::Application& app, const std::string& target) {
  const std::size_t dot = target.find('.');
  Target t;
  t.form = &FindForm(app, target.substr(0, dot));
  t.control = t.form;
  if (dot == std::string::npos) return t;
  std::string rest = target.substr(dot + 1);
  const std::size_t dot2 = rest.find('.');
  const std::string name = rest.substr(0, dot2);
  // A control name wins over a property name. "Main.caption" is a property of the form only if
  // Main has no control called caption. "Main.Edit1.text" gives control Edit1 and property text.
  // "Main.Nope.text" fails, because a three-part target needs a real control.
  if (ui::Control* c = t.form->Find(name)) {
    t.control = c;
    if (dot2 != std::string::npos) t.property = rest.substr(dot2 + 1);
  } else if (dot2 == std::string::npos) {
    t.property = name;
  } else {
    Fail("Element " + name + " gibt es in " + t.form->name() + " nicht");
  }
  return t;
}

template <typename T>
T& As(const Target& t, ui::Kind kind, const char* what) {
  // The kind is checked before the static_cast, so a wrong control type ends the step with a
  // message instead of a bad cast.
  if (t.control->kind() != kind) Fail(t.control->name() + " ist kein " + what);
  return static_cast<T&>(*t.control);
}

void Type(const Target& t, const std::string& text) {
  switch (t.control->kind()) {
    case ui::Kind::kEdit:
    case ui::Kind::kMemo:
      static_cast<ui::Edit&>(*t.control).UserType(text);
      return;
    case ui::Kind::kComboBox:
      static_cast<ui::ComboBox&>(*t.control).UserType(text);
      return;
    default:
      Fail("In " + t.control->name() + " kann man nicht schreiben");
  }
}

void Choose(const Target& t, const std::string& text) {
  bool found = false;
  switch (t.control->kind()) {
    case ui::Kind::kComboBox:
      found = static_cast<ui::ComboBox&>(*t.control).UserChooseText(text);
      break;
    case ui::Kind::kListBox:
    case ui::Kind::kFileListBox:
    case ui::Kind::kDirectoryListBox:
      found = static_cast<ui::ListBox&>(*t.control).UserSelectText(text);
      break;
    case ui::Kind::kMonthCalendar:
    case ui::Kind::kDatePicker: {
      // Date controls return early once the text parses; only lists and combo boxes report text
      // they do not offer.
      ui::Date d;
      if (!ui::ParseDate(text, &d)) Fail("Kein Datum: " + text);
      static_cast<ui::DateControl&>(*t.control).UserSelect(d);
      return;
    }
    default:
      Fail("In " + t.control->name() + " kann man nichts auswählen");
  }
  if (!found) Fail(t.control->name() + " bietet \"" + text + "\" nicht an");
}

char32_t KeyOf(const std::string& text) {
  if (text == "enter") return ui::kKeyEnter;
  if (text == "escape") return ui::kKeyEscape;
  if (text == "backspace") return ui::kKeyBack;
  // Any other key text must be exactly one code point: "a" passes, but "ab" or "" fails.
  const std::u32string keys = ui::CodePointsOf(text);
  if (keys.size() != 1) Fail("Keine Taste: " + text);
  return keys[0];
}

std::string Read(const Target& t) {
  // An empty property means the control's main value. Any other name except "caption" is looked up
  // among the pairs Describe fills, and the first match is returned.
  if (t.property.empty()) return t.control->Value();
  if (t.property == "caption") return t.control->caption();
  ui::Properties props;
  t.control->Describe(props);
  for (const auto& [name, value] : props) {
    if (name == t.property) return value;
  }
  Fail(t.control->name() + " hat keine Eigenschaft " + t.property);
}

std::string Escaped(const std::string& value) {
  std::string out;
  // Escaping \n and \r keeps multi-line values on one output line, both in ShowForm and in
  // expect's failure message.
  for (char c : value) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void ShowForm(const ui::Form& form, std::ostream& out) {
  // The form goes first, so its own properties print too, under its name twice.
  std::vector<const ui::Control*> all{&form};
  all.insert(all.end(), form.controls().begin(), form.controls().end());
  for (const ui::Control* c : all) {
    ui::Properties props;
    c->Describe(props);
    out << form.name() << "." << c->name();
    for (const auto& [name, value] : props) out << " " << name << "=\"" << Escaped(value) << "\"";
    out << "\n";
  }
}

// ITEM is a name or a caption without "&", which may hold dots.
void ClickMenu(ui::Application& app, const std::string& target) {
  // Only the first dot splits, so an item may hold dots: "Main.Datei.Neu" looks for item
  // "Datei.Neu" on form Main.
  const std::size_t dot = target.find('.');
  if (dot == std::string::npos) Fail("Menüpunkt fehlt: " + target);
  ui::Form& form = FindForm(app, target.substr(0, dot));
  ui::MenuItem* item = FindMenuItem(form, target.substr(dot + 1));
  if (item == nullptr) Fail("Menüpunkt " + target + " gibt es nicht");
  item->UserClick();
}

void PerformWindowStep(const Step& step, ui::Application& app, std::ostream& out) {
  const std::string& v = step.verb;
  if (v == "menu") {
    // A caption with blanks arrives split into target and text.
    ClickMenu(app, step.text.empty() ? step.target : step.target + " " + step.text);
    return;
  }
  // Every other verb resolves the target first, so a missing form or control fails before an
  // unknown verb is reported.
  const Target t = Resolve(app, step.target);
  if (v == "click") {
    t.control->UserClick();
  } else if (v == "dblclick") {
    t.control->UserDoubleClick();
  } else if (v == "type") {
    Type(t, step.text);
  } else if (v == "choose") {
    Choose(t, step.text);
  } else if (v == "check" || v == "uncheck") {
    auto& box = As<ui::CheckBox>(t, ui::Kind::kCheckBox, "Kontrollkästchen");
    // Clicking only on a mismatch makes check and uncheck idempotent: "check" on a box that is
    // already checked does nothing.
    if (box.checked() != (v == "check")) box.UserClick();
  } else if (v == "focus") {
    t.control->UserFocus();
  } else if (v == "key") {
    // Keys go to the form; a control part of the target is resolved but not used.
    t.form->UserPressKey(KeyOf(step.text));
  } else if (v == "expect") {
    const std::string actual = Read(t);
    if (actual != step.text) {
      Fail(step.target + " zeigt \"" + Escaped(actual) + "\" statt \"" + Escaped(step.text) + "\"");
    }
  } else if (v == "show") {
    ShowForm(*t.form, out);
  } else if (v == "close") {
    t.form->UserClose();
  } else {
    Fail("Unbekannter Schritt " + v);
  }
}

}  // namespace uidrive
