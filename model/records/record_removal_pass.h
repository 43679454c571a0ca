#pragma once
// The state of an open removal pass over one block table of the record
// store (links: PlanRecords::BeginLinkRemovals; assignments:
// BeginAssignmentRemovals): which slots are gaps left behind shrunken
// blocks, and how many gaps lie below a slot, so a slot's index as the
// table would number it without the gaps is one look-up. The pass itself
// works the same on both tables; the members name a task's block in one.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/records/record_blocks.h"
#include "model/records/task_record.h"

namespace quel {

struct RecordRemovalPass {
  explicit RecordRemovalPass(int slots)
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

// Where a task keeps its block of one table: the start and the two counts
// whose sum is the block's length.
struct TaskBlockMembers {
  std::int32_t CTask::*first;
  std::int32_t CTask::*firstCount;
  std::int32_t CTask::*secondCount;

  std::int64_t Length(const CTask& task) const { return std::int64_t{task.*firstCount} + task.*secondCount; }
};

inline constexpr TaskBlockMembers kLinkBlockMembers{&CTask::FirstLink, &CTask::PredecessorCount,
                                                    &CTask::SuccessorCount};
inline constexpr TaskBlockMembers kAssignmentBlockMembers{&CTask::FirstAssignment, &CTask::AssignmentCount,
                                                          &CTask::SummaryAssignmentCount};

// Removals inside one block move nothing outside it only while every block
// lies inside the table and no two share records.
template <typename TaskTable>
bool BlocksAllowRemovalPass(const TaskTable& tasks, TaskBlockMembers members, int tableCount) {
  std::vector<RecordBlock> blocks;
  bool inTable = true;
  tasks.ForEach([&](const CTask& task) {
    const std::int64_t length = members.Length(task);
    if (!inTable || length <= 0) return;
    const std::int64_t first = task.*members.first;
    if (task.*members.firstCount < 0 || task.*members.secondCount < 0 || first < 0 || first + length > tableCount) {
      inTable = false;
      return;
    }
    blocks.emplace_back(static_cast<std::int32_t>(first), static_cast<std::int32_t>(first + length));
  });
  return inTable && RecordBlocksAreDisjoint(blocks);
}

// Removes the record at `at` of the owner's block while a pass is open: the
// rest of the block moves down one slot and leaves a gap at its old end.
// The caller has already taken the record off the owner's counts. Returns
// the index the removal has in the table as the ordinary removals number
// it, or -1 (nothing changed) when the record is not in the block.
template <typename Table>
int RemoveRecordInPass(RecordRemovalPass& pass, Table& table, CTask& owner, int at, TaskBlockMembers members) {
  if (owner.*members.firstCount < 0 || owner.*members.secondCount < 0) return -1;
  const std::int64_t first = owner.*members.first;
  const std::int64_t end = first + members.Length(owner) + 1;
  if (at < first || at >= end || end > table.Count()) return -1;

  const int removedIndex = pass.IndexOf(at);
  for (int slot = at; slot + 1 < end; ++slot) table[slot] = std::move(table[slot + 1]);
  const int gap = static_cast<int>(end - 1);
  table[gap] = {};
  // An emptied block keeps the start it had at its last removal.
  if (members.Length(owner) == 0) owner.*members.first = pass.IndexOf(owner.*members.first);
  pass.MarkGap(gap);
  return removedIndex;
}

// Closes the gaps: every non-empty block start follows its record down and
// the table closes up.
template <typename TaskTable, typename Table>
void CloseRemovalPass(const RecordRemovalPass& pass, TaskTable& tasks, Table& table, TaskBlockMembers members) {
  if (pass.gaps == 0) return;
  tasks.ForEach([&](CTask& task) {
    if (members.Length(task) > 0) task.*members.first = pass.IndexOf(task.*members.first);
  });
  const int oldCount = table.Count();
  int written = 0;
  while (written < oldCount && pass.gap[static_cast<std::size_t>(written)] == 0) ++written;
  for (int slot = written; slot < oldCount; ++slot) {
    if (pass.gap[static_cast<std::size_t>(slot)] != 0) continue;
    table[written++] = std::move(table[slot]);
  }
  while (table.Count() > written) table.Remove(table.Count() - 1);
}

}  // namespace quel
