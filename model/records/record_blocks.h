#pragma once
// Blocks of a record table ([first, end) ranges owned by tasks).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quel {

using RecordBlock = std::pair<std::int32_t, std::int32_t>;  // first, end

// True when no two blocks share a record; the list is sorted on the way.
inline bool RecordBlocksAreDisjoint(std::vector<RecordBlock>& blocks) {
  // Blocks laid out in task order come sorted already.
  if (!std::is_sorted(blocks.begin(), blocks.end())) std::sort(blocks.begin(), blocks.end());
  for (std::size_t i = 1; i < blocks.size(); ++i)
    if (blocks[i].first < blocks[i - 1].second) return false;
  return true;
}

}  // namespace quel
