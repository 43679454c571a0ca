/*
 * Prepares enterprise databases and their users, in a local SQLite file or on a PostgreSQL server.
 * Both ways of getting a database end alike: the schema and the DB_INFO row are made in one
 * transaction, so a failure between them commits neither. The text of the target picks the engine,
 * an address for a server and other text for a file path. A user then becomes a login role on a
 * server, or a row with a password hash in DB_USER.
 */
#include "exchange/enterprise/load/vantry_installation.h"

#include <string.h>

#include <charconv>
#include <fstream>
#include <system_error>

#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/session/password_hash.h"

namespace quel::enterprise {
namespace {

// Gives the database its one entry when it has none yet.
void EnsureDatabaseEntry(SqlConnection& connection, const std::string& name) {
  const auto count = connection.QueryValue("SELECT count(*) FROM DB_INFO");
  // Counts come back as text, hence the comparison with "0". A database that already has an entry
  // keeps its id and name, which makes repeated calls harmless.
  if (count && count->value_or("0") != "0") return;
  connection.Execute("INSERT INTO DB_INFO (db_id, db_name, schema_version) VALUES ($1, $2, $3)",
                     {std::string("1"), name, std::string("1")});
}

// The %-escapes of an address part decoded; `refuse` gives the error of a
// broken one.
template <typename Refuse>
std::string PercentDecoded(std::string_view text, Refuse refuse) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    unsigned value = 0;
    // Two characters must follow the percent sign, and the parse must use up both: "%2F" gives
    // "/", while "%2" fails the length test and "%2x" stops after one digit.
    if (i + 2 >= text.size() ||
        std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr != text.data() + i + 3)
      throw refuse();
    decoded += static_cast<char>(value);
    i += 2;
  }
  return decoded;
}

}  // namespace

// The database is committed before the library files are written. If one of those fails, a second
// run keeps the DB_INFO entry, passes over the files that exist and makes the rest.
std::filesystem::path InstallVantry(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw SqlError("Cannot create the folder " + folder.string() + ": " + error.message());
  const std::filesystem::path database = folder / kInstalledDatabaseName;
  SqliteConnection connection(database, SqliteOpenOptions{.create = true});
  SqlTransaction transaction(connection);
  CreateEnterpriseSchema(connection);
  EnsureDatabaseEntry(connection, database.stem().string());
  transaction.Commit();
  // The library files that tell a connection set-up this folder is an
  // installation: the server side for local use, the client side for remote.
  for (const auto& [sub, name] : {std::pair{"lib", kServerLibraryFile}, std::pair{"clientlib", kClientLibraryFile}}) {
    const std::filesystem::path file = folder / sub / name;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw SqlError("Cannot create the folder " + file.parent_path().string() + ": " + error.message());
    if (std::filesystem::exists(file, error)) continue;
    std::ofstream out(file);
    out << "Varendel database installation " << folder.string() << "\n";
    if (!out) throw SqlError("Cannot write " + file.string());
  }
  return database;
}

std::optional<PostgresTarget> PostgresTargetOf(std::string_view target) {
  constexpr std::string_view kScheme = "postgresql://";
  if (target.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  const auto refuse = [&](const std::string& why) -> SqlError {
    return SqlError("The address " + std::string(target) + " " + why +
                    " (postgresql://<host>:<port>/<database>?user=<name>)");
  };
  std::string_view rest = target.substr(kScheme.size());
  PostgresTarget result;
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) throw refuse("names no database");
  std::string_view server = rest.substr(0, slash);
  rest.remove_prefix(slash + 1);
  // Without a colon the port keeps the default of PostgresTarget.
  if (const std::size_t colon = server.rfind(':'); colon != std::string_view::npos) {
    const std::string_view port = server.substr(colon + 1);
    if (std::from_chars(port.data(), port.data() + port.size(), result.port).ec != std::errc() || result.port <= 0 ||
        result.port > 65535)
      throw refuse("has no port number");
    server = server.substr(0, colon);
  }
  result.host = PercentDecoded(server, [&] { return refuse("holds a broken %-escape"); });
  const std::size_t question = rest.find('?');
  result.database = PercentDecoded(rest.substr(0, question), [&] { return refuse("holds a broken %-escape"); });
  if (result.host.empty() || result.database.empty()) throw refuse("lacks the server or the database");
  // An address without "?" gets an empty query, skips the loop and is refused below for its
  // missing user.
  std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // The rest is cut off before the pair is looked at, so the loop ends even after a closing "&".
    // An empty pair between two "&" has an empty key and is refused; a repeated key takes its last
    // value.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const std::size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    const std::string value = PercentDecoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1),
                                             [&] { return refuse("holds a broken %-escape"); });
    if (key == "user")
      result.user = value;
    else if (key == "sslmode")
      result.sslMode = value;
    else
      // A password in an address would show in command lines and logs.
      throw refuse("has the setting \"" + std::string(key) + "\"; only user and sslmode are taken");
  }
  if (result.user.empty()) throw refuse("names no user");
  return result;
}

std::unique_ptr<SqlConnection> OpenTargetDatabase(const std::string& target, const std::string& password) {
  std::unique_ptr<SqlConnection> connection;
  std::string name;
  // An address with the PostgreSQL scheme but a bad form throws here and does not fall through to
  // become a file name.
  if (std::optional<PostgresTarget> server = PostgresTargetOf(target)) {
    server->password = password;
    name = server->database;
    connection = std::make_unique<PostgresConnection>(*server);
    // A plain memset of a string about to go out of use may be optimised away, which
    // explicit_bzero prevents. The caller's own string is left as it is.
    explicit_bzero(server->password.data(), server->password.size());
  } else {
    const std::filesystem::path file(target);
    name = file.stem().string();
    connection = std::make_unique<SqliteConnection>(file, SqliteOpenOptions{.create = true});
  }
  SqlTransaction transaction(*connection);
  CreateEnterpriseSchema(*connection);
  EnsureDatabaseEntry(*connection, name);
  transaction.Commit();
  return connection;
}

void AddDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password) {
  if (user.empty()) throw SqlError("A database user needs a name");
  if (auto* server = dynamic_cast<PostgresConnection*>(&connection)) {
    server->SetLoginRole(user, password);
    return;
  }
  // Hashing comes before the transaction because it is slow by design and would otherwise hold the
  // transaction open. If it throws, the user's old row is still there.
  const std::string hash = HashPassword(password);
  SqlTransaction transaction(connection);
  // Delete and insert share the transaction, so a new password replaces the old row as one change
  // and the user has one row afterwards.
  connection.Execute("DELETE FROM DB_USER WHERE user_name = $1", {user});
  connection.Execute("INSERT INTO DB_USER (user_name, passwd_hash) VALUES ($1, $2)", {user, hash});
  transaction.Commit();
}

bool CheckDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password) {
  const auto stored = connection.QueryValue("SELECT passwd_hash FROM DB_USER WHERE user_name = $1", {user});
  // An unknown user and a NULL hash both give false before any password is compared.
  return stored && *stored && PasswordMatches(password, **stored);
}

}  // namespace quel::enterprise
