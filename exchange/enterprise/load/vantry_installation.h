#pragma once
// What vantry-db does, as functions the tests call too: an installation
// folder with its database, loads of XER files, database users.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "exchange/enterprise/access/postgres_connection.h"
#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/load/xer_database_loader.h"

namespace quel::enterprise {

// The database file an installation holds.
inline constexpr const char* kInstalledDatabaseName = "PMDB.sqlite";
// The library files of an installation, in its "lib" and "clientlib" folders.
inline constexpr const char* kServerLibraryFile = "VantryServer.info";
inline constexpr const char* kClientLibraryFile = "VantryClient.info";

// Creates the folder (and its parents) and an empty database in it with
// every enterprise table and its database entry, and the two library files;
// an existing database keeps its content and gains the tables it lacks. The
// database file.
std::filesystem::path InstallVantry(const std::filesystem::path& folder);

// A target naming a database on a PostgreSQL server:
//   postgresql://<host>:<port>/<database>?user=<name>[&sslmode=<mode>]
// the host percent-encoded (a socket folder when it starts with '/'), the
// port 5432 when left out. None for any other text, which names a SQLite
// file. Throws SqlError for an address of another form.
std::optional<PostgresTarget> PostgresTargetOf(std::string_view target);

// Opens an enterprise database target with every enterprise table: a SQLite
// file (made when missing), or a PostgreSQL database that the user of the
// address logs in to with `password`.
std::unique_ptr<SqlConnection> OpenTargetDatabase(const std::string& target, const std::string& password = {});

// Adds a database user, or gives an existing one a new password. A SQLite
// database keeps only the password's yescrypt hash; on a PostgreSQL server
// the user is a login role of the server.
void AddDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password);
// True when the user exists and the password matches its hash.
bool CheckDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password);

}  // namespace quel::enterprise
