/*
 * Writes the values that offer the program in the enterprise product's tools menu. The
 * initialisation file decides whether anything happens and under which name; a registry key then
 * selects one of two layouts, which differ in place, value names and parameters. A stale entry is
 * removed before the new one is written, and the data folder named as working folder is created
 * last.
 */
#include "app/shell/enterprise_tools_entry.h"

#include <system_error>
#include <utility>
#include <vector>

#include "app/string_ids.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "platform/profile/initialisation_file.h"
#include "platform/profile/profile.h"
#include "platform/profile/registry_values.h"

namespace quel {

namespace {

constexpr const char* kDefaultToolMenuName = "Varendel Risk Analysis";
constexpr const char* kVersion7Key = "Software\\Varendel\\7.0";
constexpr const char* kVersion7Entries = "Software\\Varendel\\7.0\\Shared\\External Applications\\";
constexpr const char* kOlderEntries = "Software\\Varendel\\Shared\\External Applications\\";

std::string Parameters(bool withBootstrap) {
  // The dollar names are written as they stand. The switch names must match the table of
  // ParseCommandLine, letter case included, or the started program will not recognise them.
  std::string text = "/user \"$USER\" /password \"$PASSWORD\" /vantryproj \"$PROJECT_IDS\" /vantrydb \"$CURRENT_DBNAME\"";
  if (withBootstrap) text += " /bootstrapLocation \"$BOOTSTRAP_HOME\"";
  return text;
}

}  // namespace

std::string GetToolMenuName(const InitialisationFile& ini) {
  return ini.GetIniString(LoadResString(kStrToolMenuSection), "ToolMenuName", kDefaultToolMenuName);
}

bool RegisterAsVantryExternalApplication(ApplicationContext& context, const InitialisationFile& ini,
                                         const EnterpriseToolsEntryPlaces& places) {
  // A missing setting counts as "TRUE". Being switched off is reported as success, since no write
  // failed.
  if (ini.GetIniString(LoadResString(kStrToolMenuSection), "AddToToolsMenu", "TRUE") != "TRUE") return true;
  const bool version7 = MachineRegKeyExists(kVersion7Key);
  const std::string base = version7 ? kVersion7Entries : kOlderEntries;
  // The machine-wide settings are never written, so only the user's stale
  // entry can be removed.
  if (!version7)
    if (Profile* profile = context.GetProfile()) profile->DeleteSection(base + kDefaultToolMenuName);
  // With the default menu name this is the same path as the one deleted above, so the deletion has
  // to come before the writing.
  const std::string key = base + GetToolMenuName(ini);
  const std::string application = (places.programFolder / "VarendelRiskAnalysis.exe").string();
  const std::string workingFolder = places.appDataFolder.string();
  std::vector<std::pair<const char*, std::string>> values;
  // The layouts spell some names and values differently, such as "WorkingDir" and "Working Dir";
  // they cannot be merged into one list.
  if (version7)
    values = {{"APIApplication", "Y"},     {"Application", application},   {"Parameters", Parameters(true)},
              {"EnableIfNoProjects", "Y"}, {"VisibleInMenu", "Y"},         {"WorkingDir", workingFolder}};
  else
    values = {{"Application", application},
              {"APIApplication", "Y"},
              {"Parameters", Parameters(false)},
              {"EnableIfNoProjects", "y"},
              {"Working Dir", workingFolder}};
  bool allWritten = true;
  // The write stands before the && so that one failure does not keep the remaining values from
  // being written.
  for (const auto& [name, value] : values)
    allWritten = SetRegString(context, key, name, value, version7) && allWritten;
  // With an error code the call does not throw; a folder that cannot be made leaves the result
  // unchanged.
  std::error_code error;
  std::filesystem::create_directories(places.appDataFolder, error);
  return allWritten;
}

}  // namespace quel
