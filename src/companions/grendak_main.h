// The account-options program: one window that keeps the accounts of
// the booking proposals. The payroll program starts it with the
// employer's base name, which it does not use.
#ifndef VODRIX_COMPANIONS_GRENDAK_MAIN_H_
#define VODRIX_COMPANIONS_GRENDAK_MAIN_H_

#include <string>
#include <vector>

#include "companions/companion_services.h"

namespace companions {

inline constexpr char kGrendakTitle[] = "Kontierung";

// Shows the window and runs until it closes; returns the exit code 0.
int GrendakMain(const Services& services, const std::vector<std::string>& args);

}  // namespace companions

#endif  // VODRIX_COMPANIONS_GRENDAK_MAIN_H_
