#pragma once
// Text routines of the export that are not records: the activity-id form,
// work breakdown code numbers, message placeholders and the path form.
#include <string>
#include <string_view>
#include <vector>

namespace quel::mallor {

// A numeric id right in 10 columns; any other id unchanged. A numeric id of
// more than 10 characters raises BatchError.
std::string FormatActivityId(std::string_view id);
// One level of a work breakdown code: at least three digits (1 gives 001).
std::string WbsLevelNumber(int number);
std::string StripWbsSeparators(std::string_view code);
// 0 for an empty code, else the number of levels.
int CountWbsLevels(std::string_view code);
// Each value replaces the first "%x" left in the text, in order.
std::string FillPlaceholders(std::string text, const std::vector<std::string>& values);
// The path without one trailing separator, or "(source path invalid)" when
// nothing is there (this system has no short path names).
std::string ShortPathOf(std::string_view path);

}  // namespace quel::mallor
