// Many task, link or assignment records put into their table in one pass: inserting
// them one at a time moves every later record for each one.
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// Positions rising, each inside a table of oldCount + positions.size()
// records that the table can hold.
bool FitsInsertion(std::span<const int> positions, int oldCount, int capacity) {
  const auto added = static_cast<int>(positions.size());
  if (added > capacity - oldCount) return false;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i] < 0 || positions[i] >= oldCount + added) return false;
    if (i > 0 && positions[i] <= positions[i - 1]) return false;
  }
  return true;
}

// The table holds its oldCount records and, appended after them, the new
// ones in the positions' order. Moves every record to its final slot, from
// the top down so each is read before its slot is written, and returns
// where each record went.
template <typename Table>
std::vector<int> MoveAppendedIntoPlace(Table& table, int oldCount, std::span<const int> positions) {
  using Record = std::remove_reference_t<decltype(table[0])>;
  std::vector<Record> appended;
  appended.reserve(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i)
    appended.push_back(std::move(table[oldCount + static_cast<int>(i)]));
  std::vector<int> oldToNew(static_cast<std::size_t>(table.Count()));
  for (std::size_t i = 0; i < positions.size(); ++i)
    oldToNew[static_cast<std::size_t>(oldCount) + i] = positions[i];
  int source = oldCount - 1;
  auto next = positions.size();
  for (int slot = table.Count() - 1; slot >= 0 && next > 0; --slot) {
    if (positions[next - 1] == slot) {
      table[slot] = std::move(appended[--next]);
      continue;
    }
    oldToNew[static_cast<std::size_t>(source)] = slot;
    table[slot] = std::move(table[source]);
    --source;
  }
  // Below the lowest new record nothing moved.
  for (; source >= 0; --source) oldToNew[static_cast<std::size_t>(source)] = source;
  return oldToNew;
}

// A held index of a record that was in the table before: where it went;
// one beyond the table moves up by the number inserted.
int FollowMove(int held, int oldCount, int added, const std::vector<int>& oldToNew) {
  if (held < 0) return held;
  if (held >= oldCount) return held + added;
  return oldToNew[static_cast<std::size_t>(held)];
}

}  // namespace

bool PlanRecords::InsertTaskRecords(std::span<const int> positions, std::span<const CTask* const> tasks) {
  MarkTablesChanged();
  const int oldCount = tasks_.Count();
  if (positions.size() != tasks.size() || !FitsInsertion(positions, oldCount, TaskTable::kCapacity)) return false;
  if (positions.empty()) return true;
  for (const CTask* task : tasks)
    if (task == nullptr) return false;
  CompactLinks();
  MarkNetworkChanged();
  for (const CTask* task : tasks) tasks_.Append(*task);
  const auto added = static_cast<int>(positions.size());
  const std::vector<int> oldToNew = MoveAppendedIntoPlace(tasks_, oldCount, positions);
  for (const int position : positions) tasks_[position].Document = this;
  links_.ForEach([&](CLink& link) { link.Task = FollowMove(link.Task, oldCount, added, oldToNew); });
  idIndexCurrent_ = false;
  NotifyInserted(PlanTable::Tasks, positions);
  return true;
}

bool PlanRecords::InsertLinkRecords(std::span<const int> positions, std::span<const CLink> records) {
  MarkTablesChanged();
  EndLinkRemovals();
  CompactLinks();
  const int oldCount = links_.Count();
  if (positions.size() != records.size() || !FitsInsertion(positions, oldCount, LinkTable::kCapacity)) return false;
  if (positions.empty()) return true;
  MarkNetworkChanged();
  for (const CLink& link : records) links_.Append(link);
  const auto added = static_cast<int>(positions.size());
  const std::vector<int> oldToNew = MoveAppendedIntoPlace(links_, oldCount, positions);
  tasks_.ForEach([&](CTask& task) {
    if (task.PredecessorCount + task.SuccessorCount <= 0) return;
    task.FirstLink = FollowMove(task.FirstLink, oldCount, added, oldToNew);
  });
  NotifyInserted(PlanTable::Links, positions);
  return true;
}

bool PlanRecords::InsertAssignmentRecords(std::span<const int> positions, std::span<const CAssignment> records,
                                          const std::function<void()>& beforeNotices) {
  MarkTablesChanged();
  EndAssignmentRemovals();
  const int oldCount = assignments_.Count();
  if (positions.size() != records.size() || !FitsInsertion(positions, oldCount, AssignmentTable::kCapacity))
    return false;
  if (positions.empty()) return true;
  for (const CAssignment& assignment : records) assignments_.Append(assignment);
  const auto added = static_cast<int>(positions.size());
  const std::vector<int> oldToNew = MoveAppendedIntoPlace(assignments_, oldCount, positions);
  tasks_.ForEach([&](CTask& task) {
    if (task.AssignmentCount + task.SummaryAssignmentCount <= 0) return;
    task.FirstAssignment = FollowMove(task.FirstAssignment, oldCount, added, oldToNew);
  });
  if (beforeNotices) beforeNotices();
  NotifyInserted(PlanTable::Assignments, positions);
  return true;
}

}  // namespace quel
