/*
 * Names the two import folders and empties them on request. ImportFoldersIn only builds paths; the
 * disk is touched by CreateWorkingFolders alone.
 */
#include "exchange/enterprise/import/import_folders.h"

#include <system_error>

#include "platform/files/private_folder.h"

namespace quel::enterprise {

ImportFolders ImportFoldersIn(const std::filesystem::path& privateTempFolder) {
  return {privateTempFolder / "Working Files", privateTempFolder / "Log Files"};
}

void CreateWorkingFolders(const ImportFolders& folders) {
  MakePrivateFolder(folders.working.parent_path());
  for (const auto& folder : {folders.working, folders.log}) {
    // Taking an error code keeps a failed removal from throwing, so the other folder still gets
    // its turn.
    std::error_code error;
    // A link in the folder's place is removed, never followed.
    std::filesystem::remove_all(folder, error);
    MakePrivateFolder(folder);
  }
}

}  // namespace quel::enterprise
