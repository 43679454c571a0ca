#pragma once
// How the program reaches the enterprise database, settled before each
// import: the shared settings of an installation for all users, a native
// integration interface found on this computer, or what the connection
// wizard left in the profile. The bridge reads the values written here when
// it starts its database access.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/enterprise/import/bridge_version_check.h"

namespace quel {
class Profile;
}

namespace quel::enterprise {

// What the command needs of the application around it.
class IIntegrationHost {
 public:
  virtual ~IIntegrationHost() = default;
  virtual Profile& GetProfile() = 0;
  // A value of the installed initialisation file only (a user's copy never
  // decides for all users); the default when absent or empty.
  virtual std::string GetInstalledIniString(std::string_view key, std::string_view defaultValue) = 0;
  // A machine-wide value ("Software\Varendel\6.0\IAPI", "APIJARS"); empty when missing.
  virtual std::string GetMachineValue(std::string_view key, std::string_view valueName) = 0;
  virtual std::filesystem::path ProgramFolder() = 0;
  // The per-user application data folder, without a trailing separator.
  virtual std::filesystem::path AppDataFolder() = 0;
  // The initialisation file's "ToolMenuName".
  virtual std::string ToolMenuName() = 0;
  // Starts the connection wizard and returns when it has ended.
  virtual void StartConnectionWizard() = 0;
  // A message box with the OK button.
  virtual void ShowMessage(const std::string& text) = 0;
};

// The fixed name of the integration bootstrap file.
inline constexpr const char* kIntegrationBootstrapFileName = "VantryIntegration.xml";

// "AllUsers" of the installed initialisation file: when it is "TRUE" (any
// case) the installation's connection settings are copied into the profile.
void CopyAllUsersSettings(IIntegrationHost& host);

// The class path the native interface of `version` ("5" or "6") needs:
// the bridge's own jar first, then the interface's jars, each followed by ';'.
std::string BuildNativeClassPath(std::string_view version, const std::filesystem::path& programFolder,
                                 const std::filesystem::path& jarFolder);

// Settles the connection: which importer runs, or none (the command then
// ends; any message has been shown).
std::optional<ImporterVersion> PrepareIntegrationSettings(IIntegrationHost& host);

// The native connection needs the bootstrap file in the data folder; shows
// message 7418 and answers false when it is missing.
bool CheckNativeBootstrapFile(IIntegrationHost& host);

}  // namespace quel::enterprise
