/*
 * Chooses the importer version and writes the connection values for it into the profile, reaching
 * machine values, folders, wizard and message boxes through the host interface.
 * PrepareIntegrationSettings drives the rest in a fixed order: the shared installation settings
 * are copied first, then a native interface is looked for, and only then is the method read,
 * because it may come from either of them. A native connection also gets its class path built and
 * its bootstrap file checked. An empty result ends the command.
 */
#include "exchange/enterprise/dialogs/integration_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/text_trim.h"
#include "core/text_format.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {
namespace {

constexpr std::string_view kVersion6Key = "Software\\Varendel\\6.0\\IAPI";
constexpr std::string_view kVersion5Key = "Software\\Varendel\\5.0\\IAPI";

// The version 5 interface's own jars, in the order its class loader needs them.
constexpr std::array<std::string_view, 6> kVersion5Jars = {"vantryintegration.jar", "vantrycommon.jar",
                                                           "vantryclient.jar",      "vantryschema.jar",
                                                           "jdbc-sqlserver.jar",    "jdbc-oracle.jar"};

// The integer a text starts with; 0 for none (the way the ini values were always read).
int IntegrationIntOf(std::string_view text) {
  // from_chars skips no leading blanks, hence the trim. It stops at the first character that is no
  // digit, so "120s" gives 120; "+5" gives 0, and so does a number too large for int, because
  // value is then left as it was.
  text = TrimView(text);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct NativeInterface {
  std::string method;   // "NATIVE" or empty
  std::string version;  // "6", "5" or empty
};

// Version 6 is asked first, so it wins when both interfaces are installed. A non-empty APIJARS
// value is enough; the folder it names is not looked at here.
NativeInterface DetectNativeInterface(IIntegrationHost& host) {
  if (!host.GetMachineValue(kVersion6Key, "APIJARS").empty()) return {"NATIVE", "6"};
  if (!host.GetMachineValue(kVersion5Key, "APIJARS").empty()) return {"NATIVE", "5"};
  return {};
}

std::string ReadMethod(Profile& profile, std::string_view defaultValue) {
  return profile.GetProfileString(kVantrySection, "ConnectionMethod", defaultValue);
}

}  // namespace

void CopyAllUsersSettings(IIntegrationHost& host) {
  if (MakeUpper(host.GetInstalledIniString("AllUsers", "FALSE")) != "TRUE") return;
  Profile& profile = host.GetProfile();
  ProfileWriteBatch batch(&profile);
  const auto text = [&](std::string_view key, std::string_view defaultValue) {
    profile.WriteProfileString(kVantrySection, key, host.GetInstalledIniString(key, defaultValue));
  };
  const auto integer = [&](std::string_view key, std::string_view defaultValue) {
    profile.WriteProfileInt(kVantrySection, key, IntegrationIntOf(host.GetInstalledIniString(key, defaultValue)));
  };
  // An installation that names no method writes an empty one over the user's own.
  profile.WriteProfileString(kVantrySection, "ConnectionMethod", MakeUpper(host.GetInstalledIniString("ConnectionMethod", "")));
  text("IntegrationBootstrapFile", "");
  text("IntegrationApplicationLocation", "");
  text("IntegrationJRELocation", "");
  text("IntegrationJarFiles", "");
  integer("DisplayLogFile", "");
  text("JavaHTTPPort", "");
  text("JavaPortNumber", "9099");
  text("JavaServerName", "");
  integer("JavaAPIBatchSize", "1024");
  integer("JavaAPIConnectionTimeout", "120");
  integer("JavaAPIMode", "1");
  integer("AutoSyncUserFields", "1");
}

std::string BuildNativeClassPath(std::string_view version, const std::filesystem::path& programFolder,
                                 const std::filesystem::path& jarFolder) {
  std::string path;
  if (version == "5") {
    path = (programFolder / "VantryBridgev5.jar").string() + ";";
    for (std::string_view jar : kVersion5Jars) path += (jarFolder / jar).string() + ";";
    return path;
  }
  path = (programFolder / "VantryBridgev6.jar").string() + ";";
  // Every jar of the folder; sorted, so the path is the same on every run.
  std::vector<std::string> jars;
  std::error_code error;
  // A folder that cannot be read sets the error code instead of throwing; the loop then does not
  // run and the path holds the bridge's jar alone.
  for (std::filesystem::directory_iterator it(jarFolder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& file = it->path();
    if (EqualsNoCase(file.extension().string(), ".jar") && !it->is_directory(error)) jars.push_back(file.string());
  }
  std::sort(jars.begin(), jars.end());
  for (const std::string& jar : jars) path += jar + ";";
  return path;
}

bool CheckNativeBootstrapFile(IIntegrationHost& host) {
  std::error_code error;
  // exists answers false when the lookup itself fails, so an unreachable folder counts as a
  // missing file.
  if (std::filesystem::exists(host.AppDataFolder() / kIntegrationBootstrapFileName, error)) return true;
  host.ShowMessage(Format(LoadResString(kStrVantryConnectionIncomplete), host.ToolMenuName()));
  return false;
}

std::optional<ImporterVersion> PrepareIntegrationSettings(IIntegrationHost& host) {
  Profile& profile = host.GetProfile();
  CopyAllUsersSettings(host);
  const NativeInterface native = DetectNativeInterface(host);
  // The detected interface is only the default here, so a method already stored wins over it.
  if (ReadMethod(profile, native.method).empty()) {
    host.StartConnectionWizard();
    // Read again without a default, so that only a method the wizard stored counts.
    if (ReadMethod(profile, "").empty()) return std::nullopt;
  }
  const std::string method = MakeUpper(ReadMethod(profile, native.method));
  std::string version;
  if (method == "NATIVE") {
    const std::string jarFolder = native.version == "5"   ? host.GetMachineValue(kVersion5Key, "APIJARS")
                                  : native.version == "6" ? host.GetMachineValue(kVersion6Key, "APIJARS")
                                                          : std::string();
    // Reached when the profile says NATIVE but no interface was detected. The command ends even
    // after the wizard has run; what it stored is read the next time.
    if (jarFolder.empty()) {
      host.ShowMessage(LoadResString(kStrVantryNativeMissing));
      host.StartConnectionWizard();
      return std::nullopt;
    }
    {
      // The inner block ends the batch before the bootstrap check, which may open a message box.
      ProfileWriteBatch batch(&profile);
      profile.WriteProfileString(kVantrySection, "IntegrationBootstrapFile", kIntegrationBootstrapFileName);
      profile.WriteProfileString(kVantrySection, "JavaServerName", "");
      // The version is "5" or "6" here, since anything else left jarFolder empty above.
      const std::string_view key = native.version == "5" ? kVersion5Key : kVersion6Key;
      profile.WriteProfileString(kVantrySection, "IntegrationJRELocation", host.GetMachineValue(key, "JVM"));
      profile.WriteProfileString(kVantrySection, "IntegrationJarFiles",
                                 BuildNativeClassPath(native.version, host.ProgramFolder(), jarFolder));
      profile.WriteProfileString(kVantrySection, "IntegrationApplicationLocation", host.AppDataFolder().string());
    }
    if (!CheckNativeBootstrapFile(host)) return std::nullopt;
    version = native.version;
  } else {
    version = profile.GetProfileString(kVantrySection, "WizVantryVersionNum", native.version);
  }
  // Only the first four letters decide for JAVA, so longer names beginning with it pass as well.
  // Any other method ends the command without a message.
  if (method != "NATIVE" && method.substr(0, 4) != "JAVA") return std::nullopt;
  if (version == "4" || version == "5") return ImporterVersion::V4;
  if (version == "6") return ImporterVersion::V6;
  return std::nullopt;
}

}  // namespace quel::enterprise
