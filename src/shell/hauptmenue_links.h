// The maker's addresses and the pages and documents the main window opens
// on the web. Only the paths are fixed by the program's history; the host
// and the mail address are ours.
#ifndef VODRIX_SHELL_HAUPTMENUE_LINKS_H_
#define VODRIX_SHELL_HAUPTMENUE_LINKS_H_

#include <string>

namespace shell {

inline constexpr char kMakerWebAddress[] = "www.tarvello.at";
inline constexpr char kMakerMailAddress[] = "office@tarvello.at";
// The social insurance's page on the monthly contribution-basis report.
inline constexpr char kSocialInsuranceMbgmPage[] = "https://www.sozialversicherung.at/mbgm";

// The maker's home page, and a page or document below it.
std::string MakerHomePage();
std::string MakerPage(const std::string& path);

}  // namespace shell

#endif  // VODRIX_SHELL_HAUPTMENUE_LINKS_H_
