#pragma once
// What vantry-db does, as functions the tests call too: an installation
// folder with its database, loads of XER files, database users.
#include <filesystem>
#include <memory>
#include <string>

#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/load/xer_database_loader.h"

namespace quel::enterprise {

// The database file an installation holds.
inline constexpr const char* kInstalledDatabaseName = "PMDB.sqlite";

// Creates the folder (and its parents) and an empty database in it with
// every enterprise table and its database entry; an existing database keeps
// its content and gains the tables it lacks. The database file.
std::filesystem::path InstallVantry(const std::filesystem::path& folder);

// Opens an enterprise database target: for now a SQLite file, created with
// the enterprise tables when it is missing.
std::unique_ptr<SqlConnection> OpenTargetDatabase(const std::string& target);

// Adds a database user, or gives an existing one a new password; only the
// password's yescrypt hash is kept.
void AddDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password);
// True when the user exists and the password matches its hash.
bool CheckDatabaseUser(SqlConnection& connection, const std::string& user, const std::string& password);

}  // namespace quel::enterprise
