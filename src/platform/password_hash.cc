#include "platform/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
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

std::optional<std::string> Derive(const std::string& password, const std::string& salt_text) {
  std::array<unsigned char, kHashBytes> key{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt_text.data()),
                        static_cast<int>(salt_text.size()), kIterations, EVP_sha256(),
                        static_cast<int>(key.size()), key.data()) != 1) {
    return std::nullopt;
  }
  return Base64(key.data(), key.size());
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
