#include "shell/hauptmenue_links.h"

namespace shell {

std::string MakerHomePage() { return std::string("https://") + kMakerWebAddress + "/"; }

std::string MakerPage(const std::string& path) { return MakerHomePage() + path; }

}  // namespace shell
