/*
 * Loads the connection record from the profile into strings, writes it back, and copies the values
 * the chosen connection needs into one section of an initialisation file. A single table of names,
 * members and defaults drives the loading, the saving and the look-up of keys, so a new setting
 * starts there. WriteConnectionProfile must succeed before WriteRegistryValues is called, or the
 * file and the profile would disagree. The remaining functions build the class path and read the
 * working key without changing the record.
 */
#include "companions/vantry_wizard/connection_settings.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <variant>
#include <vector>

#include "core/text.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"

namespace quel::vantrywizard {
namespace {

struct RecordValue {
  std::string_view name;
  // A pointer to member lets one loop reach each setting of whichever record it is applied to.
  std::string clsRegistry::*member;
  // True for a value the profile keeps as an integer; the record holds it as text all the same.
  bool integer;
  // Taken as it stands, without padding, when the profile has no value or one of the other type.
  std::string_view fallback;
};

const std::vector<RecordValue>& RecordValues() {
  // The name is the key in the profile and need not match the member: "DisplayLogFile" fills
  // g_DispLogFile and "WizRemoteServer" fills g_WizRemoteServerName.
  static const std::vector<RecordValue> values = {
      {"IntegrationBootStrapFile", &clsRegistry::g_IntegrationBootStrapFile, false, kIntegrationBootstrapFile},
      {"IntegrationApplicationLocation", &clsRegistry::g_IntegrationApplicationLocation, false, ""},
      {"IntegrationJRELocation", &clsRegistry::g_IntegrationJRELocation, false, ""},
      {"IntegrationJarFiles", &clsRegistry::g_IntegrationJarFiles, false, ""},
      {"DisplayLogFile", &clsRegistry::g_DispLogFile, true, "0"},
      {"AutoSyncUserFields", &clsRegistry::g_AutoSyncUserFields, true, "1"},
      {"JavaServerName", &clsRegistry::g_JavaServerName, false, ""},
      {"JavaPortNumber", &clsRegistry::g_JavaPortNumber, false, "9099"},
      {"JavaAPIBatchSize", &clsRegistry::g_JavaAPIBatchSize, true, "1024"},
      {"JavaAPIMode", &clsRegistry::g_JavaAPIMode, true, "1"},
      {"JavaAPIConnectionTimeout", &clsRegistry::g_JavaAPIConnectionTimeout, true, "900"},
      {"JavaHTTPPort", &clsRegistry::g_JavaHTTPPort, false, ""},
      {"ODBC_SDK", &clsRegistry::g_ODBC_SDK, false, "VarendelSDK"},
      {"ODBC_Additional", &clsRegistry::g_ODBC_Additional, false, "Quellarion_PE"},
      {"ConnectionMethod", &clsRegistry::g_ConnectionMethod, false, "Java4"},
      {"WizVantryVersionNum", &clsRegistry::g_WizVantryVersionNum, false, ""},
      {"WizJavaAPIConnectionMethod", &clsRegistry::g_WizJavaAPIConnectionMethod, false, "0"},
      {"WizJavaAPIConnectionMode", &clsRegistry::g_WizJavaAPIConnectionMode, false, ""},
      {"WizAllUsers", &clsRegistry::g_WizAllUsers, false, "FALSE"},
      {"WizRemoteServer", &clsRegistry::g_WizRemoteServerName, false, ""},
  };
  return values;
}

// The name must be in the table, since the search result is dereferenced directly. A key added to
// one of the lists below therefore needs a row above.
const RecordValue& ValueNamed(std::string_view name) {
  const auto& values = RecordValues();
  return *std::find_if(values.begin(), values.end(), [&](const RecordValue& value) { return value.name == name; });
}

// The whole text must be the number: "060" gives 60, while "12a", an empty text and a number
// beyond int give none. from_chars skips no blanks, so the callers trim first.
std::optional<int> WholeNumberOf(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The keys each connection writes into the initialisation file, in order.
using IniKeys = std::vector<std::string_view>;
// In this and the other lists "AllUsers" is the one key without a row of that name in the table;
// WriteConnectionProfile fills it from g_WizAllUsers.
const IniKeys kOdbcKeys = {"AllUsers", "ConnectionMethod", "ODBC_SDK", "ODBC_Additional", "JavaAPIBatchSize",
                           "JavaAPIConnectionTimeout"};
const IniKeys kApiLocalKeys = {"AllUsers", "ConnectionMethod", "IntegrationBootStrapFile",
                               "IntegrationApplicationLocation", "IntegrationJarFiles", "IntegrationJRELocation",
                               "JavaAPIConnectionTimeout", "JavaServerName", "AutoSyncUserFields", "JavaAPIBatchSize"};
// The local keys plus JavaHTTPPort, JavaAPIMode and JavaPortNumber.
const IniKeys kApiRemoteKeys = {"AllUsers", "ConnectionMethod", "IntegrationBootStrapFile",
                                "IntegrationApplicationLocation", "IntegrationJarFiles", "IntegrationJRELocation",
                                "JavaAPIBatchSize", "JavaAPIConnectionTimeout", "JavaHTTPPort", "JavaAPIMode",
                                "JavaPortNumber", "JavaServerName", "AutoSyncUserFields"};
const IniKeys kDptaKeys = {"AllUsers", "ConnectionMethod", "IntegrationBootStrapFile",
                           "IntegrationApplicationLocation", "IntegrationJarFiles", "IntegrationJRELocation",
                           "JavaAPIBatchSize", "JavaAPIConnectionTimeout"};
const IniKeys kNativeKeys = {"AllUsers", "ConnectionMethod", "JavaAPIBatchSize", "JavaAPIConnectionTimeout"};
// The same keys as kDptaKeys, with the last two in the other order.
const IniKeys kJobsmithKeys = {"AllUsers", "ConnectionMethod", "IntegrationBootStrapFile",
                               "IntegrationApplicationLocation", "IntegrationJarFiles", "IntegrationJRELocation",
                               "JavaAPIConnectionTimeout", "JavaAPIBatchSize"};

// Whether a line of the file is a section header, and of which section.
std::optional<std::string> SectionHeaderOf(std::string_view line) {
  // The bracket must be the very first character, so an indented header counts as an ordinary
  // line. Text after the closing bracket is ignored.
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(1, close - 1));
}

// The section removed from the file's text and written again at its end
// with the keys, one line each.
std::string WithSectionReplaced(std::string_view text, std::string_view section,
                                const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string result;
  bool inside = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The line keeps its own line break, so the lines of other sections are copied unchanged; a
    // last line without a break ends with the text.
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(at, end - at);
    std::string_view bare = line;
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
    if (const std::optional<std::string> header = SectionHeaderOf(bare)) inside = EqualsNoCase(*header, section);
    // Each header decides anew, so a section that stands twice is dropped both times, along with
    // its comments and any keys not in the list. Lines before the first header are kept.
    if (!inside) result.append(line);
    at = end;
  }
  // Without this the new header would be joined to an unfinished last line, as in "a=1[Varendel]",
  // and would not be read as a header.
  if (!result.empty() && result.back() != '\n') result += "\r\n";
  result += "[" + std::string(section) + "]\r\n";
  for (const auto& [key, value] : keys) result += key + "=" + value + "\r\n";
  return result;
}

}  // namespace

