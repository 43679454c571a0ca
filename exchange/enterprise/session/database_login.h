#pragma once
// Logging in to one database of the bootstrap file: a SQLite file checks the
// user against its DB_USER table; a PostgreSQL server checks the user itself
// (the password handed to libpq as a parameter, never in a text).
#include <memory>
#include <stdexcept>
#include <string>

#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/session/bootstrap_file.h"

namespace quel::enterprise {

// The login was refused or the database could not be reached; the text
// says why (never with the password).
class LoginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidLoginText = "Login failed due to invalid user name or password.";

struct LoginOptions {
  // Upper bound of SQLite's page cache in KiB (0: SQLite's default).
  long long cacheKiB = 0;
};

std::unique_ptr<SqlConnection> LoginToDatabase(const DatabaseEntry& entry, const std::string& user,
                                               const std::string& password, const LoginOptions& options = {});

}  // namespace quel::enterprise
