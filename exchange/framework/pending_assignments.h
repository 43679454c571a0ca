#pragma once
// Assignments an importer reads row by row, placed in the plan in one pass
// at the end: a row for a task and resource read before (or already in the
// plan) adds its quantities to the first instead of making a second
// assignment.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/records/assignment_record.h"

namespace quel {

class CBrenmoDoc;

// What became of a row's assignment.
enum class PendingRow { kAdded, kMerged, kMergeOverflows };

class PendingAssignments {
 public:
  // kMerged when the pair was read before and the quantities were added;
  // kMergeOverflows (nothing changed) when a sum would not be finite.
  PendingRow AddOrAccumulate(CBrenmoDoc& plan, int task, const CAssignment& assignment);
  // Writes the rows kept into the plan's assignment table and forgets them.
  void Insert(CBrenmoDoc& plan);

 private:
  static bool Accumulate(CAssignment& into, const CAssignment& from);
  static std::uint64_t Key(int task, int resource);

  std::unordered_map<std::uint64_t, std::size_t> indexOfPair_;
  std::vector<std::pair<int, CAssignment>> rows_;
};

}  // namespace quel
