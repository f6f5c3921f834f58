/*
 * Checks the deletion refusals for names in mixed case, umlauts included.
 */
#include "shell/employer/employer_delete.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(EmployerDeleteTest, RefusesDemoAndTheCurrentEmployerInAnyCase) {
  struct Case {
    const char* name;
    const char* current;
    const char* refusal;  // null: may be deleted
  };
  // DEMO2 is allowed because names are compared whole, not by prefix. Demo against current demo
  // shows that the DEMO refusal wins.
  const Case cases[] = {
      {"DEMO", "ACME", kDemoNotDeletableText},
      {"demo", "ACME", kDemoNotDeletableText},
      {"Demo", "demo", kDemoNotDeletableText},
      {"ACME", "ACME", kCurrentNotDeletableText},
      {"acme", "ACME", kCurrentNotDeletableText},
      {"ÖBAU", "öbau", kCurrentNotDeletableText},
      {"ACME", "BETA", nullptr},
      {"DEMO2", "ACME", nullptr},
  };
  for (const Case& c : cases) {
    const auto refusal = EmployerDeletionRefusal(c.name, c.current);
    // value_or lets allowed and refused cases share one comparison.
    EXPECT_EQ(refusal.value_or("allowed"), c.refusal ? c.refusal : "allowed")
        << c.name << " / " << c.current;
  }
}

}  // namespace
}  // namespace shell
