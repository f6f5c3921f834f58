// The maker's addresses, and opening the pages and shipped documents that
// the main window and its windows offer. Only the paths are fixed by the
// program's history; the hosts are settings (shell/web_addresses.h). A
// target the desktop cannot open gives no message of the program's own.
#ifndef VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_LINKS_H_
#define VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_LINKS_H_

#include <string>

namespace shell {

class Program;

inline constexpr char kManualDocument[] = "Vodrix_Handbuch.pdf";

// The maker's home page, and a page or document below it.
std::string MakerHomePage();
std::string MakerPage(const std::string& path);
// The social insurance's page on the monthly contribution-basis report.
std::string SocialInsuranceMbgmPage();

// Each opener below is true when the desktop opened the target; the
// program's launcher shows a failure.

// Opens a web address with the desktop's browser.
bool OpenWebPage(Program& program, const std::string& address);
// Opens a document shipped in the data directory ("HTML\mBGM.pdf": "\"
// separates folders) with its default program; the name is matched
// without regard to case.
bool OpenDataDocument(Program& program, const std::string& name);
// Opens kManualDocument.
void OpenManual(Program& program);
// Opens a folder of the data directory, or an absolute one, in the file
// manager.
bool OpenFolder(Program& program, const std::string& folder);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_HAUPTMENUE_LINKS_H_
