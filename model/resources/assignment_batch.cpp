#include "model/resources/assignment_batch.h"

#include <algorithm>
#include <utility>

#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

bool HasRecords(const CTask& task) { return task.AssignmentCount + task.SummaryAssignmentCount > 0; }
bool IsGroup(int group) { return group == kAssignmentGroupResources || group == kAssignmentGroupSummary; }

// Every block inside the table and no two sharing a record: the shape in
// which records can be placed block by block.
bool IsTableWellFormed(const PlanRecords& records) {
  std::vector<std::pair<std::int32_t, std::int32_t>> blocks;  // first, end
  bool inTable = true;
  records.Tasks().ForEach([&](const CTask& task) {
    if (!inTable) return;
    if (task.AssignmentCount < 0 || task.SummaryAssignmentCount < 0 || !records.IsAssignmentBlockInTable(task)) {
      inTable = false;
      return;
    }
    if (HasRecords(task))
      blocks.emplace_back(task.FirstAssignment,
                          task.FirstAssignment + task.AssignmentCount + task.SummaryAssignmentCount);
  });
  if (!inTable) return false;
  std::sort(blocks.begin(), blocks.end());
  for (std::size_t i = 1; i < blocks.size(); ++i)
    if (blocks[i].first < blocks[i - 1].second) return false;
  return true;
}

}  // namespace

AssignmentBatch::AssignmentBatch(PlanRecords& records, PlanResources& resources, AssignmentPlacement placement)
    : records_(records), resources_(resources),
      batched_(placement == AssignmentPlacement::OnePass && IsTableWellFormed(records)),
      tasksAtStart_(records.GetTaskCount()) {}

AssignmentBatch::~AssignmentBatch() { Commit(); }

bool AssignmentBatch::KeepsBatching(int task) {
  if (!batched_) return false;
  // A task appended with records of its own was not part of the check.
  const bool unchecked = task >= tasksAtStart_ && records_.IsTaskIndex(task) && !blocks_.contains(task) &&
                         (records_.GetTask(task)->AssignmentCount != 0 ||
                          records_.GetTask(task)->SummaryAssignmentCount != 0);
  if (!unchecked) return true;
  Commit();
  batched_ = false;
  return false;
}

bool AssignmentBatch::InsertAssignment(int task, const CAssignment& assignment, int group) {
  if (!KeepsBatching(task)) return resources_.InsertAssignment(task, assignment, group);
  if (!IsGroup(group) || !records_.IsTaskIndex(task)) return false;
  if (pendingCount_ >= PlanRecords::AssignmentTable::kCapacity - records_.GetAssignmentCount()) return false;
  auto [it, added] = blocks_.try_emplace(task);
  PendingBlock& block = it->second;
  if (added) {
    block.hadRecords = HasRecords(*records_.GetTask(task));
    // An empty block starts at the end of the table as it is when it gets
    // its first record: after every block started before it.
    if (!block.hadRecords) block.createdOrder = creations_++;
  }
  block.groups[group].push_back(assignment);
  ++pendingCount_;
  return true;
}

void AssignmentBatch::Commit() {
  if (!batched_ || pendingCount_ == 0) {
    blocks_.clear();
    return;
  }
  struct Placed {
    int task;
    const PendingBlock* block;
    std::int64_t order;  // the block's start in the table, or its creation
  };
  std::vector<Placed> inTable;
  std::vector<Placed> appended;
  for (const auto& [task, block] : blocks_) {
    if (block.hadRecords) inTable.push_back({task, &block, records_.GetTask(task)->FirstAssignment});
    else appended.push_back({task, &block, block.createdOrder});
  }
  const auto byOrder = [](const Placed& a, const Placed& b) { return a.order < b.order; };
  std::sort(inTable.begin(), inTable.end(), byOrder);
  std::sort(appended.begin(), appended.end(), byOrder);

  struct Layout {
    int task;
    std::int32_t first;
    std::int32_t resources;
    std::int32_t summaries;
  };
  std::vector<Layout> layouts;
  layouts.reserve(blocks_.size());
  std::vector<int> positions;
  std::vector<CAssignment> added;
  positions.reserve(static_cast<std::size_t>(pendingCount_));
  added.reserve(static_cast<std::size_t>(pendingCount_));
  // Each new record goes before the old record at its group's end (the
  // table's end for blocks that were empty), after the new records placed
  // before it.
  const auto place = [&](const Placed& placed, std::int32_t first, std::int32_t resources, std::int32_t summaries) {
    const std::vector<CAssignment>(&groups)[2] = placed.block->groups;
    const int ends[2] = {first + resources, first + resources + summaries};
    const auto newFirst = static_cast<std::int32_t>(first + static_cast<int>(added.size()));
    for (int group = 0; group < 2; ++group) {
      for (const CAssignment& assignment : groups[group]) {
        positions.push_back(ends[group] + static_cast<int>(added.size()));
        added.push_back(assignment);
      }
    }
    layouts.push_back({placed.task, newFirst, resources + static_cast<std::int32_t>(groups[0].size()),
                       summaries + static_cast<std::int32_t>(groups[1].size())});
  };
  for (const Placed& placed : inTable) {
    const CTask& task = *records_.GetTask(placed.task);
    place(placed, task.FirstAssignment, task.AssignmentCount, task.SummaryAssignmentCount);
  }
  const int tableEnd = records_.GetAssignmentCount();
  for (const Placed& placed : appended) place(placed, tableEnd, 0, 0);

  // The owners' blocks are complete before the store tells its observers.
  records_.InsertAssignmentRecords(positions, added, [&] {
    for (const Layout& layout : layouts) {
      CTask& task = *records_.GetTask(layout.task);
      task.FirstAssignment = layout.first;
      task.AssignmentCount = layout.resources;
      task.SummaryAssignmentCount = layout.summaries;
    }
  });
  blocks_.clear();
  pendingCount_ = 0;
  creations_ = 0;
}

}  // namespace quel
