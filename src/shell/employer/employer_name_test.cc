/*
 * Checks NewEmployerNameRefusal against a table of names, each paired with the refusal text it
 * must give, or with null when the name must be accepted.
 */
#include "shell/employer/employer_name.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(EmployerNameTest, NewNamesAcceptedOrRefusedWithTheirMessage) {
  struct Case {
    const char* name;
    const char* refusal;  // null: accepted
  };
  // Length counts characters, not bytes: "ÄÖÜäöü" is 6 characters in 12 bytes and passes, while
  // "Firma_012" fails at 9 characters.
  const Case cases[] = {
      {"A", nullptr},
      {"ACME", nullptr},
      {"Firma_01", nullptr},  // exactly 8
      {"Bau-GmbH", nullptr},
      {"Müßig", nullptr},
      {"ÄÖÜäöü", nullptr},
      {"", kEmployerNameMissingText},
      {"Firma_012", kEmployerNameLengthText},  // 9
      {"ABCDEFGHI", kEmployerNameLengthText},
      {"Größenwahn", kEmployerNameLengthText},  // 10 characters, 12 bytes
      {"A.B", kEmployerNameCharactersText},
      {"AB.CDEFGHIJ", kEmployerNameLengthText},  // length wins over the dot
      {"A B", kEmployerNameCharactersText},
      {"..", kEmployerNameCharactersText},
      {"a/b", kEmployerNameCharactersText},
      {"a\\b", kEmployerNameCharactersText},
      {"Café", kEmployerNameCharactersText},  // é is no German letter
      {"x*", kEmployerNameCharactersText},
      {"\xC3", kEmployerNameCharactersText},   // a cut UTF-8 sequence
      {"-rf", kEmployerNameLeadingMinusText},  // read as an option elsewhere
      {"-", kEmployerNameLeadingMinusText},
      {"-a.b", kEmployerNameCharactersText},
      {"A-", nullptr},
  };
  for (const Case& c : cases) {
    const auto refusal = NewEmployerNameRefusal(c.name);
    if (c.refusal == nullptr) {
      // The streamed message runs only when the check fails, that is when a refusal exists, so
      // *refusal is read only then.
      EXPECT_FALSE(refusal.has_value()) << c.name << ": " << *refusal;
    } else {
      // value_or("accepted") turns a wrong acceptance into a plain text mismatch instead of an
      // exception from value().
      EXPECT_EQ(refusal.value_or("accepted"), c.refusal) << c.name;
    }
  }
}

}  // namespace
}  // namespace shell
