/*
 * Carries out main-window commands that show messages, open windows or hand things to the launcher
 * and the clipboard. Each is a free function over the shared Program, which supplies the dialogs,
 * files, launcher, windows and state. Several commands end with a protocol entry, written after
 * the window or dialog they open is done. ExportProtocol instead needs its entry first and stops
 * when that entry fails. PercentEncoded builds the subject and body of the update order mail
 * address.
 */
#include "shell/main_window/main_commands.h"

#include <cctype>

#include "app/protocol_entry.h"
#include "app/web_addresses.h"
#include "payroll/window/pers_form.h"
#include "shell/employer/employer_session.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/videos_form.h"
#include "shell/start/login.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol_actions.h"
#include "store/data_folder/protocol_export.h"
#include "store/data_folder/settings.h"

namespace shell {
namespace {

// Every character but letters, digits and "-._~" as %XX of its UTF-8 bytes.
std::string PercentEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The byte is passed to isalnum as unsigned char, because a negative char value would be out
    // of its allowed range.
    if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      // The high and low nibbles each pick one hex digit: ':' (0x3A) becomes "%3A" and a space
      // (0x20) becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

void OpenEmployeeWindow(Program& program) {
  // Only an exact match with the fallback employer shows the tip; the tests show that "demo" in
  // lower case gets none.
  if (program.state().employer_base_name == store::kFallbackEmployer)
    program.dialogs().Info(kDemoTipText);
  payroll::ShowEmployeeWindow(program);
  ProtocolAction(program, store::kActionOpenEmployeeWindow);
}

void ChangeProgramPassword(Program& program) {
  if (!program.dialogs().Confirm("Wollen Sie Ihr Kennwort wirklich ändern?")) return;
  (void)ChangePassword(program);
  SaveProgramSettings(program);
  ProtocolAction(program, store::kActionChangePassword);
}

// An export whose query cannot be protocolled is not made.
void ExportProtocol(Program& program) {
  // When the entry is written, or skipped but still allowed to go on, the export runs. When it
  // fails, nothing is exported and no folder is created.
  if (!app::ProtocolAction(program, store::kActionQueryProtocol, app::kProtocolNotExportedText)) {
    return;
  }
  program.dialogs().Info(store::kProtocolExportHintText);
  auto exported = store::ExportProtocolCsv(program.fs(), program.clock(), program.launcher(),
                                           program.state().employer_base_name);
  if (!exported) program.dialogs().Error(exported.message());
}

void OpenDataDirectory(Program& program) {
  (void)program.launcher().Open(program.DataDirectoryPath());
}

void ShowEldaHelp(Program& program) {
  program.dialogs().Info(kEldaHelpText);
  program.windows().VideosForm->Show();
}

void ShowVersionInfo(Program& program) {
  program.dialogs().Info("Sie arbeiten mit Version: " + program.state().program_version_text);
}

void ShowFolderInfo(Program& program) {
  // Appending an empty path component adds the trailing separator, so the folder is shown and
  // copied as ".../programm/".
  const std::string folder = (program.ProgramFolder() / "").string();
  CopyToClipboard(program, folder);
  program.dialogs().Info(folder);
}

std::string UpdateOrderMailAddress(const std::string& mail_address) {
  // Only the subject and body are encoded; the address itself is inserted as given.
  return "mailto:" + mail_address + "?subject=" + PercentEncoded("Bestellung UPDATE Vodrix") +
         "&body=" + PercentEncoded("Meine-Adresse:");
}

void OrderUpdateByMail(Program& program) {
  const std::string address = app::MakerMailAddress();
  program.dialogs().Info("Senden Sie bitte eine Mail an " + address +
                         " mit Angabe Ihrer Rechnungs-Adresse ...");
  (void)program.launcher().Open(UpdateOrderMailAddress(address));
}

void CopyToClipboard(Program& program, const std::string& text) {
  // The main window may not exist yet, so its edit field is set only when it does; the clipboard
  // is set in either case.
  if (THauptmenue* main = program.windows().Hauptmenue) main->tempClipBoardEdit.SetText(text);
  program.clipboard().SetText(text);
}

}  // namespace shell
