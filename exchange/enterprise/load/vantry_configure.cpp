/*
 * Reads a SQLite database's id and name, puts them at the head of the bootstrap file in the same
 * folder, then points a profile's registry settings at that folder. A version change goes through
 * the same file: its contents are read, one part is altered and the whole is written back.
 */
#include "exchange/enterprise/load/vantry_configure.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "companions/common/registry_access.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/session/bootstrap_file.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {

ConfigureResult ConfigureInstallation(const std::filesystem::path& database, const std::string& profile) {
  std::error_code error;
  // canonical fails for a missing file, so a mistyped path ends here before a connection is
  // opened. It also gives the absolute path that the entries are compared by.
  const std::filesystem::path file = std::filesystem::canonical(database, error);
  if (error) throw std::runtime_error("Cannot find the database " + database.string() + ": " + error.message());
  DatabaseEntry entry;
  entry.engine = SqlEngine::kSqlite;
  entry.file = file;
  {
    SqliteConnection connection(file);
    const auto id = connection.QueryValue("SELECT db_id FROM DB_INFO ORDER BY db_id LIMIT 1");
    const auto name = connection.QueryValue("SELECT db_name FROM DB_INFO ORDER BY db_id LIMIT 1");
    // The outer optional and the value inside it can each be empty. Either way the id falls back
    // to "1", which is also the id EnsureDatabaseEntry gives, and the name to the file's stem.
    entry.id = id && *id ? **id : "1";
    entry.name = name && *name ? **name : file.stem().string();
  }
  ConfigureResult result;
  result.databaseId = entry.id;
  result.bootstrapFile = file.parent_path() / kBootstrapFileName;
  BootstrapContents contents;
  // A file that cannot be parsed throws here, before anything is written over it.
  if (std::filesystem::exists(result.bootstrapFile, error)) contents = ReadBootstrapFile(result.bootstrapFile);
  std::vector<DatabaseEntry>& entries = contents.databases;
  // The same file, or the same id, is this database's entry renewed.
  std::erase_if(entries, [&](const DatabaseEntry& other) {
    return other.id == entry.id || (other.engine == SqlEngine::kSqlite && other.file == entry.file);
  });
  // The renewed entry goes first: with 1 and 2 in the file, renewing 2 leaves 2, 1.
  entries.insert(entries.begin(), entry);
  WriteBootstrapFile(result.bootstrapFile, contents);

  result.settingsKey = "Software\\Quellarion Software\\" +
                       (profile.empty() ? std::string(kDefaultProfileName) : profile) + "\\Varendel";
  const std::pair<const char*, std::string> values[] = {
      {"ConnectionMethod", "Java6"},
      {"WizVantryVersionNum", "6"},
      {"IntegrationApplicationLocation", file.parent_path().string()},
      {"IntegrationBootstrapFile", kBootstrapFileName},
      {"JavaServerName", ""},
  };
  // The bootstrap file is already written at this point, so the settings do not name one that
  // could not be made.
  for (const auto& [name, value] : values)
    if (!SetRegValue(RegistryRoot::CurrentUser, result.settingsKey, name, kRegSz, value))
      throw std::runtime_error("Cannot write the connection setting " + std::string(name) + " under " +
                               result.settingsKey);
  return result;
}

void SetInterfaceVersion(const std::filesystem::path& folder, const std::string& version) {
  const std::filesystem::path file = folder / kBootstrapFileName;
  std::error_code error;
  BootstrapContents contents;
  if (std::filesystem::exists(file, error)) contents = ReadBootstrapFile(file);
  contents.version = version;
  WriteBootstrapFile(file, contents);
}

}  // namespace quel::enterprise
