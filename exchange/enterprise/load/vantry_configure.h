#pragma once
// `vantry-db ... --configure`: makes a SQLite database reachable through the
// bridge. The bootstrap file beside it gains (or renews) the database's
// entry, and the profile's connection settings name that installation.
#include <filesystem>
#include <string>

namespace quel::enterprise {

struct ConfigureResult {
  std::filesystem::path bootstrapFile;
  std::string settingsKey;
  std::string databaseId;
};

// The profile name empty: the program's own profile. Throws on failure
// (BootstrapError, SqlError, std::runtime_error for the settings).
ConfigureResult ConfigureInstallation(const std::filesystem::path& database, const std::string& profile);

// Makes the installation of the folder stand for that version of the
// enterprise interface: its bootstrap file's "version" (the file made when
// missing, its databases kept). Throws BootstrapError.
void SetInterfaceVersion(const std::filesystem::path& folder, const std::string& version);

}  // namespace quel::enterprise
