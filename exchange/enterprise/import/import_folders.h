#pragma once
// The folders every enterprise import starts with empty: the working folder
// for the bridge's answer files and the log folder for the warnings file and
// the bridge's log. Both lie in the program's private temporary folder, so
// emptying them touches nothing of other programs or users.
#include <filesystem>

namespace quel::enterprise {

struct ImportFolders {
  std::filesystem::path working;
  std::filesystem::path log;
};

ImportFolders ImportFoldersIn(const std::filesystem::path& privateTempFolder);

// Deletes both folders with everything in them and makes them again (mode
// 0700). Failures are not reported: the steps that need the folders fail
// with their own messages.
void CreateWorkingFolders(const ImportFolders& folders);

}  // namespace quel::enterprise
