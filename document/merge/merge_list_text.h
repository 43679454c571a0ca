#pragma once
// The merge list as the native plan file keeps it: the number of entries,
// then each entry's stored line after a '|'.
#include <string>
#include <string_view>

#include "core/text/tokens.h"

namespace quel {

// How lines of earlier plans stored each '#'.
inline constexpr std::string_view kOldMergeHashForm = "||^||";

std::string JoinMergeListText(const StringArray& lines);
// Appends the entries the text holds: at most its count, never more than it
// carries. Lists written earlier stored each '#' of a line as "||^||"; those
// are turned back first, so such an entry stays whole.
void AppendMergeListLines(std::string_view text, StringArray& lines);

}  // namespace quel
