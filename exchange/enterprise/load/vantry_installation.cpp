#include "exchange/enterprise/load/vantry_installation.h"

#include <crypt.h>

#include <cstring>
#include <system_error>

#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/sqlite_connection.h"

namespace quel::enterprise {
namespace {

// Gives the database its one entry when it has none yet.
void EnsureDatabaseEntry(SqlConnection& connection, const std::string& name) {
  const auto count = connection.QueryValue("SELECT count(*) FROM DB_INFO");
  if (count && count->value_or("0") != "0") return;
  connection.Execute("INSERT INTO DB_INFO (db_id, db_name, schema_version) VALUES ($1, $2, $3)",
                     {std::string("1"), name, std::string("1")});
}

std::string HashPassword(const std::string& password) {
  // A fresh yescrypt salt from the system's random source.
  char* salt = crypt_gensalt_ra("$y$", 0, nullptr, 0);
  if (salt == nullptr) throw SqlError("Cannot make a password salt: " + std::string(std::strerror(errno)));
  crypt_data data{};
  const char* hash = crypt_r(password.c_str(), salt, &data);
  std::free(salt);
  if (hash == nullptr || hash[0] == '*') throw SqlError("Cannot hash the password");
  std::string result(hash);
  explicit_bzero(&data, sizeof data);
  return result;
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
  if (!stored || !*stored || (*stored)->empty()) return false;
  crypt_data data{};
  const char* hash = crypt_r(password.c_str(), (*stored)->c_str(), &data);
  const bool match = hash != nullptr && hash[0] != '*' && **stored == hash;
  explicit_bzero(&data, sizeof data);
  return match;
}

}  // namespace quel::enterprise
