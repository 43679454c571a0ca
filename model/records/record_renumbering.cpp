#include "model/records/record_renumbering.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quel {

namespace {

std::size_t SequenceSlot(int index) { return static_cast<std::size_t>(index); }

// The positions (into `values`) of a longest strictly rising run of values,
// not necessarily contiguous, in order.
std::vector<int> LongestRisingRun(const std::vector<int>& values) {
  const int count = static_cast<int>(values.size());
  std::vector<int> tails;  // tails[k]: position of the least last value of a run of length k + 1
  std::vector<int> previous(values.size(), -1);
  for (int i = 0; i < count; ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[SequenceSlot(i)],
                                     [&values](int position, int value) { return values[SequenceSlot(position)] < value; });
    if (at != tails.begin()) previous[SequenceSlot(i)] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<int> run(tails.size());
  for (int i = tails.empty() ? -1 : tails.back(), k = static_cast<int>(tails.size()) - 1; i >= 0;
       i = previous[SequenceSlot(i)], --k)
    run[SequenceSlot(k)] = i;
  return run;
}

}  // namespace

bool IsRecordRenumberingMap(std::span<const int> oldToNew, int newCount) {
  if (newCount < 0) return false;
  std::vector<char> seen(SequenceSlot(newCount), 0);
  int placed = 0;
  for (const int index : oldToNew) {
    if (index == -1) continue;
    if (index < 0 || index >= newCount || seen[SequenceSlot(index)] != 0) return false;
    seen[SequenceSlot(index)] = 1;
    ++placed;
  }
  return placed == newCount;
}

void IRecordRenumberingObserver::OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) {
  // Survivors in their old order, with their new indexes.
  std::vector<int> survivors;
  std::vector<int> newIndexes;
  for (std::size_t old = 0; old < oldToNew.size(); ++old) {
    if (oldToNew[old] < 0) continue;
    survivors.push_back(static_cast<int>(old));
    newIndexes.push_back(oldToNew[old]);
  }
  if (!IsRecordRenumberingMap(oldToNew, static_cast<int>(survivors.size()))) return;

  // The survivors that stay where they are relative to each other; the
  // others move (none when the order was kept).
  std::vector<char> moved(survivors.size(), 0);
  if (!std::is_sorted(newIndexes.begin(), newIndexes.end())) {
    std::fill(moved.begin(), moved.end(), char{1});
    for (const int position : LongestRisingRun(newIndexes)) moved[SequenceSlot(position)] = 0;
  }

  // Removals from the top down leave every lower index where it was.
  std::vector<char> leaves(oldToNew.size(), 0);
  for (std::size_t old = 0; old < oldToNew.size(); ++old) leaves[old] = static_cast<char>(oldToNew[old] < 0);
  std::vector<int> putBack;
  for (std::size_t k = 0; k < survivors.size(); ++k) {
    if (moved[k] == 0) continue;
    leaves[SequenceSlot(survivors[k])] = 1;
    putBack.push_back(newIndexes[k]);
  }
  for (int old = static_cast<int>(oldToNew.size()) - 1; old >= 0; --old)
    if (leaves[SequenceSlot(old)] != 0) OnRecordRemoved(table, old);
  // The kept records are in their final order; each moved one inserted at
  // its final index, lowest first, finds every record before it in place.
  std::sort(putBack.begin(), putBack.end());
  for (const int index : putBack) OnRecordInserted(table, index);
}

}  // namespace quel
