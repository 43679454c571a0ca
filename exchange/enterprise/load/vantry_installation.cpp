#include "exchange/enterprise/load/vantry_installation.h"

#include <system_error>

#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/session/password_hash.h"

namespace quel::enterprise {
namespace {

// Gives the database its one entry when it has none yet.
void EnsureDatabaseEntry(SqlConnection& connection, const std::string& name) {
  const auto count = connection.QueryValue("SELECT count(*) FROM DB_INFO");
  if (count && count->value_or("0") != "0") return;
  connection.Execute("INSERT INTO DB_INFO (db_id, db_name, schema_version) VALUES ($1, $2, $3)",
                     {std::string("1"), name, std::string("1")});
}

}  // namespace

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
  return database;
}

std::unique_ptr<SqlConnection> OpenTargetDatabase(const std::string& target) {
  const std::filesystem::path file(target);
  auto connection = std::make_unique<SqliteConnection>(file, SqliteOpenOptions{.create = true});
  SqlTransaction transaction(*connection);
  CreateEnterpriseSchema(*connection);
  EnsureDatabaseEntry(*connection, file.stem().string());
  transaction.Commit();
  return connection;
}

void AddDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password) {
  if (user.empty()) throw SqlError("A database user needs a name");
  const std::string hash = HashPassword(password);
  SqlTransaction transaction(connection);
  connection.Execute("DELETE FROM DB_USER WHERE user_name = $1", {user});
  connection.Execute("INSERT INTO DB_USER (user_name, passwd_hash) VALUES ($1, $2)", {user, hash});
  transaction.Commit();
}

bool CheckDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password) {
  const auto stored = connection.QueryValue("SELECT passwd_hash FROM DB_USER WHERE user_name = $1", {user});
  return stored && *stored && PasswordMatches(password, **stored);
}

}  // namespace quel::enterprise
