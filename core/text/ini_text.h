#pragma once
// INI-format text held in a string (plan texts carry settings of the risk
// register, views and modules this way): lines separated by CR LF, a section
// starts at its header line "[name]", entries are "key=value" lines with
// nothing between the key and the equals sign. Section names and keys compare
// without regard to case.
#include <string>
#include <string_view>

namespace quel {

// What callers trim from lines and values: tab, line feed and space.
inline constexpr std::string_view kIniTrimCharacters = "\t\n ";

// The value of `key` in `section`, or `defaultValue` when the entry is missing
// or its value is empty. Lines and values are trimmed of `charsToTrim` (ASCII
// characters) at both ends. Lines without an equals sign are not entries.
std::string GetIniTextValue(std::string_view iniText, std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::string_view charsToTrim = kIniTrimCharacters);

// Sets `key=value` in `section`: replaces the first entry of the key, or
// inserts it right after the section header, or appends the header and the
// entry at the end when the section is missing. An empty value removes the
// entry; an empty key with an empty value removes the whole section (its
// header and the lines after it up to an empty line, the next header or the
// end). Lines are joined again with CR LF and no CR LF after the last one.
// Removing an entry or a section that does not exist leaves the text as it is.
void SetIniTextValue(std::string& iniText, std::string_view section, std::string_view key, std::string_view value);

}  // namespace quel
