#pragma once
// Where the import finds its settings: the program folder's initialisation
// file (working key, data folder name), the Project Server address the
// program stored under the working key ("MSPS" "URL"), and the database
// login kept per server address in the per-user application settings
// ("LoadRisksFromProjectServer"). The password is kept apart from them, in
// its stored form, in a file only the user can read.
#include <filesystem>
#include <string>

namespace quel::sharepoint {

inline constexpr const char* kLoginApplication = "LoadRisksFromProjectServer";

struct LoginSettings {
  std::string user;
  std::string password;  // as typed
  std::string server;
  std::string name;
  bool createLog = true;
  bool showLogin = true;
};

struct SettingsPlaces {
  std::filesystem::path programFolder;
  // The application settings file; empty: the user's default one.
  std::filesystem::path settingsFile;
  // The passwords' file; empty: beside the application settings file.
  std::filesystem::path passwordFile;
};

std::string GetWorkingKey(const std::filesystem::path& programFolder);
std::string GetAppDataFolderName(const std::filesystem::path& programFolder);
// The Project Server address under the working key; empty when not set up.
std::string ReadServerUrl(const std::filesystem::path& programFolder);

class LoginStore {
 public:
  explicit LoginStore(SettingsPlaces places);
  LoginSettings Read(const std::string& serverUrl) const;
  // The five values of a login the user confirmed; the password into its
  // own file. False when a store cannot be written.
  bool Store(const std::string& serverUrl, const LoginSettings& login) const;
  void StoreShowLogin(const std::string& serverUrl, bool show) const;
  const std::filesystem::path& PasswordFile() const { return passwordFile_; }

 private:
  std::filesystem::path settingsFile_;
  std::filesystem::path passwordFile_;
};

}  // namespace quel::sharepoint
