#include "companions/grendak_opt_form.h"

#include <string>

#include "companions/grendak_pictures.h"
#include "store/data_folder/account_set_files.h"
#include "ui/controls/image_canvas.h"

namespace companions {
namespace {

using store::AccountNote;

constexpr AccountNote kNotes[] = {AccountNote::kMonthlyTax, AccountNote::kBookingList,
                                  AccountNote::kContributions};

constexpr int kClientWidth = 692;
constexpr int kClientHeight = 613;

constexpr ui::Color kClNavy = 0x800000;
constexpr ui::Color kHelpPanelColor = 0xFFD1B9;  // red 185, green 209, blue 255

// Columns of a group.
constexpr int kBarLeft = 24;
constexpr int kBarWidth = 625;
constexpr int kBarHeight = 20;
constexpr int kRowCaptionLeft = 32;
constexpr int kDebitLeft = 190;
constexpr int kSlashLeft = 252;
constexpr int kCreditLeft = 266;
constexpr int kFieldWidth = 56;
constexpr int kFieldHeight = 20;
constexpr int kRowPitch = 22;
constexpr int kNotesLeft = 360;
constexpr int kNotesWidth = kBarLeft + kBarWidth - kNotesLeft;

// A row of the window: its caption and the numbers of its fields in the
// columns "Soll" and "Haben" (0: none).
struct Row {
  const char* caption;
  int debit;
  int credit;
};

constexpr Row kMonthlyTaxRows[] = {
    {"DB:", 1, 2}, {"DZ:", 3, 4}, {"DGA:", 5, 6}, {"Kommunalsteuer:", 7, 8}};
constexpr Row kBookingListRows[] = {
    {"Bruttobezüge:", 9, 0},           {"Sozialversicherung:", 0, 10}, {"Lohnsteuer:", 0, 11},
    {"Spesenersatz:", 12, 0},          {"Vorschuss:", 0, 13},          {"Exekution:", 0, 14},
    {"Einbehaltene Beiträge:", 0, 15}, {"Auszahlung:", 0, 16}};
constexpr Row kContributionRows[] = {{"Dienstnehmeranteil:", 17, 0},
                                     {"Dienstgeberanteil:", 18, 0},
                                     {"MV-Beiträge:", 19, 0},
                                     {"Service-Entgelte:", 20, 0},
                                     {"Verbindlichkeiten SV:", 0, 21}};

ui::Font WithFace(ui::Font font, const char* face) {
  font.name = face;
  return font;
}

}  // namespace

TGrendakOptForm::TGrendakOptForm(ui::Application& app, const Services& services)
    : ui::Form(app, "GrendakOptForm", " Kontierungsvorschlag bearbeiten"), services_(services) {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, kClientWidth, kClientHeight);
  fields_ = {&Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,
             &Edit8,  &Edit9,  &Edit10, &Edit11, &Edit12, &Edit13, &Edit14,
             &Edit15, &Edit16, &Edit17, &Edit18, &Edit19, &Edit20, &Edit21};
  LayOut();
  DrawPictures();

  OnShow([this] { FormActivate(); });
  Button1.OnClick([this] { Button1Click(); });
  Button2.OnClick([this] { Button2Click(); });
  Button5.OnClick([this] { Button5Click(); });
  Button3.OnClick([this] { Button3Click(); });
  Button4.OnClick([this] { Button4Click(); });
  Label98.OnClick([this] { Label35Click(); });
  Label33.OnClick([this] { Label33Click(); });
  Label34.OnClick([this] { Label34Click(); });
}

TGrendakOptForm::~TGrendakOptForm() = default;

