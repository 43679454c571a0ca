/*
 * Finds the planner's batch program, settles the user name, points the planner's ini file at the
 * project and starts the program. The search begins with the program path stored in the profile,
 * since the ini file may lie beside that program, but then prefers the folder the ini file names.
 * A program chosen in the dialog goes back into the profile, where the next search finds it. The
 * functions that return a value answer with an empty string or false when they have no result.
 */
#include "exchange/olderplanner/mallor_batch_program.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include "core/app/text_prompt.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "exchange/string_ids.h"
#include "platform/file_dialog_system.h"
#include "platform/files/file_utilities.h"
#include "platform/outside_program.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/mallor_ini_location.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr std::string_view kVarendelSection = "Varendel";
constexpr std::string_view kBatchProgramKey = "TRVBATCH";
constexpr std::string_view kBatchProgramName = "TRVBATCH.exe";
constexpr std::string_view kDirectoriesSection = "Directories";

std::string ProfileText(ApplicationContext& context, std::string_view key) {
  const Profile* profile = context.GetProfile();
  // Without a profile a key reads as empty, just like one that was never set.
  return profile != nullptr ? profile->GetProfileString(kVarendelSection, key, "") : std::string();
}

void StoreProfileText(ApplicationContext& context, std::string_view key, const std::string& value) {
  if (Profile* profile = context.GetProfile()) profile->WriteProfileString(kVarendelSection, key, value);
}

bool IsFile(const std::filesystem::path& path) {
  // The error code overload makes a path that cannot be examined count as no file instead of
  // throwing.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path MallorIniPath(ApplicationContext& context, const std::filesystem::path& batchProgram) {
  return MallorIniPath(context.GetProfile(), batchProgram);
}

std::string MallorProjectFolder(ApplicationContext& context) {
  const std::filesystem::path ini = MallorIniPath(context, ProfileText(context, kBatchProgramKey));
  return ini.empty() ? std::string() : ReadIniValue(true, ini.string(), kDirectoriesSection, "PROJ", "");
}

std::string LocateMallorBatchProgram(ApplicationContext& context) {
  const std::string stored = ProfileText(context, kBatchProgramKey);
  const std::filesystem::path ini = MallorIniPath(context, stored);
  if (!ini.empty()) {
    const std::string folder = ReadIniValue(true, ini.string(), kDirectoriesSection, "PROGLOC", "");
    if (!folder.empty()) {
      // When the folder lacks the program, the search falls through to the stored path, as it does
      // without an ini file or a PROGLOC value.
      const std::filesystem::path found = FindFileNoCase(folder, kBatchProgramName);
      if (IsFile(found)) return found.string();
    }
  }
  return IsFile(stored) ? stored : std::string();
}

std::string FindMallorBatchProgram(ApplicationContext& context, IFileDialogSystem* dialogs) {
  if (std::string found = LocateMallorBatchProgram(context); !found.empty()) return found;
  ShowDocumentMessage(context, LoadResString(kStrMallorBatchProgramMissing));
  if (dialogs == nullptr) return {};
  FileDialogRequest request;
  request.fileName = "TRVBATCH.EXE";
  request.filter = "TRVBATCH.EXE|TRVBATCH.EXE||";
  const FileDialogAnswer answer = dialogs->Run(request);
  // The choice is stored only when it names an existing file, so a cancelled dialog leaves the
  // stored path as it was.
  if (!answer.accepted || answer.paths.empty() || !IsFile(answer.paths.front())) return {};
  StoreProfileText(context, kBatchProgramKey, answer.paths.front());
  return answer.paths.front();
}

std::string GetMallorUserName(ApplicationContext& context) {
  // A name found here skips the prompt and is not copied into the profile.
  std::string name = context.GetIniString("Mallor", "MallorUserName", "");
  if (name.empty()) {
    TextPromptRequest request;
    request.caption = "Varendel";
    request.label = LoadResString(kStrMallorUserNamePrompt);
    request.initialText = ProfileText(context, "UserName");
    const TextPromptAnswer answer = AskTextThroughContext(context, request);
    if (answer.result != kTextPromptOk) return {};
    name = answer.text;
    // The name is stored as typed and put in upper case only for the caller, so the next prompt
    // starts with the user's own spelling.
    StoreProfileText(context, "UserName", name);
  }
  return MakeUpper(name);
}

void SetMallorIniDirectories(ApplicationContext& context, const std::filesystem::path& iniPath,
                             const std::string& projectFolder) {
  const std::string file = iniPath.string();
  // An empty path is tested first, so that it shows the message without a write being tried. Only
  // this write asks for the backup, which keeps the later ones from taking it again from a file
  // already changed.
  if (iniPath.empty() || !WriteIniValue(true, file, kDirectoriesSection, "BatchProjLoc", projectFolder, true))
    ShowDocumentMessage(context, LoadResString(kStrMallorIniNotUpdated));
  if (iniPath.empty()) return;
  // These two are tried even when the first write failed, and their results are not reported.
  WriteIniValue(true, file, kDirectoriesSection, "BatchLoc", projectFolder, false);
  WriteIniValue(true, file, kDirectoriesSection, "PROJ", projectFolder, false);
}

bool StartMallorBatchProgram(ApplicationContext& context, const std::filesystem::path& program,
                             const std::filesystem::path& batchFile, OutsideProgram& started) {
  std::string error;
  // Library calls set errno on failure but do not clear it on success, so an older error could
  // otherwise be reported as this one.
  errno = 0;
  if (!program.empty() && started.Start(program, {"REPORTS", batchFile.string()}, error)) return true;
  // The code is copied before later calls can change errno. An empty program path never reaches
  // Start, leaves errno at 0 and is reported as ENOENT.
  const int code = errno != 0 ? errno : ENOENT;
  if (error.empty()) error = std::generic_category().message(code);
  ShowDocumentMessage(context, Format(LoadResString(kStrMallorUpdateFailed), code) + "\n\n" + error);
  return false;
}

}  // namespace quel
