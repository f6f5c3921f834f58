#include "shell/hauptmenue_links.h"

#include <algorithm>

#include "shell/program.h"
#include "shell/web_addresses.h"

namespace shell {
namespace {

std::string InDataDirectory(Program& program, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return (program.fs().Root() / name).string();
}

}  // namespace

std::string MakerHomePage() { return HttpsAddress(kMakerHost, "/"); }

std::string MakerPage(const std::string& path) { return MakerHomePage() + path; }

std::string SocialInsuranceMbgmPage() { return HttpsAddress(kSocialInsuranceHost, "/mbgm"); }

void OpenWebPage(Program& program, const std::string& address) {
  (void)program.launcher().Open(address);
}

void OpenDataDocument(Program& program, const std::string& name) {
  (void)program.launcher().Open(InDataDirectory(program, name));
}

void OpenManual(Program& program) { OpenDataDocument(program, kManualDocument); }

void OpenFolder(Program& program, const std::string& folder) {
  (void)program.launcher().Open(InDataDirectory(program, folder));
}

}  // namespace shell
