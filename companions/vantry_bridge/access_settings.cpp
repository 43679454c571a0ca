/*
 * Turns the stored connection settings into what the database access needs. ReadAccessSettings
 * collects the values as text, and the other functions derive the bootstrap path, the cache bound
 * and the write wait from that text. Text that is no valid number falls back to 0 for the cache
 * and to a default for the wait, so neither reports an error. The log folder is worked out apart
 * from the settings.
 */
#include "companions/vantry_bridge/access_settings.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "companions/common/registry_access.h"
#include "core/text.h"
#include "platform/files/private_folder.h"
#include "platform/profile/profile.h"

namespace quel {

std::string AccessSettingsKey(std::string_view profile) {
  return "Software\\Quellarion Software\\" + std::string(profile.empty() ? kDefaultProfileName : profile) +
         "\\Varendel";
}

AccessSettings ReadAccessSettings(std::string_view key) {
  AccessSettings settings;
  const RegistryKeyPlace place = PlaceOfRegistryKey(RegistryRoot::CurrentUser, key);
  std::error_code error;
  if (!place.file.empty() && std::filesystem::exists(place.file, error)) {
    const Profile profile(place.file);
    // This tells a missing section apart from one with empty values; the values below are read
    // either way.
    settings.keyFound = profile.SectionExists(place.section);
  }
  auto read = [&](std::string_view name, std::string_view fallback = {}) {
    return GetRegValue(RegistryRoot::CurrentUser, key, name, fallback);
  };
  settings.applicationLocation = read("IntegrationApplicationLocation");
  settings.jarFiles = read("IntegrationJarFiles");
  settings.jreLocation = read("IntegrationJRELocation");
  settings.bootstrapFile = read("IntegrationBootstrapFile");
  // An empty heap size would bound nothing sensible: it counts as the default.
  settings.heapSize = read("JVMHeapSize");
  if (settings.heapSize.empty()) settings.heapSize = "512M";
  settings.stdErrFile = read("JavaAPIStdErrFile");
  settings.stdOutFile = read("JavaAPIStdOutFile");
  settings.connectionTimeout = read("JavaAPIConnectionTimeout");
  return settings;
}

std::filesystem::path BootstrapFileOf(const AccessSettings& settings) {
  const std::filesystem::path location(settings.applicationLocation);
  if (EqualsNoCase(settings.bootstrapFile, "dbconfig.xml")) return location / "dbconfig.xml";
  return location / "VantryIntegration.xml";
}

// "512M" gives 512 * 1024 = 524288 and "2g" gives 2097152. A bare number is bytes, so "65536"
// gives 64 and anything under 1024 rounds down to 0.
long long CacheKiBOfHeapSize(std::string_view heapSize) {
  long long number = 0;
  const char* end = heapSize.data() + heapSize.size();
  const auto [rest, rc] = std::from_chars(heapSize.data(), end, number);
  if (rc != std::errc() || number <= 0) return 0;
  const std::string_view unit(rest, static_cast<std::size_t>(end - rest));
  if (unit.empty()) return number / 1024;
  // Only a single unit letter is accepted: "512MB" gives 0.
  if (unit.size() != 1) return 0;
  switch (std::tolower(static_cast<unsigned char>(unit[0]))) {
    case 'k':
      return number;
    case 'm':
      // The limits here and below keep both products at or under 2^50, well inside a long long; a
      // larger number counts as no size.
      return number > (1LL << 40) ? 0 : number * 1024;
    case 'g':
      return number > (1LL << 30) ? 0 : number * 1024 * 1024;
    default:
      return 0;
  }
}

int WriteTimeoutMilliseconds(std::string_view connectionTimeout) {
  constexpr int kDefaultSeconds = 900;
  int seconds = 0;
  const char* end = connectionTimeout.data() + connectionTimeout.size();
  const auto [rest, rc] = std::from_chars(connectionTimeout.data(), end, seconds);
  // The whole text must be a number that is not negative: "30" gives 30000 ms, while "30s", "-1"
  // or an empty text gives 900000. Zero is kept and means no wait.
  if (rc != std::errc() || rest != end || seconds < 0) seconds = kDefaultSeconds;
  // SQLite counts the wait in milliseconds in an int.
  return seconds > 2000000 ? 2000000000 : seconds * 1000;
}

std::filesystem::path AccessLogFolder() {
  const std::filesystem::path top = PerUserFolderPlace("Quellarion");
  const std::filesystem::path folder = top / "Log Files";
  // A folder another user holds is not used: the files then stay unwritten.
  if (!MakePrivateFolder(top) || !MakePrivateFolder(folder)) return {};
  return folder;
}

}  // namespace quel