void TGrendakOptForm::LayOut() {
  Image3.SetBounds(0, 0, kClientWidth, kClientHeight);
  Image3.SetStretch(true);
  Image1.SetBounds(0, 0, kBannerWidth, kBannerHeight);

  // One group: its heading bar with the "?" button, the line of column
  // captions, the rows and the memo beside them.
  const auto group = [this](ui::Panel& heading, ui::SpeedButton& help, ui::Label& notes,
                            ui::Memo& memo, const Row* rows, int row_count, int top,
                            int memo_height) {
    heading.SetBounds(kBarLeft, top, kBarWidth, kBarHeight);
    heading.SetBevelOuter(ui::Bevel3d::kNone);
    heading.SetAlignment(ui::Alignment::kLeft);
    heading.SetColor(kClNavy);
    heading.SetFont({"Arial", 9, true, false, false, ui::kClWhite});
    help.SetBounds(kBarWidth - 22, 0, 22, kBarHeight);
    // Its own colour: it would take the bar's white.
    help.SetFont({"Arial", 9, true, false, false, ui::kClBlack});
    help.SetHint(kGrendakQuestionHint);
    notes.SetBounds(kNotesLeft, top + 23, kNotesWidth, 16);
    const int rows_top = top + 40;
    memo.SetBounds(kNotesLeft, rows_top, kNotesWidth, memo_height);
    for (int i = 0; i < row_count; ++i) {
      const int y = rows_top + i * kRowPitch;
      const std::string number = std::to_string(row_labels_.size() / 2 + 1);
      auto& caption = *row_labels_.emplace_back(
          std::make_unique<ui::Label>(this, "RowLabel" + number, rows[i].caption));
      caption.SetBounds(kRowCaptionLeft, y + 3, kDebitLeft - kRowCaptionLeft - 4, 16);
      auto& slash =
          *row_labels_.emplace_back(std::make_unique<ui::Label>(this, "Slash" + number, "/"));
      slash.SetBounds(kSlashLeft + 2, y + 2, 10, 16);
      slash.SetFont({"Arial", 9, true});
      if (rows[i].debit > 0) {
        fields_[rows[i].debit - 1]->SetBounds(kDebitLeft, y, kFieldWidth, kFieldHeight);
      }
      if (rows[i].credit > 0) {
        fields_[rows[i].credit - 1]->SetBounds(kCreditLeft, y, kFieldWidth, kFieldHeight);
      }
    }
  };
  group(HeadingLDDK, Button5, NotesLabelLDDK, MemoLDDK, kMonthlyTaxRows, 4, 72, 86);
  LabelSoll.SetBounds(kDebitLeft, 72 + 23, kFieldWidth, 16);
  LabelHaben.SetBounds(kCreditLeft, 72 + 23, kFieldWidth, 16);
  group(HeadingLG, Button3, NotesLabelLG, MemoLG, kBookingListRows, 8, 206, 174);
  group(HeadingBN, Button4, NotesLabelBN, MemoBN, kContributionRows, 5, 428, 74);
  for (ui::Edit* field : fields_) field->SetMaxLength(5);
  MemoBN.SetTabStop(false);

  Button1.SetBounds(458, 550, 92, 26);
  Button2.SetBounds(557, 550, 92, 26);
  StatusBar1.SetBounds(0, kClientHeight - 19, kClientWidth, 19);

  // The three help panels share one place: the one opened last lies on top.
  for (ui::Panel* panel : {&Panel1, &Panel2, &Panel3}) {
    panel->SetColor(kHelpPanelColor);
    panel->SetVisible(false);
    panel->SetPopUp(true);
  }
  for (ui::Image* picture : {&HelpImage1, &HelpImage2, &HelpImage3}) {
    picture->SetBounds(12, 30, kHelpPictureWidth, kHelpPictureHeight);
  }
  for (ui::Label* close : {&Label98, &Label33, &Label34}) {
    close->SetBounds(kBarWidth - 52, 6, 40, 18);
    close->SetTransparent(false);
    close->SetAlignment(ui::Alignment::kCenter);
    close->SetColor(ui::kClWhite);
    close->SetFont({"Verdana", 9, true, false, false, ui::kClRed});
  }
  for (ui::Button* button : {&Button1, &Button2}) button->SetFont({"Arial", 8, true});

  // Whatever was not given a face of its own shows in the window's Arial.
  for (ui::Control* control : controls()) {
    if (control->font().name == ui::Font().name) {
      control->SetFont(WithFace(control->font(), "Arial"));
    }
  }
  SetFont(WithFace(font(), "Arial"));
}

void TGrendakOptForm::DrawPictures() {
  DrawBanner(Image1.NewCanvas(BannerPicture()));
  Image3.NewCanvas(BackgroundPicture(kClientWidth, kClientHeight));
  ui::Image* pictures[] = {&HelpImage1, &HelpImage2, &HelpImage3};
  for (int i = 0; i < 3; ++i) {
    DrawHelpPicture(pictures[i]->NewCanvas(HelpPicture()), kNotes[i]);
  }
}

