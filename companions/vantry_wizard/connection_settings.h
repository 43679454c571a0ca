#pragma once
// The enterprise connection settings: how the program reaches the
// enterprise database. The record lives in the profile section "Varendel"
// of the working key's profile (the one the main program and the bridge
// read); the values a connection method needs are also copied into section
// "Varendel" of the user's copy of "Quellarion.ini". The connection wizard
// holds the record in memory as clsRegistry and writes it at Finish.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {
class Profile;
}

namespace quel::vantrywizard {

// The file names of an installation's integration interface.
inline constexpr std::string_view kIntegrationBootstrapFile = "VantryIntegration.xml";
inline constexpr std::string_view kJobsmithBootstrapFile = "DBConfig.xml";
inline constexpr std::string_view kServerLibrary = "VantryServer.info";
inline constexpr std::string_view kClientLibrary = "VantryClient.info";
inline constexpr std::string_view kSettingsSection = "Varendel";

class clsRegistry {
 public:
  // Reads the twenty values; absent ones, or ones of the wrong type, take
  // their defaults. Integers read back as at least three digits ("060").
  explicit clsRegistry(Profile& profile);

  // Writes the twenty values; integers as integers (0 for a text that is no
  // number). False when the profile could not be written.
  bool WriteRegistryValues();

  std::string g_IntegrationBootStrapFile;
  std::string g_IntegrationApplicationLocation;
  std::string g_IntegrationJRELocation;
  std::string g_IntegrationJarFiles;
  std::string g_DispLogFile;
  std::string g_AutoSyncUserFields;
  std::string g_JavaServerName;
  std::string g_JavaPortNumber;
  std::string g_JavaAPIBatchSize;
  std::string g_JavaAPIMode;
  std::string g_JavaAPIConnectionTimeout;
  std::string g_JavaHTTPPort;
  std::string g_ODBC_SDK;
  std::string g_ODBC_Additional;
  std::string g_ConnectionMethod;
  std::string g_WizVantryVersionNum;
  std::string g_WizJavaAPIConnectionMethod;
  std::string g_WizJavaAPIConnectionMode;
  std::string g_WizAllUsers;
  std::string g_WizRemoteServerName;

 private:
  Profile& profile_;
};

// The class path of the chosen version: the program's own integration
// library in `programFolder`, then the installation's client library
// (remote) or every "*jar" file of its lib folder, joined by ';'.
std::string BuildJarList(const clsRegistry& record, const std::filesystem::path& programFolder,
                         const std::filesystem::path& installation, bool remote);

// Rewrites section "Varendel" of the initialisation file with the keys of
// the chosen connection; false (with the message to show) when it failed,
// and then the profile must not be written either.
bool WriteConnectionProfile(const clsRegistry& record, const std::filesystem::path& iniFile, std::string& message);

// "[RegPath] WorkingKey" of the installed "Quellarion.ini" in `folder`;
// empty when there is none.
std::string GetWorkingKey(const std::filesystem::path& folder);
std::string GetRegPath(const std::filesystem::path& folder);

}  // namespace quel::vantrywizard
