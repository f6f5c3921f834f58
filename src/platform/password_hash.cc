/*
 * Hashes and checks the program password with PBKDF2-HMAC-SHA256, using functions looked up at run
 * time in a crypto library. A PasswordHasher loads the library and resolves every function in its
 * constructor. Hash and Verify then use only those pointers, and fail closed when loading failed.
 * Hash draws a 9-byte random salt, encodes it as 12 Base64 characters, and derives 24 bytes from
 * the password and that text, stored as 32 Base64 characters after the prefix. The free functions
 * share one hasher for the system's library, made on the first call that needs it.
 */
#include "platform/password_hash.h"

#include <dlfcn.h>

// Only the declarations: the functions are looked up in the library when
// it is loaded. The derivation uses the plain SHA-256 functions, which
// OpenSSL 3 lists as deprecated in favour of its slower general interface.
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

// Each pointer has the type of the declared library function, so calls through it are checked
// against the headers; handle is what the destructor passes to dlclose.
struct PasswordHasher::Library {
  void* handle = nullptr;
  decltype(&::SHA256) sha256 = nullptr;
  decltype(&::SHA256_Init) sha256_init = nullptr;
  decltype(&::SHA256_Update) sha256_update = nullptr;
  decltype(&::SHA256_Final) sha256_final = nullptr;
  decltype(&::OPENSSL_cleanse) cleanse = nullptr;
  decltype(&::CRYPTO_memcmp) memcmp = nullptr;
  decltype(&::RAND_bytes) rand_bytes = nullptr;
  decltype(&::EVP_EncodeBlock) encode_block = nullptr;
};

namespace {

// Marks a stored value as a hash; IsPasswordHash also requires the total length 4 + 12 + 32 = 48.
constexpr std::string_view kPrefix = "pb1:";
// Rounds of the HMAC chain; Verify derives with this same count, so changing it makes every stored
// hash fail to match.
constexpr int kIterations = 120000;
constexpr std::size_t kSaltBytes = 9;   // 12 characters
constexpr std::size_t kHashBytes = 24;  // 32 characters

constexpr char kHashFailedText[] =
    "Das Kennwort konnte nicht sicher verschlüsselt werden: der Zufallsgenerator "
    "oder die Schlüsselableitung des Systems hat versagt. Es wurde nichts gespeichert.";

std::string LoadFailedText(const char* library_name) {
  return std::string("Die Verschlüsselungsbibliothek des Systems (\"") + library_name +
         "\") konnte nicht geladen werden. Ohne sie kann das Kennwort weder geprüft noch "
         "gespeichert werden.";
}

// Casts the dlsym result to the pointer type of `function`; false when the name is absent, which
// stops the constructor's && chain there.
template <typename F>
bool Find(void* handle, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  return function != nullptr;
}

using Lib = PasswordHasher::Library;

// EVP_EncodeBlock writes 4 characters per 3 bytes, padded with '=', and a terminating NUL, hence
// the extra byte that resize drops: 9 salt bytes give (9 + 2) / 3 * 4 = 12 characters, 24 hash
// bytes give 32.
std::string Base64(const Lib& lib, const unsigned char* data, std::size_t n) {
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  const int len =
      lib.encode_block(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(n));
  out.resize(static_cast<std::size_t>(len));
  return out;
}

// The first block of PBKDF2-HMAC-SHA256 (RFC 8018), enough for a key of
// up to 32 bytes. The two HMAC pads are hashed once and their states
// copied at each iteration, which halves the time of OpenSSL's general
// PBKDF2; the login at every start waits for it.
std::array<unsigned char, SHA256_DIGEST_LENGTH> Pbkdf2Sha256Block(const Lib& lib,
                                                                  const std::string& password,
                                                                  const std::string& salt) {
  // A key longer than a SHA-256 block (64 bytes) is replaced by its 32-byte digest; a shorter one
  // is zero-padded, as HMAC requires, and one of exactly 64 bytes is copied as it is.
  std::array<unsigned char, SHA256_CBLOCK> key{};
  if (password.size() > key.size()) {
    lib.sha256(reinterpret_cast<const unsigned char*>(password.data()), password.size(),
               key.data());
  } else {
    std::memcpy(key.data(), password.data(), password.size());
  }
  std::array<unsigned char, SHA256_CBLOCK> pad;
  SHA256_CTX inner;
  SHA256_CTX outer;
  // Hashing the inner (0x36) and outer (0x5c) pads once leaves two states that every HMAC call
  // copies instead of hashing 64 bytes twice.
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = key[i] ^ 0x36;
  lib.sha256_init(&inner);
  lib.sha256_update(&inner, pad.data(), pad.size());
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = key[i] ^ 0x5c;
  lib.sha256_init(&outer);
  lib.sha256_update(&outer, pad.data(), pad.size());
  std::array<unsigned char, SHA256_DIGEST_LENGTH> u;
  // Computes HMAC(key, first || second) into u; second is skipped when m is 0.
  const auto hmac = [&](const unsigned char* first, std::size_t n, const unsigned char* second,
                        std::size_t m) {
    SHA256_CTX ctx = inner;
    lib.sha256_update(&ctx, first, n);
    if (m > 0) lib.sha256_update(&ctx, second, m);
    lib.sha256_final(u.data(), &ctx);
    ctx = outer;
    lib.sha256_update(&ctx, u.data(), u.size());
    lib.sha256_final(u.data(), &ctx);
  };
  constexpr unsigned char kBlockOne[4] = {0, 0, 0, 1};
  // U1 = HMAC(password, salt text || big-endian block index 1); the salt is the Base64 text, not
  // the raw random bytes, so Verify can derive from the text it reads back.
  hmac(reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), kBlockOne, 4);
  std::array<unsigned char, SHA256_DIGEST_LENGTH> sum = u;
  // Each further Ui = HMAC(Ui-1) is XORed into sum, giving U1 ^ U2 ^ ... ^ U120000.
  for (int i = 1; i < kIterations; ++i) {
    hmac(u.data(), u.size(), nullptr, 0);
    for (std::size_t j = 0; j < sum.size(); ++j) sum[j] ^= u[j];
  }
  // OPENSSL_cleanse overwrites the key-derived buffers in a way the compiler does not remove; sum
  // is returned as it is.
  lib.cleanse(key.data(), key.size());
  lib.cleanse(pad.data(), pad.size());
  lib.cleanse(&inner, sizeof inner);
  lib.cleanse(&outer, sizeof outer);
  lib.cleanse(u.data(), u.size());
  return sum;
}

