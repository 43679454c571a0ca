/*
 * Reads and writes what the import remembers about the server and the database login. The working
 * key from the program folder's ini file forms part of the registry path under which ReadServerUrl
 * looks. LoginStore holds only two paths and opens the files anew on each call, with the server
 * address as the key in both. A password passes through Encrypt and ToHex on its way out and
 * through FromHex and Decrypt on its way back.
 */
#include "modules/sharepoint_risks/login_settings.h"

#include <map>
#include <sstream>

#include "companions/common/application_settings.h"
#include "companions/common/companion_ini.h"
#include "companions/common/registry_access.h"
#include "modules/sharepoint_risks/list_texts.h"
#include "platform/files/atomic_file.h"

namespace quel::sharepoint {
namespace {

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    // A plain char may be negative for bytes above 7F, and the shift would then index outside
    // kDigits.
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string FromHex(std::string_view hex) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Only the lower-case digits that ToHex writes are accepted.
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    // One bad digit empties the whole field rather than giving part of a password.
    if (high < 0 || low < 0) return {};
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

// The passwords' file: one line per server address, both fields in hex so
// that no character of either can break the line.
std::map<std::string, std::string> ReadPasswordLines(const std::filesystem::path& file) {
  std::map<std::string, std::string> lines;
  std::string bytes;
  std::string error;
  // A file that cannot be read counts as one without lines, as before the first login is stored.
  if (!ReadWholeFile(file, bytes, error)) return lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    // Should an address occur twice, the later line wins.
    lines[FromHex(line.substr(0, space))] = FromHex(line.substr(space + 1));
  }
  return lines;
}

std::filesystem::path IniFile(const std::filesystem::path& programFolder) { return programFolder / "Quellarion.ini"; }

}  // namespace

std::string GetWorkingKey(const std::filesystem::path& programFolder) {
  return ReadIni("RegPath", "WorkingKey", IniFile(programFolder), "");
}

std::string GetAppDataFolderName(const std::filesystem::path& programFolder) {
  return ReadIni("ApplicationDataFolder", "FolderName", IniFile(programFolder), "");
}

std::string ReadServerUrl(const std::filesystem::path& programFolder) {
  return GetRegValue(RegistryRoot::CurrentUser, "Software\\Quellarion Software\\" + GetWorkingKey(programFolder) + "\\MSPS",
                     "URL", "");
}

// The password path is built from settingsFile_, which works because the class declares
// settingsFile_ first and members are set in order of declaration.
LoginStore::LoginStore(SettingsPlaces places)
    : settingsFile_(places.settingsFile.empty() ? ApplicationSettings::DefaultFile() : places.settingsFile),
      passwordFile_(places.passwordFile.empty() ? settingsFile_.parent_path() / "SharepointRisks.passwords"
                                                : places.passwordFile) {}

LoginSettings LoginStore::Read(const std::string& serverUrl) const {
  const ApplicationSettings settings(settingsFile_);
  LoginSettings login;
  login.user = settings.GetSetting(kLoginApplication, serverUrl, "DBUser");
  login.server = settings.GetSetting(kLoginApplication, serverUrl, "DBServer");
  login.name = settings.GetSetting(kLoginApplication, serverUrl, "DBName");
  // A value not yet stored counts as "True"; any stored text other than exactly "True" reads as
  // false.
  login.createLog = settings.GetSetting(kLoginApplication, serverUrl, "CreateImportLogFile", "True") == "True";
  login.showLogin = settings.GetSetting(kLoginApplication, serverUrl, "DisplayLogonDlg", "True") == "True";
  const auto passwords = ReadPasswordLines(passwordFile_);
  if (const auto found = passwords.find(serverUrl); found != passwords.end()) login.password = Decrypt(found->second);
  return login;
}

bool LoginStore::Store(const std::string& serverUrl, const LoginSettings& login) const {
  ApplicationSettings settings(settingsFile_);
  bool stored = settings.SaveSetting(kLoginApplication, serverUrl, "DBUser", login.user);
  // The call stands before "&& stored" so that it runs even after an earlier failure. The other
  // way round, one failed value would keep the rest from being written.
  stored = settings.SaveSetting(kLoginApplication, serverUrl, "DBServer", login.server) && stored;
  stored = settings.SaveSetting(kLoginApplication, serverUrl, "DBName", login.name) && stored;
  stored = settings.SaveSetting(kLoginApplication, serverUrl, "CreateImportLogFile", login.createLog ? "True" : "False") &&
           stored;
  // The file is written as a whole, so the lines of the other addresses are read first and carried
  // over.
  auto passwords = ReadPasswordLines(passwordFile_);
  passwords[serverUrl] = Encrypt(login.password);
  std::string text;
  for (const auto& [url, password] : passwords) text += ToHex(url) + " " + ToHex(password) + "\n";
  std::error_code ignored;
  // An error is ignored here because a missing folder makes the write below fail, and that is
  // reported.
  std::filesystem::create_directories(passwordFile_.parent_path(), ignored);
  std::string error;
  return WriteFileAtomically(passwordFile_, text, error, NewFileMode::Private) && stored;
}

// Store leaves this value alone, so whether the dialog is shown changes only through here.
void LoginStore::StoreShowLogin(const std::string& serverUrl, bool show) const {
  ApplicationSettings(settingsFile_).SaveSetting(kLoginApplication, serverUrl, "DisplayLogonDlg", show ? "True" : "False");
}

}  // namespace quel::sharepoint
