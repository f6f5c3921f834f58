#include "platform/password_hash.h"

// The derivation uses the plain SHA-256 functions, which OpenSSL 3 lists
// as deprecated in favour of its slower general interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform {
namespace {

constexpr std::string_view kPrefix = "pb1:";
constexpr int kIterations = 120000;
constexpr std::size_t kSaltBytes = 9;   // 12 characters
constexpr std::size_t kHashBytes = 24;  // 32 characters

std::string Base64(const unsigned char* data, std::size_t n) {
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  const int len =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(n));
  out.resize(static_cast<std::size_t>(len));
  return out;
}

constexpr char kHashFailedText[] =
    "Das Kennwort konnte nicht sicher verschlüsselt werden: der Zufallsgenerator "
    "oder die Schlüsselableitung des Systems hat versagt. Es wurde nichts gespeichert.";

// The first block of PBKDF2-HMAC-SHA256 (RFC 8018), enough for a key of
// up to 32 bytes. The two HMAC pads are hashed once and their states
// copied at each iteration, which halves the time of OpenSSL's general
// PBKDF2; the login at every start waits for it.
std::array<unsigned char, SHA256_DIGEST_LENGTH> Pbkdf2Sha256Block(const std::string& password,
                                                                  const std::string& salt) {
  std::array<unsigned char, SHA256_CBLOCK> key{};
  if (password.size() > key.size()) {
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key.data());
  } else {
    std::memcpy(key.data(), password.data(), password.size());
  }
  std::array<unsigned char, SHA256_CBLOCK> pad;
  SHA256_CTX inner;
  SHA256_CTX outer;
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&inner);
  SHA256_Update(&inner, pad.data(), pad.size());
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = key[i] ^ 0x5c;
  SHA256_Init(&outer);
  SHA256_Update(&outer, pad.data(), pad.size());
  std::array<unsigned char, SHA256_DIGEST_LENGTH> u;
  const auto hmac = [&](const unsigned char* first, std::size_t n, const unsigned char* second,
                        std::size_t m) {
    SHA256_CTX ctx = inner;
    SHA256_Update(&ctx, first, n);
    if (m > 0) SHA256_Update(&ctx, second, m);
    SHA256_Final(u.data(), &ctx);
    ctx = outer;
    SHA256_Update(&ctx, u.data(), u.size());
    SHA256_Final(u.data(), &ctx);
  };
  constexpr unsigned char kBlockOne[4] = {0, 0, 0, 1};
  hmac(reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), kBlockOne, 4);
  std::array<unsigned char, SHA256_DIGEST_LENGTH> sum = u;
  for (int i = 1; i < kIterations; ++i) {
    hmac(u.data(), u.size(), nullptr, 0);
    for (std::size_t j = 0; j < sum.size(); ++j) sum[j] ^= u[j];
  }
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(pad.data(), pad.size());
  OPENSSL_cleanse(&inner, sizeof inner);
  OPENSSL_cleanse(&outer, sizeof outer);
  OPENSSL_cleanse(u.data(), u.size());
  return sum;
}

std::optional<std::string> Derive(const std::string& password, const std::string& salt_text) {
  static_assert(kHashBytes <= SHA256_DIGEST_LENGTH);
  const auto block = Pbkdf2Sha256Block(password, salt_text);
  return Base64(block.data(), kHashBytes);
}

}  // namespace

Result<std::string> HashPassword(const std::string& password) {
  std::array<unsigned char, kSaltBytes> salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    return Result<std::string>::Error(kHashFailedText);
  }
  const std::string salt_text = Base64(salt.data(), salt.size());
  const auto hash = Derive(password, salt_text);
  if (!hash) return Result<std::string>::Error(kHashFailedText);
  return std::string(kPrefix) + salt_text + *hash;
}

bool IsPasswordHash(const std::string& stored) {
  return stored.size() == kPrefix.size() + 12 + 32 &&
         stored.compare(0, kPrefix.size(), kPrefix) == 0;
}

bool VerifyPassword(const std::string& stored, const std::string& password) {
  if (!IsPasswordHash(stored)) return stored == password;
  const std::string salt_text = stored.substr(kPrefix.size(), 12);
  const std::string expected = stored.substr(kPrefix.size() + 12);
  const auto actual = Derive(password, salt_text);
  return actual && actual->size() == expected.size() &&
         CRYPTO_memcmp(actual->data(), expected.data(), actual->size()) == 0;
}

}  // namespace platform
