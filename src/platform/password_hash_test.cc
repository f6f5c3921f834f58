#include "platform/password_hash.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PasswordHashTest, HashFitsTheFieldAndVerifies) {
  const auto made = HashPassword("geheim");
  ASSERT_TRUE(made.ok()) << made.message();
  const std::string& hash = *made;
  EXPECT_LE(hash.size(), 50u);
  EXPECT_TRUE(IsPasswordHash(hash));
  EXPECT_TRUE(VerifyPassword(hash, "geheim"));
  EXPECT_FALSE(VerifyPassword(hash, "Geheim"));
  EXPECT_FALSE(VerifyPassword(hash, ""));
  EXPECT_NE(HashPassword("geheim").value(), hash);  // salted
}

TEST(PasswordHashTest, OldClearTextIsComparedAsText) {
  EXPECT_FALSE(IsPasswordHash("qorb"));
  EXPECT_TRUE(VerifyPassword("qorb", "qorb"));
  EXPECT_FALSE(VerifyPassword("qorb", "qorx"));
}

}  // namespace
}  // namespace platform
