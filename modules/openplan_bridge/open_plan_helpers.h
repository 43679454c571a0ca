#pragma once
// The exchange's small helpers: delimited fields, the file check with its
// message and the open-file dialog.
#include <string>
#include <string_view>

namespace quel::openplan {

// Field n (from 1) of the text between occurrences of the delimiter; empty
// when n is below 1 or past the last field.
std::string GetField(std::string_view text, int fieldNumber, std::string_view delimiter);
// Occurrences of the delimiter plus one (an empty text gives 1).
int CountFields(std::string_view text, std::string_view delimiter);
// True for an existing file (not a folder); otherwise, when asked, the
// message "The file '%x' does not exist." with a question icon.
bool FileExists(const std::string& path, bool showMessage);
// The host's open-file dialog in the folder; the chosen path trimmed, or
// empty when cancelled. An empty filter description offers all files.
std::string ShowOpenFileDialog(const std::string& title, const std::string& initialFolder,
                               const std::string& filterDescription, const std::string& filterPattern);
// Nearest whole number, halves to even.
double RoundHalfEven(double value);

}  // namespace quel::openplan
