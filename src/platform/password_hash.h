// Slow salted hashing of the program password (PBKDF2-HMAC-SHA256), in a
// form that fits the 50-character password field of the settings record.
//
// The hash functions come from the system's crypto library, loaded at the
// first use and not with the program: only the password needs it, and
// its loading would delay every start. A library that cannot be loaded
// fails closed: no hash is made and no stored hash matches.
#ifndef VODRIX_PLATFORM_PASSWORD_HASH_H_
#define VODRIX_PLATFORM_PASSWORD_HASH_H_

#include <memory>
#include <string>

#include "platform/result.h"

namespace platform {

// "pb1:" + 12 characters of salt + 32 characters of hash (48 in all).
// Fails, with no value at all, when the system's random source gives no
// salt, the crypto library is missing or the derivation fails.
Result<std::string> HashPassword(const std::string& password);

// Whether `stored` is a hash made by HashPassword.
bool IsPasswordHash(const std::string& stored);

// Whether `password` matches `stored`; a stored value that is no hash is
// an old clear-text password and is compared as text. A failed derivation
// is no match.
bool VerifyPassword(const std::string& stored, const std::string& password);

// Loads the crypto library if that was not done yet (safe from any
// thread); fails, with the German text for the user, when it cannot be
// loaded. A start calls it on the thread that checks the password.
Status PasswordHashingReady();

// The functions above with the crypto library of the given file name,
// loaded once when made (for tests; the functions above use one of these
// for the system's library).
class PasswordHasher {
 public:
  explicit PasswordHasher(const char* library_name);
  ~PasswordHasher();
  PasswordHasher(const PasswordHasher&) = delete;
  PasswordHasher& operator=(const PasswordHasher&) = delete;

  Status ready() const;
  Result<std::string> Hash(const std::string& password) const;
  bool Verify(const std::string& stored, const std::string& password) const;

  struct Library;  // the library's handle and functions

 private:
  std::unique_ptr<Library> library_;  // null when it could not be loaded
  std::string load_failure_;
};

}  // namespace platform

#endif  // VODRIX_PLATFORM_PASSWORD_HASH_H_
