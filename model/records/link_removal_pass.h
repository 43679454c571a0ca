#pragma once
// The state of an open link removal pass (PlanRecords::BeginLinkRemovals):
// which slots of the link table are gaps left behind shrunken blocks, and
// how many gaps lie below a slot, so a slot's index as the table would
// number it without the gaps is one look-up.
#include <cstddef>
#include <vector>

namespace quel {

struct LinkRemovalPass {
  explicit LinkRemovalPass(int slots)
      : gap(static_cast<std::size_t>(slots), 0), counts(static_cast<std::size_t>(slots) + 1, 0) {}

  void MarkGap(int slot) {
    gap[static_cast<std::size_t>(slot)] = 1;
    ++gaps;
    for (std::size_t i = static_cast<std::size_t>(slot) + 1; i < counts.size(); i += i & (~i + 1)) ++counts[i];
  }
  // Gaps in slots below `slot`.
  int GapsBelow(int slot) const {
    int sum = 0;
    for (std::size_t i = static_cast<std::size_t>(slot); i > 0; i -= i & (~i + 1)) sum += counts[i];
    return sum;
  }
  // The index the slot's record has in the table without the gaps.
  int IndexOf(int slot) const { return slot - GapsBelow(slot); }

  std::vector<char> gap;
  // A Fenwick tree over the gap flags (1-based).
  std::vector<int> counts;
  int gaps = 0;
};

}  // namespace quel
