/*
 * Builds and runs the start wizard window. The constructor lays out the controls and connects
 * their clicks, and each showing resets the program state's wizard_step to 1 and refills the
 * introduction. Clicking a topic stores its step in wizard_step and fills Panel1, which covers the
 * whole form, with that topic's page. The link, the pictures and " Video sehen " later read
 * wizard_step to pick the employee window, the videos window or a training video. ShowStartWizard
 * places the window against the main window and moves it through WizardStops.
 */
#include "shell/start/start_assistent_form.h"

#include "reports/windows/dru_opt_form.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/main_commands.h"
#include "shell/main_window/videos_form.h"
#include "shell/start/program.h"
#include "shell/start/start_assistent_topics.h"
#include "store/data_folder/switch_file.h"

namespace shell {
namespace {

constexpr ui::Color kClNavy = 0x800000;
constexpr ui::Color kSlideColor = 0xB0FFFF;
constexpr char kCreateEmployerVideo[] = "Dienstgeber_anlegen.exe";

}  // namespace

std::string NoStartWizardText(int tax_year) {
  return "StartAssistent " + std::to_string(tax_year) + " nicht mehr anzeigen!";
}

TStartAssistentForm::TStartAssistentForm(Program& program)
    : ui::Form(program.app(), "StartAssistentForm", "Start-Assistent"), program_(program) {
  Layout();
  Wire();
  OnShow([this] { FormShow(); });
}

// Topic labels stack 32 pixels apart from 200, so the sixth sits at 360. Panel1 has the form's
// full bounds and starts hidden, so while a page shows it hides the list.
void TStartAssistentForm::Layout() {
  SetBounds(0, 0, 297, 640);
  SetStayOnTop(true);
  SetBorderStyle(ui::BorderStyle::kToolWindow);
  SetColor(ui::kClWhite);
  Label12.SetBounds(16, 8, 260, 24);
  StartAssistentLabel.SetBounds(16, 40, 265, 150);
  StartAssistentLabel.SetReadOnly(true);
  int top = 200;
  for (ui::Label* topic : {&Label3, &Label4, &Label5, &Label6, &Label10, &Label7}) {
    topic->SetBounds(24, top, 250, 20);
    topic->SetFontColor(kClNavy);
    top += 32;
  }
  Label1.SetBounds(16, 580, 130, 18);
  Label2.SetBounds(200, 580, 70, 18);
  for (ui::Label* grey : {&Label1, &Label2}) grey->SetColor(ui::kClGray);
  Panel1.SetBounds(0, 0, 297, 640);
  Panel1.SetVisible(false);
  SchrittLabel.SetBounds(16, 8, 260, 24);
  Memo1.SetBounds(16, 40, 265, 230);
  Memo1.SetReadOnly(true);
  Memo2.SetBounds(16, 280, 265, 120);
  Memo2.SetReadOnly(true);
  Memo2.SetVisible(false);
  LinkLabel.SetBounds(16, 296, 265, 20);
  Label11.SetBounds(16, 500, 100, 20);
  Label11.SetFontColor(kClNavy);
  Label8.SetBounds(16, 560, 80, 20);
  Label9.SetBounds(200, 560, 80, 20);
  for (ui::Image* picture : {&Image2, &Image3, &Image4, &Image5, &Image6}) {
    picture->SetVisible(false);
  }
  Image2.SetPicture("Bild_Assistent_Dienstnehmer.svg");
  Image3.SetPicture("Bild_Assistent_Abrechnung.svg");
  Image4.SetPicture("Bild_Assistent_Berichte.svg");
  Image5.SetPicture("Bild_Assistent_Berichte.svg");
  Image6.SetPicture("Bild_Assistent_Firma.svg");
}

// Steps follow the visual order, so Label10 is step 5 and Label7 is step 6. The init-captures copy
// the pointer and the step because structured bindings cannot be captured directly before C++20.
void TStartAssistentForm::Wire() {
  const std::pair<ui::Label*, int> topics[] = {{&Label3, 1}, {&Label4, 2},  {&Label5, 3},
                                               {&Label6, 4}, {&Label10, 5}, {&Label7, 6}};
  for (const auto& [label, step] : topics) {
    label->OnClick([this, label = label, step = step] { ShowTopic(*label, step); });
  }
  Label1.OnClick([this] { Label1Click(); });
  Label2.OnClick([this] { Label2Click(); });
  Label8.OnClick([this] { Label8Click(); });
  Label9.OnClick([this] { Label8Click(); });
  LinkLabel.OnClick([this] { LinkLabelClick(); });
  for (ui::Image* picture : {&Image2, &Image3, &Image4, &Image5, &Image6}) {
    // A click on any picture acts like a click on the link.
    picture->OnClick([this] { LinkLabelClick(); });
  }
  Label11.OnClick([this] { Label11Click(); });
}

void TStartAssistentForm::FormShow() {
  program_.state().wizard_step = 1;
  StartAssistentLabel.SetText(WizardIntroduction());
}

void TStartAssistentForm::HideWelcomePanel() {
  if (THauptmenue* main = program_.windows().Hauptmenue) main->StarterPanel.SetVisible(false);
}

void TStartAssistentForm::Label2Click() {
  HideWelcomePanel();
  Close();
}

// The welcome panel is hidden before the question, so it disappears even when the user declines
// and the wizard stays open. The switch is tied to the current tax year. If writing it fails, the
// error is shown and the wizard is not closed.
void TStartAssistentForm::Label1Click() {
  HideWelcomePanel();
  if (!program_.dialogs().Confirm(kWizardQuitQuestion)) return;
  const int year = program_.tax_year().year;
  auto written =
      store::SetSwitch(program_.fs(), store::NoStartWizardSwitch(year), NoStartWizardText(year));
  if (!written) {
    program_.dialogs().Error(written.message());
    return;
  }
  Close();
}

ui::Image* TStartAssistentForm::PictureOf(int step) {
  // The array is indexed by step directly. Slots 0 and 1 are empty, so the overview (step 1) and
  // any step outside 1 to 6 get no picture.
  ui::Image* pictures[] = {nullptr, nullptr, &Image2, &Image3, &Image4, &Image5, &Image6};
  return step >= 1 && step <= 6 ? pictures[step] : nullptr;
}

void TStartAssistentForm::ShowTopic(ui::Label& label, int step) {
  const WizardTopic& topic = WizardTopicOf(step);
  // The grey font marks the topic as visited and is kept after going back.
  label.SetFontColor(ui::kClGray);
  program_.state().wizard_step = step;
  Panel1.SetLeft(0);
  Panel1.SetTop(0);
  SchrittLabel.SetCaption(topic.title);
  Memo1.SetLines(ParagraphLines(topic.paragraphs));
  LinkLabel.SetCaption(topic.link_text);
  // Only the overview shows the extra note and hides " Video sehen ". For other steps both stay as
  // Label8Click left them.
  if (step == 1) {
    Memo2.SetLines(ParagraphLines(WizardOverviewNote()));
    Memo2.SetVisible(true);
    Label11.SetVisible(false);
  }
  Panel1.SetVisible(true);
  if (ui::Image* picture = PictureOf(step)) {
    // Each picture takes its topic's height below the link, for example 150 for step 2 and 110 for
    // step 6.
    picture->SetBounds(16, 328, 265, topic.picture_height);
    picture->SetVisible(true);
  }
}

// Undoes everything ShowTopic can turn on, except the grey colour of visited topic labels.
void TStartAssistentForm::Label8Click() {
  Panel1.SetVisible(false);
  for (ui::Image* picture : {&Image2, &Image3, &Image4, &Image5, &Image6}) {
    picture->SetVisible(false);
  }
  Memo2.SetVisible(false);
  Label11.SetVisible(true);
  reports::TDruOptForm* options = program_.windows().DruOptForm;
  if (options != nullptr && options->visible()) options->Close();
}

void TStartAssistentForm::LinkLabelClick() {
  const int step = program_.state().wizard_step;
  // Steps 2 and 3 open the employee window, and step 6 passes the employer video. Steps 4 and 5
  // reach the videos window through ShowVideo. Step 1 passes null and so does nothing.
  if (step == 2 || step == 3) {
    OpenEmployeeWindow(program_);
    return;
  }
  ShowVideo(step == 6 ? kCreateEmployerVideo : nullptr);
}

void TStartAssistentForm::Label11Click() {
  // The array is indexed by step. Steps 4 and 5 need no file because ShowVideo opens the videos
  // window for them regardless.
  const char* const videos[] = {
      nullptr, nullptr, "NeuenDN-anlegen.exe", "Abrechnung_erstellen_Vodrix.exe",
      nullptr, nullptr, kCreateEmployerVideo};
  const int step = program_.state().wizard_step;
  ShowVideo(step >= 1 && step <= 6 ? videos[step] : nullptr);
}

void TStartAssistentForm::ShowVideo(const char* video) {
  const int step = program_.state().wizard_step;
  if (step == 4 || step == 5) {
    program_.windows().VideosForm->Show();
  } else if (video != nullptr) {
    OpenTrainingVideo(program_, video);
  }
}

void ShowStartWizard(Program& program, bool slide) {
  TStartAssistentForm& wizard = *program.windows().StartAssistentForm;
  const THauptmenue& main = *program.windows().Hauptmenue;
  wizard.SetHeight(640);
  wizard.SetWidth(297);
  // For a main window at left 0 and 1024 wide: centre is 512 - 148 = 364, and right is 1024 - 297
  // - 20 = 707.
  const int centre = main.left() + main.width() / 2 - wizard.width() / 2;
  const int right = main.width() + main.left() - wizard.width() - 20;
  // A main window lower than 620 puts the wizard at -20. Otherwise it is centred vertically; for
  // example, a height of 700 gives 350 - 320 = 30.
  wizard.SetTop(main.height() < 620 ? -20 : main.top() + main.height() / 2 - wizard.height() / 2);
  wizard.SetLeft(centre);
  if (slide) {
    wizard.SetColor(kSlideColor);
    wizard.StartAssistentLabel.SetColor(kSlideColor);
  }
  wizard.Show();
  // The notice comes once the wizard is on screen and before it starts to move.
  if (slide) program.dialogs().Info(kWizardSlideNotice);
  // Only a sliding wizard over a main window wider than 1200 takes the far path via 100. If right
  // lies left of centre, no stops come back and the wizard stays at the centre. Repaint after each
  // move makes every position visible.
  for (const int left : WizardStops(centre, right, slide && main.width() > 1200)) {
    wizard.SetLeft(left);
    wizard.Repaint();
  }
}

}  // namespace shell
