/*
 * Shows the training-videos window: one column of labels, each a link to either a video program in
 * "S-Videos" of the program folder or a shipped document of the data directory. The kLinks table
 * ties each label member, by pointer to member, to its target. The constructor first lays the
 * labels out, then wires each table label's click from that table. Labels outside the table are
 * headings with no click.
 */
#include "shell/main_window/videos_form.h"

#include "shell/main_window/hauptmenue_links.h"
#include "shell/start/program.h"

namespace shell {
namespace {

constexpr ui::Color kClNavy = 0x800000;

// In the table exactly one of video and document is set; a click takes the video when it is set,
// else the document.
struct VideoLink {
  ui::Label TVideosForm::*label;
  const char* video;     // a file of "S-Videos", or null
  const char* document;  // a shipped document of the data directory, or null
};

constexpr VideoLink kLinks[] = {
    {&TVideosForm::Label1, "Dienstgeber_anlegen.exe", nullptr},
    {&TVideosForm::Label2, "NeuenDN-anlegen.exe", nullptr},
    {&TVideosForm::Label3, "Abrechnung_erstellen_Vodrix.exe", nullptr},
    {&TVideosForm::Label4, nullptr, "HTML\\VersichertenMeldungElda.pdf"},
    {&TVideosForm::Label5, "Ueberweisungs-Buchungsliste.exe", nullptr},
    {&TVideosForm::Label6, "mBGM.exe", nullptr},
    {&TVideosForm::Label7, "ELDA-Übermittlung.exe", nullptr},
    {&TVideosForm::Label8, "Bericht_Steuern_DB_DZ.exe", nullptr},
    {&TVideosForm::Label9, "Jahreslohnzettel.exe", nullptr},
    {&TVideosForm::Label10, "Jahreslohnzettel_elektronisch.exe", nullptr},
    {&TVideosForm::Label11, "ELDA-Übermittlung.exe", nullptr},
    {&TVideosForm::Label12, "Kommunalsteuererklaerung.exe", nullptr},
    {&TVideosForm::Label13, nullptr, kManualDocument},
};

}  // namespace

TVideosForm::TVideosForm(Program& program)
    : ui::Form(program.app(), "VideosForm", "Schulungsvideos ansehen"), program_(program) {
  Layout();
  for (const VideoLink& link : kLinks) {
    (this->*link.label).OnClick([this, link] {
      if (link.video != nullptr) {
        OpenTrainingVideo(program_, link.video);
      } else {
        OpenDataDocument(program_, link.document);
      }
    });
  }
}

// One column of headings and links, the sub-links indented.
void TVideosForm::Layout() {
  SetBounds(0, 0, 440, 560);
  SetColor(ui::kClWhite);
  SetPosition(ui::FormPosition::kScreenCenter);
  int top = 16;
  // Places a label at the running top and moves down by step. Indents are 24 for headings, 40 for
  // links and 56 for sub-links. E.g. Label33 sits at 16, Label32 at 48, Label30 at 84 and Label1
  // at 112.
  const auto place = [&top](ui::Label& label, int left, int step) {
    label.SetBounds(left, top, 380, 20);
    top += step;
  };
  place(Label33, 24, 32);
  place(Label32, 24, 36);
  place(Label30, 24, 28);
  for (ui::Label* link : {&Label1, &Label2, &Label3, &Label4}) place(*link, 40, 26);
  // The extra 12 separates the first group; Label31 lands at 228 and the last label, Label13, at
  // 476, inside the 560 height.
  top += 12;
  place(Label31, 24, 28);
  for (ui::Label* link : {&Label5, &Label6}) place(*link, 40, 26);
  place(Label7, 56, 26);
  for (ui::Label* link : {&Label8, &Label9, &Label10}) place(*link, 40, 26);
  place(Label11, 56, 26);
  place(Label12, 40, 38);
  place(Label13, 24, 26);
  // Only the linked labels get the link colour; headings keep the default.
  for (const VideoLink& link : kLinks) (this->*link.label).SetFontColor(kClNavy);
}

// Path is program folder / "S-Videos" / file; the launcher's result is discarded here.
void OpenTrainingVideo(Program& program, const std::string& file) {
  (void)program.launcher().Open((program.ProgramFolder() / "S-Videos" / file).string());
}

}  // namespace shell
