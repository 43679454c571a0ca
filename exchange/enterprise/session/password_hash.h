#pragma once
// Passwords of the SQLite databases' own users (table DB_USER): only a
// yescrypt hash with a fresh salt is kept, checked through libcrypt.
#include <string>

namespace quel::enterprise {

std::string HashPassword(const std::string& password);
// True when the password gives the stored hash.
bool PasswordMatches(const std::string& password, const std::string& storedHash);

}  // namespace quel::enterprise
