// Slow salted hashing of the program password (PBKDF2-HMAC-SHA256), in a
// form that fits the 50-character password field of the settings record.
#ifndef VODRIX_PLATFORM_PASSWORD_HASH_H_
#define VODRIX_PLATFORM_PASSWORD_HASH_H_

#include <string>

#include "platform/result.h"

namespace platform {

// "pb1:" + 12 characters of salt + 32 characters of hash (48 in all).
// Fails, with no value at all, when the system's random source gives no
// salt or the derivation fails.
Result<std::string> HashPassword(const std::string& password);

// Whether `stored` is a hash made by HashPassword.
bool IsPasswordHash(const std::string& stored);

// Whether `password` matches `stored`; a stored value that is no hash is
// an old clear-text password and is compared as text. A failed derivation
// is no match.
bool VerifyPassword(const std::string& stored, const std::string& password);

}  // namespace platform

#endif  // VODRIX_PLATFORM_PASSWORD_HASH_H_
