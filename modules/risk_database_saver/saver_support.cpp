/*
 * Finds the folders the saver works in and wraps the file dialog and the file check. The lookups
 * build on each other: the ini file in the program folder gives the working key, and that key
 * selects the registry branch holding the user's paths. A missing entry comes back as empty text,
 * which callers replace or test.
 */
#include "modules/risk_database_saver/saver_support.h"

#include "companions/common/companion_ini.h"
#include "companions/common/registry_access.h"
#include "companions/common/special_folders.h"
#include "core/text.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/register_toolbox.h"

namespace quel::dbsaver {
namespace {

std::string ReadSaverIni(const std::filesystem::path& programFolder, const char* section, const char* key) {
  return ReadIni(section, key, programFolder / "Quellarion.ini", "");
}

// A working key K1 reads from the current user's branch that ends in K1\Options.
std::string ReadOptionsValue(const std::string& workingKey, const char* value) {
  return GetRegValue(RegistryRoot::CurrentUser, "Software\\Quellarion Software\\" + workingKey + "\\Options", value, "");
}

}  // namespace

std::string GetWorkingKey(const std::filesystem::path& programFolder) {
  return ReadSaverIni(programFolder, "RegPath", "WorkingKey");
}

std::string GetAppDataFolderName(const std::filesystem::path& programFolder) {
  return ReadSaverIni(programFolder, "ApplicationDataFolder", "FolderName");
}

std::string GetPlanPath(const std::string& workingKey) { return ReadOptionsValue(workingKey, "PlanPath"); }

std::string GetGlobalOthersPath(const std::string& workingKey) { return ReadOptionsValue(workingKey, "GlobalOthersPath"); }

// The user's shared folder wins; without one the program's own "Others" is used.
std::filesystem::path SharedOthersFolder(const std::filesystem::path& programFolder) {
  const std::string shared = GetGlobalOthersPath(GetWorkingKey(programFolder));
  return shared.empty() ? programFolder / "Others" : std::filesystem::path(shared);
}

std::filesystem::path GetWorkFolder(const std::filesystem::path& programFolder) {
  const std::filesystem::path folder =
      std::filesystem::path(GetSpecialFolderPath(kFolderUserData, {})) / GetAppDataFolderName(programFolder);
  // An existing folder is no error, and a failure to create one is not reported here.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

// A folder does not count as a file. An empty path gives false without a message, even when one is
// asked for.
bool FileExists(const std::string& path, bool showMessage) {
  if (path.empty()) return false;
  std::error_code error;
  const bool exists = std::filesystem::is_regular_file(path, error);
  if (!exists && showMessage)
    ShowModuleMessage(kSaverTitle, ReplaceParams("The file '%x' does not exist.", {path}), PromptButtons::Ok,
                      PromptIcon::None);
  return exists;
}

std::string ShowFileDialog(const std::string& title, const std::string& folder, const std::string& description,
                           const std::string& pattern, const std::string& defaultName, bool save) {
  ModuleFileRequest request;
  request.title = title;
  request.filterName = description.empty() ? "All Files (*.*)" : description;
  request.pattern = description.empty() ? "*.*" : pattern;
  // "*.db" gives "db"; a pattern that does not start with "*." gives no extension, and nothing is
  // appended below.
  const std::string extension = pattern.starts_with("*.") ? pattern.substr(2) : std::string();
  request.defaultExtension = extension;
  const std::filesystem::path start = defaultName.empty() ? std::filesystem::path(folder) : std::filesystem::path(folder) / defaultName;
  std::string chosen = Trim(ChooseModuleFileIn(request, start.string(), save));
  // "report" becomes "report.db". A cancelled save dialog becomes ".db" in the same way, so
  // callers that save must test for that as well as for empty text.
  if (save && !extension.empty() && !chosen.ends_with("." + extension)) chosen += "." + extension;
  return chosen;
}

}  // namespace quel::dbsaver
