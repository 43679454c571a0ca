#pragma once
// The Help menu's support group: the support recorder's start and stop,
// the folders where the program keeps its files, its initialisation file,
// the product's web and feedback pages, and when each may be chosen.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/text/percent_encode.h"

namespace quel {

class Profile;
class ShellPort;

// Where the commands look; each caller builds it when the command runs, so
// settings changed since the start count.
struct SupportFolders {
  std::filesystem::path programFolder;
  std::filesystem::path appDataFolder;  // without a trailing separator
  std::filesystem::path tempFolder;     // the program's per-user temporary folder
  std::filesystem::path iniUserCopy;    // the user's copy of the initialisation file
};

// The recorder counts as installed when its machine-wide uninstall entry
// names a version.
bool IsBlackBoxInstalled();
// The recorder's own flag: not 0 while it records.
bool IsBlackBoxRunning(const Profile& profile);

bool CanStartRecording(const Profile& profile, bool recorderInstalled);
bool CanStopRecording(const Profile& profile);

// The support logger is started by name from the program folder, in that
// folder, and not waited for; a missing program starts nothing and shows
// nothing.
void StartSupportRecording(const std::filesystem::path& programFolder);
void SelectRecordingProfile(const std::filesystem::path& programFolder);
// Tells the running logger to stop: it polls "BlackBox"/"Stop".
void StopSupportRecording(Profile& profile);

void ShowInstallFolder(ShellPort& shell, const SupportFolders& folders);
void ShowAppDataFolder(ShellPort& shell, const SupportFolders& folders);
void ShowTempFolder(ShellPort& shell, const SupportFolders& folders);
// Opens the user's copy in the desktop's editor, creating it empty first
// when the user has none.
void EditIniFile(ShellPort& shell, const SupportFolders& folders);
void OpenWebPage(ShellPort& shell);
void OpenFeedbackPage(ShellPort& shell, const Profile& profile, std::string_view version);

// The feedback page's address with the user's name and company and the
// version, each encoded.
std::string BuildFeedbackAddress(std::string_view name, std::string_view company, std::string_view version);

}  // namespace quel