std::optional<std::string> Derive(const Lib& lib, const std::string& password,
                                  const std::string& salt_text) {
  // Only the first 24 of the 32 digest bytes are kept, so the first PBKDF2 block is enough.
  static_assert(kHashBytes <= SHA256_DIGEST_LENGTH);
  const auto block = Pbkdf2Sha256Block(lib, password, salt_text);
  return Base64(lib, block.data(), kHashBytes);
}

// The system's library, loaded by the first caller; never unloaded, as
// another thread may still hash while the program ends.
const PasswordHasher& SystemHasher() {
  // A function-local static is initialised by one thread even when several call at once; the
  // others wait for it.
  static const PasswordHasher* const hasher = new PasswordHasher(VODRIX_CRYPTO_LIBRARY);
  return *hasher;
}

}  // namespace

PasswordHasher::PasswordHasher(const char* library_name) {
  auto lib = std::make_unique<Library>();
  // Every symbol now: a missing one must fail here, not at the first call.
  lib->handle = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
  // Fails on a null handle or at the first name the library lacks, such as with a library that is
  // no crypto library.
  const bool found = lib->handle != nullptr && Find(lib->handle, "SHA256", lib->sha256) &&
                     Find(lib->handle, "SHA256_Init", lib->sha256_init) &&
                     Find(lib->handle, "SHA256_Update", lib->sha256_update) &&
                     Find(lib->handle, "SHA256_Final", lib->sha256_final) &&
                     Find(lib->handle, "OPENSSL_cleanse", lib->cleanse) &&
                     Find(lib->handle, "CRYPTO_memcmp", lib->memcmp) &&
                     Find(lib->handle, "RAND_bytes", lib->rand_bytes) &&
                     Find(lib->handle, "EVP_EncodeBlock", lib->encode_block);
  if (found) {
    library_ = std::move(lib);
    return;
  }
  // On failure the handle is closed and library_ stays null; lib frees the partly filled pointers,
  // and every later call reports load_failure_, which names the library.
  if (lib->handle != nullptr) dlclose(lib->handle);
  load_failure_ = LoadFailedText(library_name);
}

// Only a loaded library has an open handle here; a failed constructor already closed its own.
PasswordHasher::~PasswordHasher() {
  if (library_ != nullptr) dlclose(library_->handle);
}

Status PasswordHasher::ready() const {
  return library_ != nullptr ? Status::Ok() : Status::Error(load_failure_);
}

Result<std::string> PasswordHasher::Hash(const std::string& password) const {
  // Without the library, the load message is returned, so Hash and ready fail with the same text.
  if (library_ == nullptr) return Result<std::string>::Error(load_failure_);
  const Library& lib = *library_;
  std::array<unsigned char, kSaltBytes> salt{};
  // RAND_bytes returns 1 only on success; any other result gives no hash rather than one with a
  // missing salt.
  if (lib.rand_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    return Result<std::string>::Error(kHashFailedText);
  }
  const std::string salt_text = Base64(lib, salt.data(), salt.size());
  const auto hash = Derive(lib, password, salt_text);
  if (!hash) return Result<std::string>::Error(kHashFailedText);
  // 4 + 12 + 32 = 48 characters.
  return std::string(kPrefix) + salt_text + *hash;
}

bool PasswordHasher::Verify(const std::string& stored, const std::string& password) const {
  // A value not in the hash form is compared as clear text, byte for byte, and needs no library.
  if (!IsPasswordHash(stored)) return stored == password;
  if (library_ == nullptr) return false;
  const Library& lib = *library_;
  // The fixed layout checked by IsPasswordHash: 12 salt characters after the prefix, then the 32
  // hash characters.
  const std::string salt_text = stored.substr(kPrefix.size(), 12);
  const std::string expected = stored.substr(kPrefix.size() + 12);
  const auto actual = Derive(lib, password, salt_text);
  // CRYPTO_memcmp takes the same time whichever bytes differ; the size check before it keeps the
  // comparison within both strings.
  return actual && actual->size() == expected.size() &&
         lib.memcmp(actual->data(), expected.data(), actual->size()) == 0;
}

Result<std::string> HashPassword(const std::string& password) {
  return SystemHasher().Hash(password);
}

// Only the length and the prefix are checked, not whether the other characters are Base64.
bool IsPasswordHash(const std::string& stored) {
  return stored.size() == kPrefix.size() + 12 + 32 &&
         stored.compare(0, kPrefix.size(), kPrefix) == 0;
}

bool VerifyPassword(const std::string& stored, const std::string& password) {
  // Clear text needs no library: loading it here would only cost time.
  if (!IsPasswordHash(stored)) return stored == password;
  return SystemHasher().Verify(stored, password);
}

// Calling this forces the library load, so later Hash and Verify calls do not wait for it.
Status PasswordHashingReady() { return SystemHasher().ready(); }

}  // namespace platform
