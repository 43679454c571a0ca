#pragma once
// The entry that puts the program into the enterprise project database's
// tools menu: five or six values under the tool menu name, rewritten at
// every start when the initialisation file allows it.
#include <filesystem>
#include <string>

namespace quel {

class ApplicationContext;
class InitialisationFile;

struct EnterpriseToolsEntryPlaces {
  std::filesystem::path programFolder;
  std::filesystem::path appDataFolder;  // without a trailing separator
};

// The tool menu name: initialisation file "Varendel"/"ToolMenuName".
std::string GetToolMenuName(const InitialisationFile& ini);

// Writes the entry (the 7.0 layout machine-wide when the machine holds
// "Software\Varendel\7.0", else the older layout for the user) after
// removing the one under the default name, then creates the application
// data folder. Nothing at all unless "Varendel"/"AddToToolsMenu" is exactly
// "TRUE". False when a value could not be written (each failure was shown).
bool RegisterAsVantryExternalApplication(ApplicationContext& context, const InitialisationFile& ini,
                                         const EnterpriseToolsEntryPlaces& places);

}  // namespace quel
