/*
 * Builds the maker's and the social insurance's addresses from configured hosts, and opens pages,
 * shipped documents and folders through the program's launcher. Each opener reports whether the
 * launch succeeded. Document and folder names use backslashes between folders, and Slashed turns
 * these into forward slashes before they are joined to the data directory root.
 */
#include "shell/main_window/hauptmenue_links.h"

#include <algorithm>

#include "app/web_addresses.h"
#include "shell/start/program.h"

namespace shell {
namespace {

std::string Slashed(std::string name) {
  // Every backslash becomes '/', so "HTML\mBGM.pdf" becomes "HTML/mBGM.pdf".
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace

std::string MakerHomePage() { return app::HttpsAddress(app::kMakerHost, "/"); }

std::string MakerPage(const std::string& path) { return MakerHomePage() + path; }

std::string SocialInsuranceMbgmPage() {
  return app::HttpsAddress(app::kSocialInsuranceHost, "/mbgm");
}

bool OpenWebPage(Program& program, const std::string& address) {
  return program.launcher().Open(address).ok();
}

bool OpenDataDocument(Program& program, const std::string& name) {
  const std::string slashed = Slashed(name);
  // When fs().Find matches nothing, the slashed name is used as given, and the launch may then
  // fail.
  const std::string on_disk = program.fs().Find(slashed).value_or(slashed);
  return program.launcher().Open((program.fs().Root() / on_disk).string()).ok();
}

// The launch result is dropped, so a failed opening gives the caller nothing to check.
void OpenManual(Program& program) { (void)OpenDataDocument(program, kManualDocument); }

bool OpenFolder(Program& program, const std::string& folder) {
  return program.launcher().Open((program.fs().Root() / Slashed(folder)).string()).ok();
}

}  // namespace shell
