#pragma once
// What the add-in reads before every command: the program's profile key
// from the initialisation file in the add-in's folder, and the About text.
#include <filesystem>
#include <string>

namespace quel {

class IPrompt;

struct AddinSettings {
  // "SOFTWARE\Quellarion Software\<WorkingKey>"; empty before the first
  // successful refresh.
  std::string profileKey;
};

// Reads "Quellarion.ini" in the folder: without WorkingKey the warning "No
// working key in 'Quellarion.ini' file." and the key stays as it was;
// without FolderName the warning "No application path in 'Quellarion.ini'
// file.".
void LoadAddinSettings(AddinSettings& settings, const std::filesystem::path& addinFolder, IPrompt& prompt);

// "Version 8.7.12", two line breaks and the notice line ending in the year.
std::string AboutText(int year);
void ShowAbout(IPrompt& prompt, int year);

// Writes the add-in's entry into the host's add-in list of the current
// user, loaded when the host starts (3); false when it cannot be written.
bool RegisterAddin();
// The host's add-in list key and whether it says to connect at start.
inline constexpr char kHostAddinsKey[] = "Software\\Microsoft\\Office\\MS Project\\Addins";
bool AddinLoadsAtStart();
// Whether the host's list has an entry for the add-in at all.
bool AddinListed();

}  // namespace quel