clsRegistry::clsRegistry(Profile& profile) : profile_(profile) {
  for (const RecordValue& value : RecordValues()) {
    std::string text(value.fallback);
    if (const std::optional<ProfileValue> stored = profile_.GetProfileValue(kSettingsSection, value.name)) {
      // The stored type must match the table's, or the default stays. A stored 1 reads as "001"
      // while the default reads "1", so compare such values as numbers, not as texts.
      if (value.integer && std::holds_alternative<int>(*stored))
        text = Format("%03d", std::get<int>(*stored));
      else if (!value.integer && std::holds_alternative<std::string>(*stored))
        text = std::get<std::string>(*stored);
    }
    this->*value.member = std::move(text);
  }
}

bool clsRegistry::WriteRegistryValues() {
  // The batch spans all the writes below, and its End gives the one result for them.
  ProfileWriteBatch batch(&profile_);
  for (const RecordValue& value : RecordValues()) {
    const std::string& text = this->*value.member;
    // The padding is lost again here: "060" is written as 60.
    if (value.integer)
      profile_.WriteProfileInt(kSettingsSection, value.name, WholeNumberOf(Trim(text)).value_or(0));
    else
      profile_.WriteProfileString(kSettingsSection, value.name, text);
  }
  return batch.End();
}

std::string BuildJarList(const clsRegistry& record, const std::filesystem::path& programFolder,
                         const std::filesystem::path& installation, bool remote) {
  std::string list;
  const std::string& version = record.g_WizVantryVersionNum;
  // For any other version the list starts without the program's own library and without a stray
  // separator.
  if (version == "3" || version == "4" || version == "5" || version == "6")
    list = (programFolder / ("vantryIntegrationV" + version + ".jar")).string() + ";";
  if (remote) return list + (installation / "clientlib" / kClientLibrary).string();
  std::vector<std::string> names;
  std::error_code error;
  // With the error code a missing lib folder gives an empty range instead of an exception; the
  // list is then just the program's library, if there is one.
  for (const auto& entry : std::filesystem::directory_iterator(installation / "lib", error)) {
    const std::string name = entry.path().filename().string();
    // The test is case-sensitive: "X.JAR" is not taken.
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "jar") == 0) names.push_back(name);
  }
  // The order of a directory listing is unspecified; sorting gives the same class path on each
  // run.
  std::sort(names.begin(), names.end());
  // No separator goes before the first name, because the program's library already ends with one:
  // "V6.jar;" is followed by "a.jar;b.jar".
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : ";") + (installation / "lib" / names[i]).string();
  return list;
}

