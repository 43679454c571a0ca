#pragma once
// The small file, path, dialog and text operations of the report designer,
// the organizer and the browser. Paths may use "\" or "/": both separate.
#include <optional>
#include <string>
#include <string_view>

namespace quel {

class IFileDialogSystem;
class IPrompt;

// A file (not a folder, not a hidden file) at the path; the name may hold
// wildcards. With `showMessage` a missing file is told as "The file '<path>'
// does not exist." under `caption`.
bool FileExists(std::string_view path, bool showMessage = false, IPrompt* prompt = nullptr,
                std::string_view caption = {});
// A folder, or a file of that name, at the path.
bool FolderExists(std::string_view path);
// The name after the last separator, without its extension unless asked.
std::string FileTitle(std::string_view path, bool withExtension = false);
// The text up to and including the last separator; "" when there is none.
std::string FolderOf(std::string_view path);

// The open or save dialog for one filter entry ("All Files (*.*)" without a
// description). The chosen path, trimmed, or "" when cancelled; a save
// adds the pattern's ending unless the result ends with it in the same
// case, so a cancelled save gives the bare ending (".xrb").
std::string FileDialog(IFileDialogSystem& dialogs, std::string_view title, std::string_view initialFolder,
                       std::string_view description, std::string_view pattern, std::string_view defaultName,
                       bool save);

// The n-th (from 1) field between delimiters; "" past the last or below 1.
std::string GetField(std::string_view text, int fieldNumber, std::string_view delimiter);
// The delimiter's occurrences plus one (an empty text is one field).
int CountFields(std::string_view text, std::string_view delimiter);
// "True"/"False" in any case, or a number (non-zero is true); anything
// else, the empty text included, is false.
bool ToBool(std::string_view text);
// The number rounded to a whole one, halves to even; 0 for an empty text,
// a text that is no number or one past the 32-bit range.
int ToLong(std::string_view text);

// The text, trimmed, read as a number with a '.' (whatever the locale).
std::optional<double> NumberOfText(std::string_view text);
// The number rounded to a whole 32-bit one, halves to even; none past the range.
std::optional<int> RoundedToInt(double number);

}  // namespace quel
