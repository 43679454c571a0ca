#pragma once
// The small text and file functions of the register workbook modules:
// message templates with "%x" markers, a file check with its message, and
// cell or XML texts read as numbers and flags.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class IPrompt;
class CXmlNodeWrapper;

// Each value in turn takes the first "%x" of the template that is still a
// marker of the template itself: a value holding "%x" never takes a later
// value. Markers past the values stay.
std::string ReplaceParams(std::string_view templateText, const std::vector<std::string>& values);

// True for an ordinary file (no folder, no hidden file) at the path, which
// may hold wildcards. With `showMessage` a missing one is told as "The
// file '<path>' does not exist." under `caption`, with no icon.
bool RegisterFileExists(std::string_view path, bool showMessage, IPrompt* prompt, std::string_view caption);

// Numbers are read with "."; an empty text gives 0 or false. A text that is
// no number throws std::invalid_argument naming it.
double StrToDouble(std::string_view text);
// "True"/"False" in any case, or a number (non-zero is true).
bool StrToBool(std::string_view text);
// Rounded to a whole number, halves to even; one past the 32-bit range
// throws std::out_of_range.
int StrToLong(std::string_view text);

// A number as the register modules write it: the shortest text of up to 15
// significant digits, with the point and no grouping (0.07 * 100 gives "7").
std::string RegisterNumberText(double value);

// The first node the path selects under the node, as XML text with no line
// breaks added: a line feed or carriage return of a text is written as a
// character reference, so the markup is one line of a cell. "" when the path
// selects nothing.
std::string GetNodeXML(const CXmlNodeWrapper& node, std::string_view path);

}  // namespace quel
