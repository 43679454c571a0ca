#pragma once
// The projects of an import as ObjectIds, and the filter the bridge is
// asked with. Ids are kept as numbers and the filter is built from them at
// use, so a remembered or handed-over text can never add to the filter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::enterprise {

// "ObjectId = '11' OR ObjectId = '12' " (each condition followed by a blank).
std::string BuildProjectFilter(const std::vector<int>& ids);
// The ids of "101,102" (blanks around ids allowed); none when anything
// else stands in the text or it names no id.
std::optional<std::vector<int>> ParseProjectIdList(std::string_view text);
// The ids of a filter exactly as BuildProjectFilter writes it; none for any
// other text.
std::optional<std::vector<int>> ParseProjectFilter(std::string_view text);
// "101,102".
std::string FormatProjectIdList(const std::vector<int>& ids);

}  // namespace quel::enterprise
