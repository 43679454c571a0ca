/*
 * Connects the organizer with the main program and handles its definition folders. The program key
 * is read first, as both the data folder and the posting of commands depend on it. The file
 * helpers report trouble through their result instead of throwing for a missing folder.
 */
#include "companions/report_organizer/organizer_tool_box.h"

#include <algorithm>
#include <chrono>

#include "companions/common/companion_ini.h"
#include "companions/common/main_program_command.h"
#include "companions/common/tool_box.h"
#include "core/program_version.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/profile/initialisation_file.h"

namespace quel {

OrganizerSettingsRoot ReadSettingsRoot(const std::filesystem::path& organizerFolder, IPrompt& prompt) {
  OrganizerSettingsRoot root;
  const std::filesystem::path programFolder = organizerFolder.parent_path();
  root.programKey = GetRegPath(programFolder, prompt);
  // The program's own rule for its data folder, so both find the same "Menus".
  if (!root.programKey.empty())
    root.applicationDataFolder =
        GetAppDataFolder(InitialisationFile::ForProgramFolder(programFolder), programFolder, false);
  return root;
}

void PostToMainWindow(int command, std::string_view programKey) {
  // Without a live main program there is nobody to receive the command, and the call ends quietly.
  if (LiveMainProgramProcess(programKey) == 0) return;
  const HandOverChannel channel(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
  channel.Send(HandOverRequest{command, {}}, std::chrono::milliseconds(200));
}

std::string StripTrailingSlash(std::string_view path) {
  // Only one separator goes: "a//" becomes "a/", and "/" alone becomes empty.
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return std::string(path);
}

bool FolderExistsOrSay(std::string_view path, bool showMessage, IPrompt* prompt) {
  if (FolderExists(path)) return true;
  // A null prompt is allowed and silences the message; the result is the same.
  if (showMessage && prompt) {
    PromptRequest request;
    request.text = "The folder '" + std::string(path) + "' does not exist.";
    request.caption = "Report Organizer";
    prompt->Ask(request);
  }
  return false;
}

bool ListFilesByExtension(const std::filesystem::path& folder, std::string_view extension,
                          std::vector<std::string>& names) {
  // Cleared first, so a false result leaves no names from an earlier folder.
  names.clear();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return false;
  const std::string ending = "." + MakeLower(extension);
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    // The strict comparison leaves out a file named just ".xrb". The extension is passed without
    // its dot, as "xrb".
    if (name.size() > ending.size() && MakeLower(name.substr(name.size() - ending.size())) == ending)
      names.push_back(name);
  }
  // Names are compared byte by byte, so "Zed.xrb" comes before "alpha.xrb".
  std::sort(names.begin(), names.end());
  return !names.empty();
}

}  // namespace quel
