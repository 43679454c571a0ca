#pragma once
// The number formats a workbook knows by number (0-49) and the test whether
// a format shows a date.
#include <optional>
#include <string_view>

namespace quel {

// The built-in number of a format text ("@" is 49, "0.00%" 10); none for a
// format of its own.
std::optional<int> BuiltInNumberFormatId(std::string_view code);

// The text of a built-in format; empty for "General" and unknown numbers.
std::string_view BuiltInNumberFormatCode(int id);

// Whether cells of the built-in format show dates or times: 14-22, 45-47.
bool IsBuiltInDateFormat(int id);

// Whether a format text shows a date or time: a day, month, year, hour or
// second code outside quoted texts, brackets and escaped characters.
bool IsDateFormatCode(std::string_view code);

}  // namespace quel
