#pragma once
// The user's base folders as the XDG rules name them: home, configuration,
// data, documents, and the system's configuration folders. A relative
// XDG_* value is ignored, as those rules ask.
#include <filesystem>
#include <vector>

namespace quel {

// $HOME, else the home folder of the user's account; empty when neither is known.
std::filesystem::path HomeFolder();
// $XDG_CONFIG_HOME, else home + "/.config".
std::filesystem::path ConfigHome();
// $XDG_DATA_HOME, else home + "/.local/share"; empty without a home folder.
std::filesystem::path DataHome();
// The folders of $XDG_CONFIG_DIRS in order, else "/etc/xdg".
std::vector<std::filesystem::path> SystemConfigFolders();
// The user's documents folder: XDG_DOCUMENTS_DIR of the user-dirs.dirs file
// in the configuration folder, else home + "/Documents". When that folder
// does not exist the home folder takes its place, so settings built on it
// never land in the root folder.
std::filesystem::path DocumentsFolder();

}  // namespace quel
