/*
 * Decides whether an add-in command may go on with the active project, offering a save where that
 * could help. The three helpers share one contract: true means go on, false means stop, with the
 * user already told why or having cancelled. After a Save As they ask the host for its state
 * again, so a cancelled dialog counts as a failure. ProjectFilePath stands apart and works on text
 * alone.
 */
#include "companions/msp_addin/project_checks.h"

#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/addin_host.h"
#include "core/text.h"

namespace quel {

bool ProjectHasTasks(IAddinHost& host, IPrompt& prompt) {
  if (host.TaskCount() != 0)
    return true;
  ShowAddinMessage(prompt, "There are no tasks in this plan.", PromptIcon::Information);
  return false;
}

bool EnsureProjectSaved(IAddinHost& host, IPrompt& prompt) {
  if (host.FolderPath().empty()) {
    ShowAddinMessage(prompt, "The file has not been saved yet.\r\n\r\nPlease save the project before continuing.",
                     PromptIcon::Information);
    host.SaveAs();
    return !host.FolderPath().empty();
  }
  // The command reads the file on disk: edits not yet saved would be lost to it.
  if (host.Modified()) {
    if (ShowAddinMessage(prompt, "There are unsaved changes.\r\n\r\nThese will be saved before the command is run.",
                         PromptIcon::Question, PromptButtons::OkCancel, "Save...") != PromptResult::Ok)
      return false;
    // Both conditions must hold: a save that reports success but leaves the project modified still
    // stops the command.
    return host.Save() && !host.Modified();
  }
  return true;
}

bool EnsureProjectWritable(IAddinHost& host, IPrompt& prompt) {
  if (!host.ReadOnly())
    return true;
  ShowAddinMessage(prompt,
                   "The file being worked on is only Read-only.\r\n\r\nPlease save the project with a different "
                   "file name.",
                   PromptIcon::Information);
  host.SaveAs();
  return !host.ReadOnly();
}

bool CheckActiveProject(IAddinHost& host, IPrompt& prompt, bool checkReadOnly) {
  // Short-circuiting keeps this order and shows no further prompt after a failure.
  return ProjectHasTasks(host, prompt) && EnsureProjectSaved(host, prompt) &&
         (!checkReadOnly || EnsureProjectWritable(host, prompt));
}

std::string ProjectFilePath(std::string_view fullName) {
  // The upper-case copy serves the search only; the result keeps the caller's case.
  if (MakeUpper(fullName).find(".MPD>") == std::string::npos)
    return std::string(fullName);
  std::string path;
  for (char c : fullName) {
    if (c != '<' && c != '>')
      path += c;
  }
  // "<C:\Plans\Site.MPD>\Phase 1" is now "C:\Plans\Site.MPD\Phase 1", and cutting at the last
  // backslash drops the project name.
  const std::size_t lastBackslash = path.rfind('\\');
  return lastBackslash == std::string::npos ? path : path.substr(0, lastBackslash);
}

}  // namespace quel
