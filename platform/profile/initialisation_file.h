#pragma once
// The program's initialisation file "quellarion.ini": a per-user copy in the
// user's configuration folder, read first, and the installed copy in the
// program folder, read when the user's copy lacks the key. Only the user's
// copy is written (leaving "quellarion.ini.bak" beside it); the installed
// copy is read-only once installed.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

inline constexpr std::string_view kIniFileName = "quellarion.ini";

class InitialisationFile {
 public:
  InitialisationFile(std::filesystem::path userCopy, std::filesystem::path installedCopy);
  // The user's copy in the profile's folder and the copy in the program folder.
  static InitialisationFile ForProgramFolder(const std::filesystem::path& programFolder);

  std::string GetIniString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // False, with the reason in LastError, when the user's copy cannot be written.
  bool WriteIniString(std::string_view section, std::string_view key, std::string_view value);

  const std::filesystem::path& UserCopy() const { return userCopy_; }
  const std::string& LastError() const { return lastError_; }

 private:
  std::filesystem::path userCopy_;
  std::filesystem::path installedCopy_;
  std::string lastError_;
};

// The per-user application data folder: the user's data folder + "/" + the
// initialisation file's ApplicationDataFolder/FolderName (default
// "Quellarion8"); the program folder takes the data folder's place when
// there is none. Not created here. `withSeparator` appends a '/'.
std::string GetAppDataFolder(const InitialisationFile& ini, const std::filesystem::path& programFolder,
                             bool withSeparator);

}  // namespace quel
