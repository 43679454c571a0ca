#pragma once
// The organizer's tool box: its program key and the folder of the
// program's menu files, the command posted to the running program, and the
// path and listing helpers of the definitions lists.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class IPrompt;

// The command that makes the running program read its menu files again.
inline constexpr int kReloadMenusCommand = 33219;

struct OrganizerSettingsRoot {
  std::string programKey;
  std::filesystem::path applicationDataFolder;
};

// From the program folder's "Quellarion.ini" (the folder above the
// organizer's): the program key and the program's application data folder
// (where its "Menus" folder lies). Without a working key, the warning
// "No working key in 'Quellarion.ini' file." and an empty key.
OrganizerSettingsRoot ReadSettingsRoot(const std::filesystem::path& organizerFolder, IPrompt& prompt);
// Posts the command to the program that "main" under the key's "\hwnd"
// names; nothing waits and nothing is told.
void PostToMainWindow(int command, std::string_view programKey);
// The path without one trailing separator.
std::string StripTrailingSlash(std::string_view path);
// A folder or file at the path; with `showMessage` a missing one is told as
// "The folder '<path>' does not exist." (OK, no icon).
bool FolderExistsOrSay(std::string_view path, bool showMessage, IPrompt* prompt);
// The names of the folder's ordinary files of that extension (in any case),
// in name order; false when there is none or the folder is missing.
bool ListFilesByExtension(const std::filesystem::path& folder, std::string_view extension,
                          std::vector<std::string>& names);

}  // namespace quel
