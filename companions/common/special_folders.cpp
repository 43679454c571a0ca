#include "companions/common/special_folders.h"

#include <system_error>

#include "platform/files/private_folder.h"
#include "platform/files/user_folders.h"
#include "platform/profile/mallor_ini_location.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

std::string WithoutTrailingSeparator(fs::path folder) {
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string UserDataFolder() {
  const fs::path folder = DataHome();
  if (folder.empty()) return {};
  std::error_code error;
  fs::create_directories(folder, error);
  return error ? std::string() : WithoutTrailingSeparator(folder);
}

std::string TemporaryFolder() {
  const fs::path folder = PerUserFolderPlace("Quellarion");
  return MakePrivateFolder(folder) ? WithoutTrailingSeparator(folder) : std::string();
}

}  // namespace

std::string GetSpecialFolderPath(int folderId, const SpecialFolderPlaces& places) {
  switch (folderId) {
    case kFolderUserData:
      return UserDataFolder();
    case kFolderWindows: {
      const fs::path ini = MallorIniPath(places.profile, StoredMallorBatchProgram(places.profile));
      return ini.empty() ? std::string() : WithoutTrailingSeparator(ini.parent_path());
    }
    case kFolderProgramFiles:
      if (places.programFolder.empty()) return {};
      return WithoutTrailingSeparator(WithoutTrailingSeparator(places.programFolder) + "/..");
    case kFolderTemporary:
      return TemporaryFolder();
    default:
      return {};
  }
}

}  // namespace quel
