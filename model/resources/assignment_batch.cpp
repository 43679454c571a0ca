#include "model/resources/assignment_batch.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/records/plan_records.h"
#include "model/records/record_blocks.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

bool HasRecords(const CTask& task) { return task.AssignmentCount + task.SummaryAssignmentCount > 0; }
bool IsGroup(int group) { return group == kAssignmentGroupResources || group == kAssignmentGroupSummary; }

// Every block inside the table and no two sharing a record: the shape in
// which records can be placed block by block.
bool IsAssignmentTableWellFormed(const PlanRecords& records) {
  std::vector<RecordBlock> blocks;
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
  return inTable && RecordBlocksAreDisjoint(blocks);
}

}  // namespace

AssignmentBatch::AssignmentBatch(PlanRecords& records, PlanResources& resources, AssignmentPlacement placement)
    : records_(records), resources_(resources),
      batched_(placement == AssignmentPlacement::OnePass && IsAssignmentTableWellFormed(records)),
      tasksAtStart_(records.GetTaskCount()) {}

AssignmentBatch::~AssignmentBatch() { Commit(); }

bool AssignmentBatch::KeepsBatching(int task) {
  if (!batched_) return false;
  // A task appended with records of its own was not part of the check.
  const bool unchecked = task >= tasksAtStart_ && records_.IsTaskIndex(task) &&
                         (static_cast<std::size_t>(task) >= touched_.size() ||
                          !touched_[static_cast<std::size_t>(task)].touched) &&
                         (records_.GetTask(task)->AssignmentCount != 0 ||
                          records_.GetTask(task)->SummaryAssignmentCount != 0);
  if (!unchecked) return true;
  Commit();
  batched_ = false;
  return false;
}

AssignmentBatch::TouchedBlock& AssignmentBatch::Touch(int task) {
  const auto at = static_cast<std::size_t>(task);
  if (at >= touched_.size()) touched_.resize(std::max(at + 1, static_cast<std::size_t>(records_.GetTaskCount())));
  TouchedBlock& block = touched_[at];
  if (block.touched) return block;
  block.touched = true;
  block.hadRecords = HasRecords(*records_.GetTask(task));
  // An empty block starts at the end of the table as it is when it gets
  // its first record: after every block started before it.
  if (!block.hadRecords) block.createdOrder = creations_++;
  touchedTasks_.push_back(task);
  return block;
}

bool AssignmentBatch::InsertAssignment(int task, const CAssignment& assignment, int group) {
  if (!KeepsBatching(task)) return resources_.InsertAssignment(task, assignment, group);
  if (!IsGroup(group) || !records_.IsTaskIndex(task)) return false;
  if (pending_.size() >=
      static_cast<std::size_t>(PlanRecords::AssignmentTable::kCapacity - records_.GetAssignmentCount()))
    return false;
  Touch(task);
  pending_.push_back({task, group, assignment});
  return true;
}

void AssignmentBatch::Reserve(std::size_t assignments, std::size_t tasks) {
  if (!batched_) return;
  pending_.reserve(pending_.size() + assignments);
  touchedTasks_.reserve(touchedTasks_.size() + tasks);
  touched_.reserve(std::max(touched_.size(), static_cast<std::size_t>(records_.GetTaskCount()) + tasks));
}

void AssignmentBatch::Commit() {
  if (!batched_ || pending_.empty()) return;
  // Blocks that held records keep their order in the table; blocks started
  // by the batch follow at its end in the order they were started.
  std::vector<int> order = touchedTasks_;
  const auto key = [this](int task) {
    const TouchedBlock& block = touched_[static_cast<std::size_t>(task)];
    return block.hadRecords ? std::pair<int, std::int64_t>(0, records_.GetTask(task)->FirstAssignment)
                            : std::pair<int, std::int64_t>(1, block.createdOrder);
  };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  for (std::size_t rank = 0; rank < order.size(); ++rank)
    touched_[static_cast<std::size_t>(order[rank])].rank = static_cast<int>(rank);

  // The pending records by block and group, each group in the order the
  // records came (a counting sort).
  const auto bucketOf = [this](const Pending& p) {
    return static_cast<std::size_t>(touched_[static_cast<std::size_t>(p.task)].rank) * 2 +
           static_cast<std::size_t>(p.group);
  };
  std::vector<std::size_t> bucketStart(order.size() * 2 + 1, 0);
  for (const Pending& p : pending_) ++bucketStart[bucketOf(p) + 1];
  for (std::size_t b = 1; b < bucketStart.size(); ++b) bucketStart[b] += bucketStart[b - 1];
  std::vector<const Pending*> sorted(pending_.size());
  {
    std::vector<std::size_t> next(bucketStart.begin(), bucketStart.end() - 1);
    for (const Pending& p : pending_) sorted[next[bucketOf(p)]++] = &p;
  }

  struct Layout {
    int task;
    std::int32_t first;
    std::int32_t resources;
    std::int32_t summaries;
  };
  std::vector<Layout> layouts;
  layouts.reserve(order.size());
  std::vector<int> positions;
  std::vector<CAssignment> added;
  positions.reserve(pending_.size());
  added.reserve(pending_.size());
  const int tableEnd = records_.GetAssignmentCount();
  // Each new record goes before the old record at its group's end (the
  // table's end for blocks that were empty), after the new records placed
  // before it.
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const int task = order[rank];
    const CTask& record = *records_.GetTask(task);
    const bool had = touched_[static_cast<std::size_t>(task)].hadRecords;
    const std::int32_t first = had ? record.FirstAssignment : tableEnd;
    const std::int32_t resources = had ? record.AssignmentCount : 0;
    const std::int32_t summaries = had ? record.SummaryAssignmentCount : 0;
    const int ends[2] = {first + resources, first + resources + summaries};
    const auto newFirst = static_cast<std::int32_t>(first + static_cast<int>(added.size()));
    std::int32_t counts[2] = {resources, summaries};
    for (int group = 0; group < 2; ++group) {
      const std::size_t bucket = rank * 2 + static_cast<std::size_t>(group);
      for (std::size_t i = bucketStart[bucket]; i < bucketStart[bucket + 1]; ++i) {
        positions.push_back(ends[group] + static_cast<int>(added.size()));
        added.push_back(sorted[i]->assignment);
        ++counts[group];
      }
    }
    layouts.push_back({task, newFirst, counts[0], counts[1]});
  }

  // The owners' blocks are complete before the store tells its observers.
  records_.InsertAssignmentRecords(positions, added, [&] {
    for (const Layout& layout : layouts) {
      CTask& task = *records_.GetTask(layout.task);
      task.FirstAssignment = layout.first;
      task.AssignmentCount = layout.resources;
      task.SummaryAssignmentCount = layout.summaries;
    }
  });
  for (const int task : touchedTasks_) touched_[static_cast<std::size_t>(task)] = TouchedBlock{};
  touchedTasks_.clear();
  pending_.clear();
  creations_ = 0;
}

}  // namespace quel
