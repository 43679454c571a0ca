/*
 * Saves the recorder's log where the user wants it, asking about missing folders, missing names
 * and existing files on the way. LogSaver first proposes a path, then Save checks the typed one,
 * has the recorder dump to a temporary file and copies that to the target. A saved target is
 * stored and becomes the next proposal. The folder helpers can also be used alone and report their
 * problems through the prompt.
 */
#include "companions/support_capture/log_save.h"

#include <system_error>

#include "companions/common/tool_box.h"
#include "companions/support_capture/black_box_recorder.h"
#include "companions/support_capture/black_box_values.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/file_dialog_system.h"

namespace quel::supportcapture {

namespace {

namespace fs = std::filesystem;

PromptResult TellLogger(IPrompt& prompt, std::string text, PromptButtons buttons = PromptButtons::Ok,
                        PromptIcon icon = PromptIcon::Information) {
  PromptRequest request;
  request.text = std::move(text);
  request.caption = std::string(kLoggerCaption);
  request.buttons = buttons;
  request.icon = icon;
  // The default has to be one of the buttons shown, so it follows the button set.
  request.defaultResult = buttons == PromptButtons::YesNo ? PromptResult::Yes : PromptResult::Ok;
  return prompt.Ask(request).result;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Removes spaces at both ends but no other white space; a path of spaces alone becomes empty.
std::string TrimmedPath(std::string_view path) {
  std::size_t first = 0;
  std::size_t last = path.size();
  while (first < last && path[first] == ' ') ++first;
  while (last > first && path[last - 1] == ' ') --last;
  return std::string(path.substr(first, last - first));
}

}  // namespace

// With create set, a missing folder is made, after a question if showMessage is set and silently
// if not. With both flags false it is a plain test, as Save uses it.
bool FolderExists(std::string_view path, bool showMessage, bool create, IPrompt& prompt) {
  std::error_code error;
  // The error_code form keeps exists from throwing; a path that cannot be examined counts as
  // missing.
  if (!path.empty() && fs::exists(fs::path(std::string(path)), error)) return true;
  if (create) {
    if (showMessage &&
        TellLogger(prompt, "The folder '" + std::string(path) + "' does not exist. Do you want to create it?",
                   PromptButtons::YesNo, PromptIcon::Question) != PromptResult::Yes)
      return false;
    return CreateFolder(path, prompt);
  }
  if (showMessage) TellLogger(prompt, "The folder '" + std::string(path) + "' does not exist.", PromptButtons::Ok, PromptIcon::None);
  return false;
}

bool CreateFolder(std::string_view path, IPrompt& prompt) {
  std::string folder = TrimmedPath(path);
  std::string reason;
  // Wildcards are refused before the loop, so no parent folder is created for a name that cannot
  // work.
  if (folder.find_first_of("?*") != std::string::npos) {
    reason = "Bad file name or number";
  } else {
    if (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
    std::error_code error;
    // Creates the path level by level, stopping at separators and at the end. For "C:\a\b" the
    // prefixes are "C:", "C:\a" and "C:\a\b", at i = 2, 4 and 6. Levels that exist are passed
    // over, the first failure ends the loop, and levels made before it stay.
    for (std::size_t i = 1; i <= folder.size() && reason.empty(); ++i) {
      if (i < folder.size() && !IsSeparator(folder[i])) continue;
      const fs::path prefix(folder.substr(0, i));
      if (fs::exists(prefix, error)) continue;
      // create_directory also returns false without an error when the folder is already there, so
      // only a set error counts as failure.
      if (!fs::create_directory(prefix, error) && error) reason = error.message();
    }
    // Reached for an empty path, for spaces alone and for a single separator, where the loop had
    // nothing to do.
    if (folder.empty()) reason = "Path not found";
  }
  if (reason.empty()) return true;
  TellLogger(prompt, "There was an error creating the folder '" + std::string(path) + "'\n\nError - " + reason,
             PromptButtons::Ok, PromptIcon::None);
  return false;
}

fs::path TemporaryLogFile(const fs::path& temporaryFolder) { return temporaryFolder / "DefaultLogFile.asl"; }

LogSaver::LogSaver(BlackBoxRecorder& recorder, const BlackBoxValues& values, IPrompt& prompt,
                   IFileDialogSystem& dialogs, fs::path temporaryFolder)
    : recorder_(recorder), values_(values), prompt_(prompt), dialogs_(dialogs), temporaryFolder_(std::move(temporaryFolder)) {}

std::string LogSaver::ProposedPath() const {
  const std::string saved = values_.LogSavePath();
  if (!saved.empty()) return saved;
  return values_.OthersFolder() + "/" + std::string(kDefaultLogName);
}

std::optional<std::string> LogSaver::ChooseSavePath(std::string folder, std::string name) {
  if (folder.empty()) folder = FolderOf(recorder_.RPRFileName());
  if (name.empty()) name = std::string(kDefaultLogName);
  const std::string chosen = FileDialog(dialogs_, "Save Log File", folder, "*.asl", "*.asl", name, true);
  // A bare extension means that no file name was chosen, so the caller gets no path.
  if (EqualsNoCase(chosen, kLogExtension)) return std::nullopt;
  return chosen;
}

void LogSaver::Offer(std::string& typedPath, std::string folder, std::string name) {
  if (const auto chosen = ChooseSavePath(std::move(folder), std::move(name))) typedPath = *chosen;
}

// Returns true only after the file is copied. After a missing folder or name it offers a file
// dialog, which may change typedPath, and still returns false, so the caller has to call Save
// again with the new path.
bool LogSaver::Save(std::string& typedPath) {
  const std::string folder = FolderOf(typedPath);
  const std::string name = FileTitle(typedPath);
  if (!FolderExists(folder, false, false, prompt_)) {
    TellLogger(prompt_, "The directory you are trying to save to does not exist.  Please select another directory.");
    Offer(typedPath, "", name);
    return false;
  }
  if (name.empty()) {
    TellLogger(prompt_, "You have not entered a name for your log file.  Please enter in a name before saving.");
    Offer(typedPath, folder, "");
    return false;
  }
  // The parts are joined with nothing between them, so folder must bring its own trailing
  // separator.
  const std::string target = folder + name + std::string(kLogExtension);
  if (FileExists(target) &&
      TellLogger(prompt_, target + " already exists.  Do you want to replace it?", PromptButtons::YesNo,
                 PromptIcon::Question) != PromptResult::Yes)
    return false;
  const fs::path temporary = TemporaryLogFile(temporaryFolder_);
  // The recorder needs its log file set before DumpToLog writes to it.
  recorder_.SetLogFile(temporary.string());
  recorder_.DumpToLog();
  std::error_code error;
  // Overwriting is allowed here because the user has already agreed to replace an existing target.
  fs::copy_file(temporary, fs::path(target), fs::copy_options::overwrite_existing, error);
  if (error) {
    TellLogger(prompt_, "The log file could not be saved: " + error.message(), PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
  // Stored only after a successful copy, so ProposedPath does not offer a target whose save
  // failed.
  values_.WriteLogSavePath(target);
  return true;
}

}  // namespace quel::supportcapture
