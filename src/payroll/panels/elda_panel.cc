// Opening and closing the notification panel and its per-employee store.
#include "payroll/panels/elda_panel.h"
#include "app/program_context.h"
#include "payroll/panels/elda_panel_store.h"

namespace payroll {
namespace {

// The window width set both when the panel opens and when it closes, so closing does not bring
// back an earlier width.
constexpr int kFullWidth = 990;

// The file system's reason of a store's failure: the lines after the
// panel's own text.
std::string ReasonOf(const std::string& failure) {
  // Everything after the first line break, or the whole text when there is none: "text\nreason
  // one\nreason two" gives "reason one\nreason two". The store's read failure puts the panel's own
  // text on its first line, so only the file system's reason is kept for later refused saves.
  const std::size_t end = failure.find('\n');
  return end == std::string::npos ? failure : failure.substr(end + 1);
}

}  // namespace

void EldaPanel::Wire() {
  Ctl("BitBtn1").OnClick([this] { BitBtn1Click(); });
  // Three controls close the panel with the same handler.
  for (const char* close : {"Button9", "Button28", "Label103"}) {
    Ctl(close).OnClick([this] { Button9Click(); });
  }
  Ctl("BitBtn2").OnClick([this] { BitBtn2Click(); });
  Ctl("Button33").OnClick([this] { Button33Click(); });
  WireEldaFields();
}

void EldaPanel::BitBtn1Click() {
  form_.SlideAwayIntroPanel2();
  ui::Form& window = form_.Window();
  window.SetWidth(kFullWidth);
  Ctl("MenuePanel").SetVisible(true);
  Ctl("Label172").SetVisible(true);
  Ctl("Image2").SetWidth(window.width());
  Ctl("Image5").SetWidth(window.width());
  Ctl("DnEldaPanel").SetBounds(342, 32, 638, 532);
  Ctl("DnEldaPanel").SetVisible(true);
}

void EldaPanel::Button9Click() {
  // Closing only hides the panel and refits the images; the menu panel and Label172 that opening
  // showed stay visible.
  Ctl("DnEldaPanel").SetVisible(false);
  ui::Form& window = form_.Window();
  window.SetWidth(kFullWidth);
  Ctl("Image2").SetWidth(window.width());
  Ctl("Image5").SetWidth(window.width());
}

void EldaPanel::ResetEldaPanel() {
  unread_.reset();
  // The code lists go back to their first item; the fields' colours are not touched here.
  for (const char* list : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}) {
    Combo(list).SetItemIndex(0);
  }
  for (const EldaStoreField& f : EldaStoreFields()) {
    if (f.check_box) {
      Box(f.control).SetChecked(false);
    } else {
      Ed(f.control).SetText(std::string(f.reset_text));
    }
  }
}

void EldaPanel::SaveEldaPanelStore() {
  // The name comes from the number, never from the field's raw text.
  const auto pers_nr = ValidPersNr(Ed("PersNrEdit").Text());
  if (!pers_nr) return;
  std::vector<std::string> values;
  for (const EldaStoreField& f : EldaStoreFields()) {
    // Values follow the order of EldaStoreFields, with check boxes as "1" or "0", so the read maps
    // them back by position.
    values.push_back(f.check_box ? (Box(f.control).checked() ? "1" : "0") : Ed(f.control).Text());
  }
  const std::string name = EldaPanelStoreName(program_.state().employer_base_name, *pers_nr);
  // Only the unread store of this same employee holds the save back; an unread mark naming another
  // employee's store does not stop this one.
  if (unread_ && unread_->name == name) {
    program_.dialogs().Info(std::string(kEldaStoreUnreadText) + "\n" + unread_->reason);
    return;
  }
  if (auto written = WriteEldaPanelStore(program_.fs(), name, values); !written) {
    program_.dialogs().Info(written.message() + "\n" + kEldaStoreRestStoredText);
  }
}

void EldaPanel::ReadEldaPanelStore() {
  const auto pers_nr = ValidPersNr(Ed("PersNrEdit").Text());
  if (!pers_nr) return;
  const std::string name = EldaPanelStoreName(program_.state().employer_base_name, *pers_nr);
  const auto read = ReadEldaPanelStoreFile(program_.fs(), name);
  if (!read) {
    program_.dialogs().Info(read.message());
    unread_ = UnreadStore{name, ReasonOf(read.message())};
    return;
  }
  unread_.reset();
  // No store on file leaves the panel as it is.
  if (!read->has_value()) return;
  const auto fields = EldaStoreFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::optional<std::string>& value = (**read)[i];
    // A store line shorter than the field list leaves the later fields as they are; a check box is
    // ticked only for exactly "1".
    if (!value) continue;
    if (fields[i].check_box) {
      Box(fields[i].control).SetChecked(*value == "1");
    } else {
      Ed(fields[i].control).SetText(*value);
    }
  }
}

}  // namespace payroll
