/*
 * Looks settings up in the user's copy and then in the installed one, and writes to the user's
 * copy alone. The name of the application data folder comes through the same lookup. Both copies
 * are read from disk at the time of the call, so no cached text has to be refreshed after a write.
 */
#include "platform/profile/initialisation_file.h"

#include <system_error>

#include "platform/files/atomic_file.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"
#include "platform/files/user_folders.h"

namespace quel {

namespace fs = std::filesystem;

InitialisationFile::InitialisationFile(fs::path userCopy, fs::path installedCopy)
    : userCopy_(std::move(userCopy)), installedCopy_(std::move(installedCopy)) {}

InitialisationFile InitialisationFile::ForProgramFolder(const fs::path& programFolder) {
  return InitialisationFile(ConfigHome() / kDefaultProfileCompany / kIniFileName, programFolder / kIniFileName);
}

std::string InitialisationFile::GetIniString(std::string_view section, std::string_view key,
                                             std::string_view defaultValue) const {
  for (const fs::path& file : {userCopy_, installedCopy_}) {
    std::string text, error;
    // A copy that cannot be read counts as one without the key. An empty value in the user's copy
    // likewise lets the installed copy answer.
    if (!ReadWholeFile(file, text, error)) continue;
    if (std::optional<std::string> value = FindIniLineValue(text, section, key)) return *value;
  }
  return std::string(defaultValue);
}

bool InitialisationFile::WriteIniString(std::string_view section, std::string_view key, std::string_view value) {
  std::error_code error;
  // The folder may be missing before the first write; one that exists already is not an error.
  fs::create_directories(userCopy_.parent_path(), error);
  if (error) {
    lastError_ = userCopy_.parent_path().string() + ": " + error.message();
    return false;
  }
  return WriteIniValue(true, userCopy_.string(), section, key, value, true, &lastError_);
}

std::string GetAppDataFolder(const InitialisationFile& ini, const fs::path& programFolder, bool withSeparator) {
  const std::string name = ini.GetIniString("ApplicationDataFolder", "FolderName", "Quellarion8");
  const fs::path dataHome = DataHome();
  std::string folder = ((dataHome.empty() ? programFolder : dataHome) / name).string();
  if (withSeparator) folder += '/';
  return folder;
}

}  // namespace quel
