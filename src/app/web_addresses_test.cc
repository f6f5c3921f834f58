/*
 * Table-driven tests that set a host or mail variable, build the address and compare it with the
 * expected text. They include values that would add a path, scheme, space, leading dash or empty
 * port.
 */
#include "app/web_addresses.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace app {
namespace {

// Sets an environment variable for the test's duration.
class ScopedSetting {
 public:
  // A null value unsets the variable, so the "unset" case sees nothing left from an earlier case;
  // the destructor unsets in every case.
  ScopedSetting(const char* name, const char* value) : name_(name) {
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  }
  ~ScopedSetting() { ::unsetenv(name_); }

 private:
  // Keeps the caller's pointer, so the name must outlive the object; the literals passed here do.
  const char* name_;
};

TEST(WebAddressesTest, HostSettingReplacesTheDefaultOnlyWhenItIsAHost) {
  struct Case {
    const char* value;
    const char* address;
  };
  const Case cases[] = {
      {nullptr, "https://www.elda.at/"},
      {"", "https://www.elda.at/"},
      {"test.elda.example", "https://test.elda.example/"},
      {"localhost:8443", "https://localhost:8443/"},
      {"evil.example/phish?x=", "https://www.elda.at/"},
      {"http://evil.example", "https://www.elda.at/"},
      {"a b", "https://www.elda.at/"},
      {"-x", "https://www.elda.at/"},
      {"host:", "https://www.elda.at/"},
  };
  // Each iteration builds and destroys its own ScopedSetting, so every case starts with only its
  // own value set.
  for (const Case& c : cases) {
    ScopedSetting setting("VODRIX_ELDA_HOST", c.value);
    EXPECT_EQ(HttpsAddress(kEldaHost, "/"), c.address) << (c.value ? c.value : "unset");
  }
}

// "@example.at" fails on the empty local part, "verkauf" on the missing "@", and the query case on
// "?" in the domain.
TEST(WebAddressesTest, MailSettingMustBeOnePlainAddress) {
  struct Case {
    const char* value;
    const char* address;
  };
  const Case cases[] = {
      {nullptr, "office@tarvello.at"},
      {"verkauf@example.at", "verkauf@example.at"},
      {"a@b.at?cc=x@y.at", "office@tarvello.at"},
      {"@example.at", "office@tarvello.at"},
      {"verkauf", "office@tarvello.at"},
  };
  for (const Case& c : cases) {
    ScopedSetting setting("VODRIX_MAKER_MAIL", c.value);
    EXPECT_EQ(MakerMailAddress(), c.address) << (c.value ? c.value : "unset");
  }
}

}  // namespace
}  // namespace app
