// The account-options window: the 21 account numbers of the booking
// proposals in three groups, with one note text per group, loaded from
// and saved to the account set of the data directory
// (store/account_options_set.h), beside other instances that save it too.
#ifndef VODRIX_COMPANIONS_GRENDAK_OPT_FORM_H_
#define VODRIX_COMPANIONS_GRENDAK_OPT_FORM_H_

#include <array>
#include <memory>
#include <vector>

#include "companions/companion_services.h"
#include "store/data_folder/account_options_set.h"
#include "ui/controls/buttons.h"
#include "ui/controls/containers.h"
#include "ui/controls/decorations.h"
#include "ui/controls/edits.h"
#include "ui/form.h"

namespace companions {

inline constexpr char kGrendakQuestionHint[] =
    "öffnet die Tabelle mit den DZ %-Sätzen für die Bundesländer";
// "Speichern" after a file of the set could not be read as the window
// opened: what the window shows of it is not what is stored.
inline constexpr char kGrendakUnreadText[] =
    "Die Kontierung wurde beim Öffnen nicht gelesen; öffnen Sie das Fenster bitte erneut. Ihre "
    "Änderungen wurden nicht gespeichert.";

class TGrendakOptForm : public ui::Form {
 public:
  TGrendakOptForm(ui::Application& app, const Services& services);
  ~TGrendakOptForm() override;

  // The account fields, Edit1 first.
  const std::array<ui::Edit*, store::kAccountFieldCount>& fields() const { return fields_; }

 private:
  void FormActivate();
  void Button1Click();  // "Speichern"
  void Button2Click();  // "Abbrechen"
  void Button5Click();  // "?" of group 1
  void Button3Click();  // "?" of group 2
  void Button4Click();  // "?" of group 3
  void Label35Click();  // "  X  " of Panel1 (on Label98)
  void Label33Click();  // "  X  " of Panel2
  void Label34Click();  // "  X  " of Panel3

  void LayOut();
  void DrawPictures();
  ui::Memo& NoteMemo(store::AccountNote note);
  // Shows the stored set; what cannot be read is said and left as shown,
  // and the window saves nothing.
  void LoadSet();
  // The set as the fields and memos show it.
  store::AccountOptionsSet ShownSet();
  void ShowSet(const store::AccountOptionsSet& set);
  void ShowHelpPanel(ui::Panel& panel);

  Services services_;
  bool loaded_ = false;
  bool unread_ = false;
  // What the window showed once loaded, or once saved: what differs from
  // it is the user's change, which alone a save writes over another
  // program's save.
  store::AccountOptionsSet shown_as_stored_;

  // Declared bottom to top and in tab order: the pictures lie behind
  // everything, the help panels above the fields.
  ui::Image Image3{this, "Image3"};
  ui::Image Image1{this, "Image1"};
  ui::Panel HeadingLDDK{this, "HeadingLDDK", " Kontierung Lohnsteuer, DB, DZ Kommunalsteuer:"};
  ui::SpeedButton Button5{&HeadingLDDK, "Button5", "?"};
  ui::Label LabelSoll{this, "LabelSoll", "Soll"};
  ui::Label LabelHaben{this, "LabelHaben", "Haben"};
  ui::Label NotesLabelLDDK{this, "NotesLabelLDDK", "Kontierung Konten / Notizen"};
  ui::Panel HeadingLG{this, "HeadingLG", " Buchungsliste Lohn- / Gehaltsabrechnung:"};
  ui::SpeedButton Button3{&HeadingLG, "Button3", "?"};
  ui::Label NotesLabelLG{this, "NotesLabelLG", "Kontierung Konten / Notizen"};
  ui::Panel HeadingBN{this, "HeadingBN", " monatliche Beitragsgrundlagenmeldung - mBGM:"};
  ui::SpeedButton Button4{&HeadingBN, "Button4", "?"};
  ui::Label NotesLabelBN{this, "NotesLabelBN", "Kontierung Konten / Notizen"};

  ui::Edit Edit1{this, "Edit1"};
  ui::Edit Edit2{this, "Edit2"};
  ui::Edit Edit3{this, "Edit3"};
  ui::Edit Edit4{this, "Edit4"};
  ui::Edit Edit5{this, "Edit5"};
  ui::Edit Edit6{this, "Edit6"};
  ui::Edit Edit7{this, "Edit7"};
  ui::Edit Edit8{this, "Edit8"};
  ui::Memo MemoLDDK{this, "MemoLDDK"};
  ui::Edit Edit9{this, "Edit9"};
  ui::Edit Edit10{this, "Edit10"};
  ui::Edit Edit11{this, "Edit11"};
  ui::Edit Edit12{this, "Edit12"};
  ui::Edit Edit13{this, "Edit13"};
  ui::Edit Edit14{this, "Edit14"};
  ui::Edit Edit15{this, "Edit15"};
  ui::Edit Edit16{this, "Edit16"};
  ui::Memo MemoLG{this, "MemoLG"};
  ui::Edit Edit17{this, "Edit17"};
  ui::Edit Edit18{this, "Edit18"};
  ui::Edit Edit19{this, "Edit19"};
  ui::Edit Edit20{this, "Edit20"};
  ui::Edit Edit21{this, "Edit21"};
  ui::Memo MemoBN{this, "MemoBN"};
  ui::Button Button1{this, "Button1", "Speichern"};
  ui::Button Button2{this, "Button2", "Abbrechen"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};

  ui::Panel Panel1{this, "Panel1"};
  ui::Image HelpImage1{&Panel1, "HelpImage1"};
  ui::Label Label98{&Panel1, "Label98", "  X  "};
  ui::Panel Panel2{this, "Panel2"};
  ui::Image HelpImage2{&Panel2, "HelpImage2"};
  ui::Label Label33{&Panel2, "Label33", "  X  "};
  ui::Panel Panel3{this, "Panel3"};
  ui::Image HelpImage3{&Panel3, "HelpImage3"};
  ui::Label Label34{&Panel3, "Label34", "  X  "};

  std::array<ui::Edit*, store::kAccountFieldCount> fields_{};
  // The row captions and the "/" between the columns.
  std::vector<std::unique_ptr<ui::Label>> row_labels_;
};

}  // namespace companions

#endif  // VODRIX_COMPANIONS_GRENDAK_OPT_FORM_H_
