#include "companions/common/tool_box.h"

#include <fnmatch.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "core/prompt.h"
#include "core/text.h"
#include "platform/file_dialog_system.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDialogFileNameBuffer = 255;

std::size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

// The path in this system's form: "\" separates as "/" does.
fs::path LocalPath(std::string_view path) {
  std::string local(path);
  for (char& c : local) {
    if (c == '\\') c = '/';
  }
  return local;
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool IsOrdinaryFile(const fs::directory_entry& entry) {
  std::error_code error;
  return entry.is_regular_file(error) && !IsHiddenName(entry.path().filename().string());
}

bool MatchingFileExists(const fs::path& path) {
  const std::string name = path.filename().string();
  std::error_code error;
  if (name.find_first_of("*?") == std::string::npos) {
    return !IsHiddenName(name) && fs::is_regular_file(path, error);
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (IsOrdinaryFile(entry) && ::fnmatch(name.c_str(), entry.path().filename().c_str(), 0) == 0) return true;
  }
  return false;
}

}  // namespace

bool FileExists(std::string_view path, bool showMessage, IPrompt* prompt, std::string_view caption) {
  const bool found = !path.empty() && MatchingFileExists(LocalPath(path));
  if (!found && showMessage && prompt != nullptr) {
    PromptRequest request;
    request.text = "The file '" + std::string(path) + "' does not exist.";
    request.caption = std::string(caption);
    prompt->Ask(request);
  }
  return found;
}

bool FolderExists(std::string_view path) {
  std::error_code error;
  return !path.empty() && fs::exists(LocalPath(path), error);
}

std::string FileTitle(std::string_view path, bool withExtension) {
  const std::size_t separator = LastSeparator(path);
  const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  if (withExtension) return std::string(name);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string FolderOf(std::string_view path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

std::string FileDialog(IFileDialogSystem& dialogs, std::string_view title, std::string_view initialFolder,
                       std::string_view description, std::string_view pattern, std::string_view defaultName,
                       bool save) {
  FileDialogRequest request;
  request.save = save;
  request.title = std::string(title);
  request.initialFolder = std::string(initialFolder);
  request.fileName = std::string(defaultName);
  request.filter = description.empty() ? std::string("All Files (*.*)|*.*||")
                                       : std::string(description) + '|' + std::string(pattern) + "||";
  const FileDialogAnswer answer = dialogs.Run(request);
  std::string chosen;
  // A path past the dialog's buffer makes the dialog fail: a cancel.
  if (answer.accepted && !answer.paths.empty() && answer.paths.front().size() < kDialogFileNameBuffer) {
    chosen = Trim(answer.paths.front());
  }
  if (save) {
    std::string ending(pattern);
    if (ending.rfind("*.", 0) == 0) ending.erase(0, 2);
    ending.insert(0, ".");
    if (chosen.size() < ending.size() || chosen.compare(chosen.size() - ending.size(), ending.size(), ending) != 0)
      chosen += ending;
  }
  return chosen;
}

std::string GetField(std::string_view text, int fieldNumber, std::string_view delimiter) {
  if (fieldNumber < 1) return {};
  if (delimiter.empty()) return fieldNumber == 1 ? std::string(text) : std::string();
  std::size_t start = 0;
  for (int field = 1; field < fieldNumber; ++field) {
    const std::size_t found = text.find(delimiter, start);
    if (found == std::string_view::npos) return {};
    start = found + delimiter.size();
  }
  const std::size_t end = text.find(delimiter, start);
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

int CountFields(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) return 1;
  int count = 1;
  for (std::size_t found = text.find(delimiter); found != std::string_view::npos;
       found = text.find(delimiter, found + 1)) {
    ++count;
  }
  return count;
}

bool ToBool(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (EqualsNoCase(trimmed, "True")) return true;
  if (EqualsNoCase(trimmed, "False")) return false;
  const std::optional<double> number = NumberOfText(trimmed);
  return number && *number != 0;
}

int ToLong(std::string_view text) {
  const std::optional<double> number = NumberOfText(text);
  return number ? RoundedToInt(*number).value_or(0) : 0;
}

std::optional<double> NumberOfText(std::string_view text) {
  const std::string trimmed = Trim(text);
  double number = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return number;
}

std::optional<int> RoundedToInt(double number) {
  // The default rounding mode takes a half to the even neighbour.
  const double rounded = std::nearbyint(number);
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace quel
