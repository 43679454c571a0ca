#pragma once
// A task's resource assignments typed as one line of text, e.g.
// "R1[2];R2;R3[Spread]", read back into one entry per listed resource. In
// text mode (the resource risk functions) the bracket holds a distribution
// text with brackets of its own, e.g. "R1[TRIANGLE(1,2,3)]", kept whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/links/link_list_text.h"

namespace quel {

class PlanNumberFormat;

struct ResourceListEntry {
  std::string resourceId;  // upper-cased
  std::int32_t resourceIndex = -1;  // the caller finds the resource
  double quantity = 1.0;   // the bracket read as a number; 1 without brackets
  std::string bracketText;  // text mode: the bracket's content, upper-cased
  std::int32_t loading = -1;  // 0 Front, 1 Back, 2 Normal, 3 Spread (string 7528); -1 none
};

// Reads the list into `entries` (emptied first). The text is upper-cased
// and its brackets of any shape read as '[' and ']'. Returns 0, or 1 on a
// format error with the entries read so far kept. A text of more than
// maxEntries entries ends there with result 0.
int ParseResourceListText(std::string_view text, std::vector<ResourceListEntry>& entries, bool textMode,
                          const PlanNumberFormat& numbers, std::size_t maxEntries = kMaxListEntries);

}  // namespace quel
