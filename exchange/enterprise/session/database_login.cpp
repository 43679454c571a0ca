/*
 * Opens a connection to one bootstrap entry for one user, by a path chosen from the entry's
 * engine. A PostgreSQL server judges the password while the connection is made; a SQLite file is
 * opened first, then the stored hash of the user is checked. SQL errors caught on either path
 * leave as LoginError, so callers can show its text.
 */
#include "exchange/enterprise/session/database_login.h"

#include <string.h>

#include "exchange/enterprise/access/postgres_connection.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/session/password_hash.h"

namespace quel::enterprise {

std::unique_ptr<SqlConnection> LoginToDatabase(const DatabaseEntry& entry, const std::string& user,
                                               const std::string& password, const LoginOptions& options) {
  if (entry.engine == SqlEngine::kPostgreSql) {
    PostgresTarget target{.host = entry.host, .port = entry.port, .database = entry.database, .user = user,
                          .password = password, .sslMode = entry.sslMode};
    try {
      auto connection = std::make_unique<PostgresConnection>(target);
      // The target holds its own copy of the password, so it is wiped on success here and again in
      // the handler below.
      explicit_bzero(target.password.data(), target.password.size());
      return connection;
    } catch (const SqlError& error) {
      explicit_bzero(target.password.data(), target.password.size());
      if (IsAuthenticationFailure(error.what())) throw LoginError(kInvalidLoginText);
      throw LoginError(error.what());
    }
  }
  // Declared outside the try block because the checks below still need it.
  std::unique_ptr<SqliteConnection> connection;
  try {
    connection = std::make_unique<SqliteConnection>(entry.file, SqliteOpenOptions{.cacheKiB = options.cacheKiB});
  } catch (const SqlError& error) {
    throw LoginError(error.what());
  }
  if (!connection->HasTable("DB_USER")) throw LoginError(kInvalidLoginText);
  std::optional<SqlValue> stored;
  try {
    stored = connection->QueryValue("SELECT passwd_hash FROM DB_USER WHERE user_name = $1", {user});
  } catch (const SqlError& error) {
    throw LoginError(error.what());
  }
  // Three refusals share one text: no such user, a NULL hash, a wrong password. The order matters,
  // as each test makes the next dereference valid.
  if (!stored || !*stored || !PasswordMatches(password, **stored)) throw LoginError(kInvalidLoginText);
  return connection;
}

}  // namespace quel::enterprise
