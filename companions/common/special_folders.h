#pragma once
// Special folders by their numbers, as companions and modules ask for them,
// without a trailing separator. Numbers this system has no folder for give "".
#include <filesystem>
#include <string>

namespace quel {

class Profile;

inline constexpr int kFolderUserData = 26;      // the user's data folder, created when missing
inline constexpr int kFolderWindows = 36;       // where the older planner keeps "mallor.ini"
inline constexpr int kFolderProgramFiles = 38;  // the folder holding the program folder
inline constexpr int kFolderTemporary = 255;    // the per-user temporary folder (mode 0700)

struct SpecialFolderPlaces {
  std::filesystem::path programFolder;
  // The program's profile, for the older planner's settings; may be null.
  const Profile* profile = nullptr;
};

std::string GetSpecialFolderPath(int folderId, const SpecialFolderPlaces& places);

}  // namespace quel
