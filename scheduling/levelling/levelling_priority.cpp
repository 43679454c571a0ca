#include "scheduling/levelling/levelling_priority.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "scheduling/levelling/levelling_kept_order.h"
#include "scheduling/levelling/levelling_packed_sort.h"

namespace quel {

bool ILevellingPriority::Before(const CTask& /*a*/, const CTask& /*b*/) const { return false; }

void ILevellingPriority::Order(const PlanRecords& records, std::span<const int> tasks, std::span<int> ordered) const {
  // The records are looked up once, not in every comparison.
  struct Row {
    const CTask* record;
    int task;
  };
  std::vector<Row> rows;
  rows.reserve(tasks.size());
  for (int t : tasks) rows.push_back(Row{records.GetTask(t), t});
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return Before(*a.record, *b.record); });
  for (std::size_t r = 0; r < rows.size() && r < ordered.size(); ++r) ordered[r] = rows[r].task;
}

void ILevellingPriority::OrderAgain(const PlanRecords& records, std::span<const int> tasks,
                                    const LevellingListChanges& /*changes*/, std::span<int> ordered) const {
  Order(records, tasks, ordered);
}

void DefaultLevellingPriority::Order(const PlanRecords& records, std::span<const int> tasks,
                                     std::span<int> ordered) const {
  // The position in the list breaks ties, so the order is the stable one.
  std::vector<PackedRow> rows(tasks.size());
  for (std::size_t i = 0; i < tasks.size(); ++i)
    rows[i] = PackedRow{Key(*records.GetTask(tasks[i])), static_cast<std::uint32_t>(i)};
  SortPackedRows(rows);
  for (std::size_t r = 0; r < rows.size() && r < ordered.size(); ++r) ordered[r] = tasks[rows[r].position];
}

SortSpecLevellingPriority::SortSpecLevellingPriority(const SortPlanAccess& plan, const CSortSpec& spec)
    : plan_(plan), spec_(spec) {
  // The outline level, group code and trace role an ordering may read are
  // written by no calculation; only the keys' fields decide.
  readsOnlyCarried_ = true;
  for (int k = 0; k < spec_.GetKeyCount(); ++k) {
    const int field = spec_.GetKey(k).Field.FindCurrentId(plan_.fields);
    // A key whose field no longer resolves reads nothing; a user field
    // reads the value stored with the task, which no calculation writes.
    if (field < 0 || field >= kBuiltInFieldCount) continue;
    if (!IsCarriedField(field)) readsOnlyCarried_ = false;
    if (IsLevellingWrittenField(field)) readsLevellingWritten_ = true;
  }
}

SortSpecLevellingPriority::~SortSpecLevellingPriority() = default;

bool SortSpecLevellingPriority::IsLevellingWrittenField(int field) {
  return field == task_field::kNudgedDate || field == task_field::kBeenScheduled ||
         field == task_field::kNumberOfSuspends;
}

bool SortSpecLevellingPriority::IsCarriedField(int field) {
  namespace f = task_field;
  switch (field) {
    // Stored with the task and written by no calculation.
    case f::kId: case f::kDescription: case f::kWbs: case f::kObs: case f::kComment: case f::kGroupCode:
    case f::kTaskType: case f::kCalendar: case f::kOriginalDuration: case f::kPriority: case f::kAlwaysCritical:
    case f::kProjectNumber: case f::kIgnoreTask: case f::kConstraintType: case f::kConstraintDate:
    case f::kBookmarked: case f::kSummaryLevel: case f::kCanStretch: case f::kActualStart: case f::kActualFinish:
    case f::kBaselineStart: case f::kBaselineFinish: case f::kInterimActualStart: case f::kInterimActualFinish:
    case f::kMeanStart: case f::kMeanFinish: case f::kStartTaskIndicator: case f::kFinishTaskIndicator:
    // Written by levelling itself, whichever recalculation follows.
    case f::kNudgedDate: case f::kBeenScheduled: case f::kNumberOfSuspends:
    // Kept current by the carried-forward recalculation.
    case f::kRemainingDuration: case f::kStart: case f::kFinish: case f::kEarlyStart: case f::kEarlyFinish:
    case f::kLateStart: case f::kLateFinish: case f::kTotalStartFloat: case f::kTotalFinishFloat:
    case f::kFreeStartFloat: case f::kFreeFinishFloat:
      return true;
    // Among others: the just-in-time dates, the critical mark, costs and
    // other figures worked out from the results.
    default:
      return false;
  }
}

void SortSpecLevellingPriority::Order(const PlanRecords& /*records*/, std::span<const int> tasks,
                                      std::span<int> ordered) const {
  CSortEngine::Sort(plan_, spec_, ordered, tasks);
}

void SortSpecLevellingPriority::OrderAgain(const PlanRecords& /*records*/, std::span<const int> tasks,
                                           const LevellingListChanges& changes, std::span<int> ordered) const {
  if (kept_ == nullptr) kept_ = std::make_unique<KeptSortOrder>();
  // Values levelling writes itself are not among the told ones: with a key
  // on one every listed task is looked at.
  const bool told = changes.told && !readsLevellingWritten_;
  kept_->Order(plan_, spec_, tasks, changes.restart, told ? &changes.tasks : nullptr, ordered);
}

}  // namespace quel
