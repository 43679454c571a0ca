/*
 * Makes and checks password hashes through libcrypt's reentrant calls, wiping the work area after
 * use.
 */
#include "exchange/enterprise/session/password_hash.h"

#include <crypt.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

std::string HashPassword(const std::string& password) {
  // A fresh yescrypt salt from the system's random source.
  char* salt = crypt_gensalt_ra("$y$", 0, nullptr, 0);
  if (salt == nullptr) throw SqlError("Cannot make a password salt: " + std::string(std::strerror(errno)));
  crypt_data data{};
  const char* hash = crypt_r(password.c_str(), salt, &data);
  std::free(salt);
  // libcrypt may report failure by a text beginning with '*' instead of a null pointer, so both
  // are tested.
  if (hash == nullptr || hash[0] == '*') throw SqlError("Cannot hash the password");
  // The hash points into `data`, so it is copied before the wipe.
  std::string result(hash);
  explicit_bzero(&data, sizeof data);
  return result;
}

bool PasswordMatches(const std::string& password, const std::string& storedHash) {
  if (storedHash.empty()) return false;
  crypt_data data{};
  // The stored hash carries its own method and salt, so hashing with it as the setting repeats the
  // original computation; equal texts mean the same password.
  const char* hash = crypt_r(password.c_str(), storedHash.c_str(), &data);
  const bool match = hash != nullptr && hash[0] != '*' && storedHash == hash;
  explicit_bzero(&data, sizeof data);
  return match;
}

}  // namespace quel::enterprise
