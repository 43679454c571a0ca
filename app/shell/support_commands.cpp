#include "app/shell/support_commands.h"

#include <fstream>
#include <system_error>

#include "app/string_ids.h"
#include "companions/support_capture/black_box_values.h"
#include "core/app/shell_port.h"
#include "core/resource_strings.h"
#include "platform/outside_program.h"
#include "platform/profile/profile.h"
#include "platform/profile/registry_values.h"

namespace quel {

namespace {

void StartFromProgramFolder(const std::filesystem::path& programFolder, std::string_view name,
                            const std::vector<std::string>& arguments) {
  const std::filesystem::path program = programFolder / name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(program, error)) return;
  std::string reason;
  StartDetachedProgram(program, arguments, programFolder, reason);
}

}  // namespace

bool IsBlackBoxInstalled() { return !GetMachineRegString(kBlackBoxUninstallKey, "DisplayVersion", "").empty(); }

bool IsBlackBoxRunning(const Profile& profile) { return profile.GetProfileInt("BlackBox", "Running", 0) != 0; }

bool CanStartRecording(const Profile& profile, bool recorderInstalled) {
  return recorderInstalled && !IsBlackBoxRunning(profile);
}

bool CanStopRecording(const Profile& profile) { return IsBlackBoxRunning(profile); }

void StartSupportRecording(const std::filesystem::path& programFolder) {
  StartFromProgramFolder(programFolder, "SupportCapture", {});
}

void SelectRecordingProfile(const std::filesystem::path& programFolder) {
  StartFromProgramFolder(programFolder, "SupportCapture", {"/rpr"});
}

void StopSupportRecording(Profile& profile) { profile.WriteProfileInt("BlackBox", "Stop", 1); }

void ShowInstallFolder(ShellPort& shell, const SupportFolders& folders) { shell.OpenDocument(folders.programFolder); }

void ShowAppDataFolder(ShellPort& shell, const SupportFolders& folders) { shell.OpenDocument(folders.appDataFolder); }

void ShowTempFolder(ShellPort& shell, const SupportFolders& folders) { shell.OpenDocument(folders.tempFolder); }

void EditIniFile(ShellPort& shell, const SupportFolders& folders) {
  std::error_code error;
  if (!std::filesystem::exists(folders.iniUserCopy, error)) {
    std::filesystem::create_directories(folders.iniUserCopy.parent_path(), error);
    std::ofstream created(folders.iniUserCopy, std::ios::binary | std::ios::app);
  }
  shell.OpenDocument(folders.iniUserCopy);
}

void OpenWebPage(ShellPort& shell) { shell.OpenAddress(LoadResString(kStrProductWebPage)); }

void OpenFeedbackPage(ShellPort& shell, const Profile& profile, std::string_view version) {
  shell.OpenAddress(BuildFeedbackAddress(profile.GetProfileString("User", "Name", ""),
                                         profile.GetProfileString("User", "Company", ""), version));
}

std::string BuildFeedbackAddress(std::string_view name, std::string_view company, std::string_view version) {
  return LoadResString(kStrFeedbackSite) + "/support/feedback.htm?name=" + PercentEncode(name) +
         "/company=" + PercentEncode(company) + "/email=/type=Bug/VersionNumber=" + PercentEncode(version);
}

}  // namespace quel