bool WriteConnectionProfile(const clsRegistry& record, const std::filesystem::path& iniFile, std::string& message) {
  const IniKeys* keys = nullptr;
  // The bootstrap file's name decides first; the method number and the mode count only for the
  // standard integration file.
  if (record.g_IntegrationBootStrapFile != kIntegrationBootstrapFile) {
    if (record.g_IntegrationBootStrapFile == kJobsmithBootstrapFile) keys = &kJobsmithKeys;
  } else {
    // An empty or non-numeric method is an error, unlike a number that no branch below knows.
    const std::optional<int> method = WholeNumberOf(Trim(record.g_WizJavaAPIConnectionMethod));
    if (!method) {
      message = "Fail to save registry contents into 'Quellarion.ini' file";
      return false;
    }
    if (*method == 0) keys = &kOdbcKeys;
    else if (*method == 1 && record.g_WizJavaAPIConnectionMode == "LocalAPI") keys = &kApiLocalKeys;
    else if (*method == 1 && record.g_WizJavaAPIConnectionMode == "RemoteAPI") keys = &kApiRemoteKeys;
    else if (*method == 2) keys = &kDptaKeys;
    else if (*method == 3) keys = &kNativeKeys;
  }
  // No list was chosen, for example for method 1 with neither mode or for a method above 3. That
  // counts as success and leaves the file untouched.
  if (keys == nullptr) return true;
  std::vector<std::pair<std::string, std::string>> lines;
  for (std::string_view key : *keys)
    lines.emplace_back(std::string(key), key == "AllUsers" ? record.g_WizAllUsers : record.*ValueNamed(key).member);
  std::string text;
  std::string error;
  std::error_code exists;
  // A file that exists but can't be read must stop the save: going on with an empty text would
  // wipe its other sections. A missing file just leaves the text empty, and a new one is written.
  if (std::filesystem::exists(iniFile, exists) && !ReadWholeFile(iniFile, text, error)) {
    message = "Fail to save registry contents into 'Quellarion.ini' file";
    return false;
  }
  std::filesystem::create_directories(iniFile.parent_path(), exists);
  if (!text.empty()) {
    std::filesystem::path backup = iniFile;
    backup += ".bak";
    // Keeps the text as it was before this save, replacing the previous backup. The result is not
    // checked, so a failed backup does not stop the save.
    WriteFileAtomically(backup, text, error);
  }
  if (!WriteFileAtomically(iniFile, WithSectionReplaced(text, kSettingsSection, lines), error)) {
    message = "Fail to save registry contents into 'Quellarion.ini' file";
    return false;
  }
  return true;
}

std::string GetWorkingKey(const std::filesystem::path& folder) {
  return ReadIniValue(true, (folder / "quellarion.ini").string(), "RegPath", "WorkingKey", "");
}

std::string GetRegPath(const std::filesystem::path& folder) {
  const std::string key = GetWorkingKey(folder);
  // Without a working key the path is empty too, not a bare prefix that would name the parent of
  // all the keys.
  return key.empty() ? std::string() : "SOFTWARE\\Quellarion Software\\" + key;
}

}  // namespace quel::vantrywizard
