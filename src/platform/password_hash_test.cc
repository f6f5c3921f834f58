#include "platform/password_hash.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <string>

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

// Hashes stored by earlier versions, made with OpenSSL's own PBKDF2,
// still verify: short, empty, umlaut and over-long passwords (a password
// longer than the hash's block is hashed first).
TEST(PasswordHashTest, HashesOfOpenSslsDerivationVerify) {
  const std::string salt = "AbCdEfGhIjKl";
  const std::string passwords[] = {
      "qorb", "", "Grüß Gott", std::string(64, 'x'), std::string(65, 'y'), std::string(150, 'z')};
  for (const std::string& password : passwords) {
    std::array<unsigned char, 24> key{};
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                reinterpret_cast<const unsigned char*>(salt.data()),
                                static_cast<int>(salt.size()), 120000, EVP_sha256(),
                                static_cast<int>(key.size()), key.data()),
              1);
    std::string encoded(33, '\0');
    encoded.resize(
        static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                                 key.data(), static_cast<int>(key.size()))));
    const std::string stored = "pb1:" + salt + encoded;
    ASSERT_TRUE(IsPasswordHash(stored)) << stored;
    EXPECT_TRUE(VerifyPassword(stored, password)) << password;
    EXPECT_FALSE(VerifyPassword(stored, password + "!")) << password;
  }
}

// A crypto library that cannot be loaded, or that lacks a function the
// hashing needs, fails closed: no hash is made, no stored hash matches,
// and the failure says which library it was, in German.
TEST(PasswordHashTest, UnloadableLibraryFailsClosed) {
  const std::string stored = HashPassword("geheim").value();
  for (const char* name : {"libvodrix-kein-crypto.so.0", "libm.so.6"}) {
    const PasswordHasher hasher(name);
    const Status ready = hasher.ready();
    ASSERT_FALSE(ready.ok()) << name;
    EXPECT_NE(ready.message().find(name), std::string::npos) << ready.message();
    EXPECT_NE(ready.message().find("konnte nicht geladen werden"), std::string::npos);
    EXPECT_FALSE(hasher.Verify(stored, "geheim")) << name;
    const auto made = hasher.Hash("geheim");
    EXPECT_FALSE(made.ok()) << name;
    EXPECT_EQ(made.message(), ready.message());
  }
}

TEST(PasswordHashTest, OldClearTextIsComparedAsText) {
  EXPECT_FALSE(IsPasswordHash("qorb"));
  EXPECT_TRUE(VerifyPassword("qorb", "qorb"));
  EXPECT_FALSE(VerifyPassword("qorb", "qorx"));
}

}  // namespace
}  // namespace platform
