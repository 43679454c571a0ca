#pragma once
// The bootstrap file of an installation: which enterprise databases it
// offers and where each lives. An XML file of our own form:
//
//   <VantryIntegration version="7.0.1">
//     <database id="1" name="PMDB" engine="sqlite" file="PMDB.sqlite"/>
//     <database id="2" name="Shared" engine="postgresql" host="db1" port="5432" dbname="pmdb"
//               sslmode="verify-full"/>
//   </VantryIntegration>
//
// A relative SQLite file lies beside the bootstrap file. No password is
// ever kept here: users log in with their own. The root's "version" is the
// version of the enterprise interface the installation stands for.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

inline constexpr const char* kBootstrapFileName = "VantryIntegration.xml";

struct DatabaseEntry {
  std::string id;
  std::string name;
  SqlEngine engine = SqlEngine::kSqlite;
  // SQLite: the database file (absolute once read).
  std::filesystem::path file;
  // PostgreSQL: the server (host name or socket folder), port, database.
  std::string host;
  int port = 5432;
  std::string database;
  std::string sslMode;
};

// The file is missing, is not XML or is not a bootstrap file; the text says
// which and why.
class BootstrapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An XML file whose root is not VantryIntegration: the installation offers
// no enterprise interface at all.
class BootstrapRootMissing : public BootstrapError {
 public:
  using BootstrapError::BootstrapError;
};

struct BootstrapContents {
  std::vector<DatabaseEntry> databases;
  // The interface's version; none when the root has no "version".
  std::optional<std::string> version;
};

BootstrapContents ReadBootstrapFile(const std::filesystem::path& file);
// Writes the contents through a temporary file renamed over the old one.
void WriteBootstrapFile(const std::filesystem::path& file, const BootstrapContents& contents);

}  // namespace quel::enterprise
