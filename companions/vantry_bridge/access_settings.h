#pragma once
// The settings the bridge starts its database access from: the connection
// settings' values under "Software\Quellarion Software\<profile>\Varendel"
// (the current user's profile store), the bootstrap file they name, the
// cache bound the heap size gives, and the folder of the access's error and
// output files.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

struct AccessSettings {
  bool keyFound = false;
  std::string applicationLocation;
  std::string jarFiles;
  std::string jreLocation;
  std::string bootstrapFile;
  std::string heapSize;
  std::string stdErrFile;
  std::string stdOutFile;
  std::string connectionTimeout;  // "JavaAPIConnectionTimeout", seconds
};

// The settings key of a profile name; the program's own profile when empty.
std::string AccessSettingsKey(std::string_view profile);
AccessSettings ReadAccessSettings(std::string_view key);

// "dbconfig.xml" in any case: that file in the application location;
// otherwise the location's "VantryIntegration.xml".
std::filesystem::path BootstrapFileOf(const AccessSettings& settings);

// A heap size as the settings write it ("512M", "2g", "65536k", bytes) in
// KiB; 0 when it is empty or no size.
long long CacheKiBOfHeapSize(std::string_view heapSize);

// How long a write waits for another writer of the database: the
// connection time-out's seconds; 900 s when it is empty or no number.
int WriteTimeoutMilliseconds(std::string_view connectionTimeout);

// The user's own "Quellarion/Log Files" folder (made 0700 when missing);
// empty when it cannot be had.
std::filesystem::path AccessLogFolder();

}  // namespace quel
