// Where the program's web pages and mail go. Only the paths are fixed by
// the program's history; every host and the maker's mail address is a
// setting of the environment with a default, and every page is opened
// over https.
#ifndef VODRIX_APP_WEB_ADDRESSES_H_
#define VODRIX_APP_WEB_ADDRESSES_H_

#include <string>

namespace app {

struct WebHost {
  const char* setting;   // the environment variable
  const char* fallback;  // used when it is unset, empty or no host name
};

// The maker's web address as the program's texts name it.
inline constexpr char kMakerWebAddress[] = "www.tarvello.at";

// The maker's pages, home page and update pages.
inline constexpr WebHost kMakerHost{"VODRIX_MAKER_HOST", "www.tarvello.at"};
// The ELDA portal.
inline constexpr WebHost kEldaHost{"VODRIX_ELDA_HOST", "www.elda.at"};
// The social insurance: its WEBEKU portal and its page on the mBGM.
inline constexpr WebHost kSocialInsuranceHost{"VODRIX_SOCIAL_INSURANCE_HOST",
                                              "www.sozialversicherung.at"};
// The authorities' forms portal.
inline constexpr WebHost kServicePortalHost{"VODRIX_SERVICE_PORTAL_HOST", "www.usp.gv.at"};
// The social-insurance documentation site.
inline constexpr WebHost kSozDokHost{"VODRIX_SOZDOK_HOST", "www.sozdok.at"};
// The finance ministry: its page on the family bonus.
inline constexpr WebHost kFinanceMinistryHost{"VODRIX_FINANCE_MINISTRY_HOST", "www.bmf.gv.at"};
// The tax office's portal FinanzOnline.
inline constexpr WebHost kFinanzOnlineHost{"VODRIX_FINANZONLINE_HOST", "finanzonline.bmf.gv.at"};
// The statistics office: its lookup of municipality codes.
inline constexpr WebHost kStatisticsOfficeHost{"VODRIX_STATISTICS_HOST", "www.statistik.at"};

// The setting's host: its value when it consists of letters, digits, ".",
// "-" and one optional ":port" only, else the fallback (so no setting can
// add a path, a query or another scheme to an address).
std::string HostOf(const WebHost& host);
// "https://" + HostOf(host) + path; the path starts with "/".
std::string HttpsAddress(const WebHost& host, const std::string& path);

// The maker's sales address: VODRIX_MAKER_MAIL when it is one plain
// address (local part, "@", host), else "office@tarvello.at".
std::string MakerMailAddress();

}  // namespace app

#endif  // VODRIX_APP_WEB_ADDRESSES_H_