ui::Memo& TGrendakOptForm::NoteMemo(AccountNote note) {
  switch (note) {
    case AccountNote::kMonthlyTax:
      return MemoLDDK;
    case AccountNote::kBookingList:
      return MemoLG;
    case AccountNote::kContributions:
      break;
  }
  return MemoBN;
}

store::AccountOptionsSet TGrendakOptForm::ShownSet() {
  store::AccountOptionsSet set;
  for (int i = 0; i < store::kAccountFieldCount; ++i) set.accounts[i] = fields_[i]->Text();
  for (AccountNote note : kNotes) {
    set.notes[static_cast<int>(note)] = NoteMemo(note).Lines();
  }
  return set;
}

void TGrendakOptForm::ShowSet(const store::AccountOptionsSet& set) {
  for (int i = 0; i < store::kAccountFieldCount; ++i) fields_[i]->SetText(set.accounts[i]);
  for (AccountNote note : kNotes) {
    NoteMemo(note).SetLines(set.notes[static_cast<int>(note)]);
  }
}

void TGrendakOptForm::FormActivate() {
  // Once: a later activation must not replace what the user has not saved.
  if (loaded_) return;
  loaded_ = true;
  LoadSet();
  // What could not be read keeps what the window shows, and counts as that.
  shown_as_stored_ = ShownSet();
}

void TGrendakOptForm::LoadSet() {
  auto files = store::ReadAccountSetFiles(services_.fs);
  if (!files) {
    services_.dialogs.Error(files.message());
    unread_ = true;
    return;
  }
  for (AccountNote note : kNotes) {
    const store::AccountSetFile& file = (*files)[static_cast<int>(note)];
    if (!file.failure.empty()) {
      services_.dialogs.Error(file.failure);
      unread_ = true;
      continue;
    }
    NoteMemo(note).SetLines(store::AccountNoteLinesOf(file.bytes.value_or("")));
  }
  const store::AccountSetFile& ini = (*files)[store::kAccountSetIniIndex];
  if (!ini.failure.empty()) {
    services_.dialogs.Error(ini.failure);
    unread_ = true;
    return;
  }
  const store::AccountFields accounts = store::AccountFieldsOf(ini.bytes.value_or(""));
  for (int i = 0; i < store::kAccountFieldCount; ++i) fields_[i]->SetText(accounts[i]);
}

void TGrendakOptForm::Button1Click() {
  // What could not be read shows as empty: saved, it would read as the
  // clerk's change, and a stored value against it as another program's.
  if (unread_) {
    services_.dialogs.Error(kGrendakUnreadText);
    return;
  }
  // The window stays open either way; after a refusal with what the user
  // typed, after a save with what is stored, other programs' saves
  // included, so that the next save does not take them back.
  std::string marker_left;
  auto saved =
      store::SaveAccountOptionsChanges(services_.fs, shown_as_stored_, ShownSet(), &marker_left);
  if (!saved) services_.dialogs.Error(saved.message());
  // Told now: the marker refuses the next save as another user's work.
  if (!marker_left.empty()) services_.dialogs.Error(marker_left);
  if (!saved) return;
  shown_as_stored_ = *saved;
  ShowSet(*saved);
}

void TGrendakOptForm::Button2Click() { Close(); }

void TGrendakOptForm::ShowHelpPanel(ui::Panel& panel) {
  panel.SetBounds(24, 72, kBarWidth, 365);
  panel.SetVisible(true);
  panel.BringToFront();
}

void TGrendakOptForm::Button5Click() { ShowHelpPanel(Panel1); }
void TGrendakOptForm::Button3Click() { ShowHelpPanel(Panel2); }
void TGrendakOptForm::Button4Click() { ShowHelpPanel(Panel3); }
void TGrendakOptForm::Label35Click() { Panel1.SetVisible(false); }
void TGrendakOptForm::Label33Click() { Panel2.SetVisible(false); }
void TGrendakOptForm::Label34Click() { Panel3.SetVisible(false); }

}  // namespace companions
