/*
 * Runs the open and save prompts for one file of a given document type and returns its path, name
 * and extension. The public methods differ in how they pick the starting folder and name; each
 * builds a request from the type's filter, extension and title and ends in Run. Run shows the
 * dialog and, on a choice, updates the shared FileDialogFolders, which decides where the next
 * prompt for that type starts.
 */
#include "document/files/file_prompt.h"

#include <fstream>
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/files/file_dialog_record.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "platform/files/file_utilities.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

std::string StartingFolder(const ApplicationContext& context, const FileDialogFolders& folders, int documentType) {
  if (const std::string* remembered = folders.Find(documentType)) return *remembered;
  return GetDocTypeFolder(context, documentType);
}

// A file that can be opened for reading (not a folder).
bool IsReadableFile(const std::string& path) {
  std::error_code error;
  // With the error code overload, a missing or unreachable path counts as not readable instead of
  // throwing.
  if (path.empty() || !fs::is_regular_file(path, error)) return false;
  return std::ifstream(path).good();
}

void ReportReservedDeviceName(ApplicationContext& context, const std::string& fileName) {
  const int check = CheckFileNameValidity(fileName);
  // A result of -1 or more shows no message; from -2 down, the code also selects the reserved name
  // put into the text.
  if (check >= -1) return;
  PromptRequest request;
  request.text = Format(LoadResString(kStrReservedDeviceName), GetReservedNameText(check));
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Warning;
  context.Prompt().Ask(request);
}

}  // namespace

// Each forbidden character becomes one space, so the length stays the same and an empty name stays
// empty.
std::string CleanProposedFileName(std::string name) {
  for (char& c : name)
    if (kForbiddenFileNameCharacters.find(c) != std::string_view::npos) c = ' ';
  return name;
}

CFilePrompt::CFilePrompt(ApplicationContext& context, IFileDialogSystem& dialogs, FileDialogFolders& folders)
    : context_(context), dialogs_(dialogs), folders_(folders) {}

FilePromptResult CFilePrompt::PromptOpen(int documentType, const std::string& initialPath, const std::string& title,
                                         int filterIndex) {
  // A readable file takes precedence over the remembered folder: "/p/a.plan" opens the dialog in
  // "/p" with "a.plan" filled in. An empty path, a folder or a missing file falls back to the
  // type's starting folder.
  if (!IsReadableFile(initialPath))
    return OpenIn(documentType, StartingFolder(context_, folders_, documentType), title, filterIndex);
  const fs::path path(initialPath);
  return OpenIn(documentType, path.parent_path().string(), title, filterIndex, path.filename().string());
}

FilePromptResult CFilePrompt::PromptOpenFrom(int documentType, const std::string& folder, const std::string& title,
                                             int filterIndex) {
  // The caller's folder counts only until one is remembered for the type. Run remembers the folder
  // of an accepted choice, so the next call ignores `folder`; after a cancelled dialog it is still
  // used.
  const bool remembered = folders_.Find(documentType) != nullptr;
  return OpenIn(documentType, remembered ? StartingFolder(context_, folders_, documentType) : folder, title, filterIndex);
}

FilePromptResult CFilePrompt::OpenIn(int documentType, const std::string& folder, const std::string& title,
                                     int filterIndex, const std::string& fileName) {
  FileDialogRequest request;
  request.documentType = documentType;
  request.filter = GetDocTypeFilter(documentType);
  request.fileName = fileName;
  request.initialFolder = folder;
  request.defaultExtension = GetDocTypeExtension(documentType);
  request.title = title.empty() ? GetDocTypeDialogTitle(documentType, true) : title;
  request.filterIndex = filterIndex;
  return Run(documentType, request);
}

FilePromptResult CFilePrompt::PromptSave(int documentType, const std::string& fileName, const std::string& title,
                                         int filterIndex) {
  FileDialogRequest request;
  request.save = true;
  request.overwritePrompt = true;
  request.documentType = documentType;
  request.filter = GetDocTypeFilter(documentType);
  request.initialFolder = StartingFolder(context_, folders_, documentType);
  request.defaultExtension = GetDocTypeExtension(documentType);
  request.title = title.empty() ? GetDocTypeDialogTitle(documentType, false) : title;
  // Only the proposal is cleaned here; the user can still type another name, which Run checks
  // after the dialog.
  request.fileName = CleanProposedFileName(fileName);
  request.filterIndex = filterIndex;
  return Run(documentType, request);
}

FilePromptResult CFilePrompt::Run(int documentType, FileDialogRequest& request) {
  FilePromptResult result;
  const FileDialogAnswer answer = dialogs_.Run(request);
  // A cancelled dialog returns the result as constructed and leaves the remembered folder alone.
  if (!answer.accepted || answer.paths.empty()) return result;
  const fs::path chosen(answer.paths.front());
  result.fileName = chosen.filename().string();
  // This only warns: the choice is still accepted and returned, whatever the message said.
  if (request.save) ReportReservedDeviceName(context_, result.fileName);
  result.accepted = 1;
  result.filterIndex = answer.filterIndex;
  result.path = chosen.string();
  const std::string extension = chosen.extension().string();
  // Drops the dot, so "a.plan" gives "plan". The empty case is kept apart because substr(1) throws
  // on an empty string.
  result.extension = extension.empty() ? extension : extension.substr(1);
  // The folder is remembered as soon as the file is chosen, before the caller has read or written
  // it.
  folders_.Remember(documentType, chosen.parent_path().string());
  return result;
}

}  // namespace quel
