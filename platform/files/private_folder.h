#pragma once
// Folders of the user's own for working and temporary files: never a fixed
// name in a folder that other users can write to.
#include <filesystem>
#include <string_view>

namespace quel {

// Where a per-user folder of that name belongs: in $XDG_RUNTIME_DIR when set,
// else in the temporary folder with the user's id appended to the name.
std::filesystem::path PerUserFolderPlace(std::string_view name);

// Creates the folder (mode 0700) when missing; false when it cannot be made
// or is not the user's own folder (a link or another user's folder in its
// place). An existing folder of the user is made private again.
bool MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace quel
