#pragma once
// The saver's settings and support operations: the working key and data
// folder name of the program's initialisation file, the plans folder and
// the shared others folder under the working key's "Options" (the others
// folder falls back to the program folder's Others/), the work folder, the
// file test and the save dialog with its suffix rule.
#include <filesystem>
#include <string>

namespace quel::dbsaver {

inline constexpr const char* kSaverTitle = "RiskDatabaseSaver";

std::string GetWorkingKey(const std::filesystem::path& programFolder);
std::string GetAppDataFolderName(const std::filesystem::path& programFolder);
std::string GetPlanPath(const std::string& workingKey);
std::string GetGlobalOthersPath(const std::string& workingKey);
// The others folder the template and style sheet are taken from.
std::filesystem::path SharedOthersFolder(const std::filesystem::path& programFolder);
// The user's data folder and the data folder name; made when missing.
std::filesystem::path GetWorkFolder(const std::filesystem::path& programFolder);

// True for an existing ordinary file; "" is false without a look at the
// disk. With `showMessage`, a missing file is told.
bool FileExists(const std::string& path, bool showMessage);

// The host's dialog; a save result gets "." and the pattern's extension
// unless it ends in them exactly (so a cancelled save gives that suffix
// alone). "" when cancelled or there is no dialog.
std::string ShowFileDialog(const std::string& title, const std::string& folder, const std::string& description,
                           const std::string& pattern, const std::string& defaultName, bool save);

}  // namespace quel::dbsaver
