#pragma once
// The state of the link table's slack (PlanRecords::InsertLinkRecord):
// which slots are free, and the order the blocks take when it closes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quel {

struct LinkSlack {
  // One flag per slot of the table.
  std::vector<std::uint8_t> free;
  int freeCount = 0;
  // The slots when the slack opened: a block starting below keeps its place
  // in the order by its start.
  int denseEnd = 0;
  // Blocks starting at or after denseEnd (moved there, or begun since),
  // by start: their place in the order. A block begun since takes the next
  // place after all others.
  std::unordered_map<std::int32_t, std::int64_t> movedKeys;
  std::int64_t nextKey = 0;

  // The blocks' record counts by place (a Fenwick tree, 1-based), for the
  // index a record has in the dense table: places 0 to denseEnd - 1 for the
  // blocks there at the opening, then the blocks begun since.
  std::vector<int> counts;

  std::int64_t KeyOf(std::int32_t first) const {
    if (first < denseEnd) return first;
    const auto found = movedKeys.find(first);
    return found != movedKeys.end() ? found->second : first;
  }
  bool HasPlaceFor(std::int64_t key) const { return key >= 0 && key + 1 < static_cast<std::int64_t>(counts.size()); }
  void Count(std::int64_t key, int delta) {
    for (auto i = static_cast<std::size_t>(key) + 1; i < counts.size(); i += i & (~i + 1)) counts[i] += delta;
  }
  // Records in the blocks placed before `key`.
  int RecordsBefore(std::int64_t key) const {
    int sum = 0;
    for (auto i = static_cast<std::size_t>(key); i > 0; i -= i & (~i + 1)) sum += counts[i];
    return sum;
  }
};

}  // namespace quel
