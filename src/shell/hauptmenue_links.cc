/*
 * Builds the maker's web addresses and opens pages, data-folder documents and folders through the
 * program's launcher, discarding the launcher's result each time.
 */
#include "shell/hauptmenue_links.h"

#include <algorithm>

#include "app/web_addresses.h"
#include "shell/program.h"

namespace shell {
namespace {

// Turns backslashes into forward slashes, e.g. "Doku\Handbuch.pdf" becomes "Doku/Handbuch.pdf",
// before the path is joined to the data root.
std::string Slashed(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace

std::string MakerHomePage() { return app::HttpsAddress(app::kMakerHost, "/"); }

std::string MakerPage(const std::string& path) { return MakerHomePage() + path; }

std::string SocialInsuranceMbgmPage() {
  return app::HttpsAddress(app::kSocialInsuranceHost, "/mbgm");
}

void OpenWebPage(Program& program, const std::string& address) {
  (void)program.launcher().Open(address);
}

void OpenDataDocument(Program& program, const std::string& name) {
  const std::string slashed = Slashed(name);
  // When Find locates the name, its result is used; otherwise the slashed name is opened as given.
  const std::string on_disk = program.fs().Find(slashed).value_or(slashed);
  (void)program.launcher().Open((program.fs().Root() / on_disk).string());
}

void OpenManual(Program& program) { OpenDataDocument(program, kManualDocument); }

void OpenFolder(Program& program, const std::string& folder) {
  (void)program.launcher().Open((program.fs().Root() / Slashed(folder)).string());
}

}  // namespace shell
