#pragma once
// The order in which levelling offers tasks: the plan's levelling priority.
// The plan document gives its sort specification through this; the default
// is the built-in priority (total start float, then free start float, both
// ascending). Ties keep task order.
#include <cstdint>
#include <memory>
#include <span>

#include "model/records/task_record.h"
#include "model/sorting/sort_engine.h"
#include "model/sorting/sort_spec.h"

namespace quel {

class KeptSortOrder;
class PlanRecords;

// What the leveller knows of the changes since the priority last ordered
// its list.
struct LevellingListChanges {
  // The first order of a run: the plan may have changed in any way.
  bool restart = true;
  // When set, `tasks` names every task whose values a recalculation wrote
  // since the last order (the leveller's own marks, levelled starts and
  // splits aside); otherwise any task's values may have changed.
  bool told = false;
  std::span<const std::int32_t> tasks;
};

class ILevellingPriority {
 public:
  virtual ~ILevellingPriority() = default;
  // A strict weak order: true when a comes before b. The default ranks
  // every task alike, so task order stands.
  virtual bool Before(const CTask& a, const CTask& b) const;
  // Writes the tasks (given in task order) into `ordered` (as many
  // entries), highest priority first. The default sorts stably with Before.
  virtual void Order(const PlanRecords& records, std::span<const int> tasks, std::span<int> ordered) const;
  // True when the order reads only task values that a cycle's carried-forward
  // recalculation keeps current (the early, scheduled and late dates, floats,
  // durations, and what no calculation writes); false (the default, for an
  // order that does not say) sends every cycle through the whole calculation.
  virtual bool ReadsOnlyCarriedValues() const { return false; }
  // The order Order gives, for the leveller's next cycle; a priority that
  // keeps its order between cycles mends it for the changes instead of
  // sorting again. The default orders afresh.
  virtual void OrderAgain(const PlanRecords& records, std::span<const int> tasks, const LevellingListChanges& changes,
                          std::span<int> ordered) const;
};

class DefaultLevellingPriority final : public ILevellingPriority {
 public:
  bool Before(const CTask& a, const CTask& b) const override {
    if (a.TotalStartFloat != b.TotalStartFloat) return a.TotalStartFloat < b.TotalStartFloat;
    return a.FreeStartFloat < b.FreeStartFloat;
  }
  bool ReadsOnlyCarriedValues() const override { return true; }
  // The task's place as one number: tasks in the order of their keys, ties
  // in task order, are in the order of Before.
  static std::uint64_t Key(const CTask& task) { return Key(task.TotalStartFloat, task.FreeStartFloat); }
  static std::uint64_t Key(std::int32_t totalStartFloat, std::int32_t freeStartFloat) {
    // Each float with its sign bit flipped compares as an unsigned number.
    const auto biased = [](std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x80000000U; };
    return (std::uint64_t{biased(totalStartFloat)} << 32) | biased(freeStartFloat);
  }
  // The same order as Before, sorted on packed keys: the floats are read
  // once per task, not in every comparison.
  void Order(const PlanRecords& records, std::span<const int> tasks, std::span<int> ordered) const override;
};

// The priority of a sort specification, ordered by the sort engine as a
// view orders its task list.
class SortSpecLevellingPriority final : public ILevellingPriority {
 public:
  // The plan must outlive the object; the sort keys are copied.
  SortSpecLevellingPriority(const SortPlanAccess& plan, const CSortSpec& spec);
  ~SortSpecLevellingPriority() override;
  void Order(const PlanRecords& records, std::span<const int> tasks, std::span<int> ordered) const override;
  // Keeps the order of one run (one leveller at a time) and mends it.
  void OrderAgain(const PlanRecords& records, std::span<const int> tasks, const LevellingListChanges& changes,
                  std::span<int> ordered) const override;
  bool ReadsOnlyCarriedValues() const override { return readsOnlyCarried_; }

  // Whether a sort on the field (a task field id) reads only values the
  // carried-forward recalculation keeps current. Unknown ids answer false.
  static bool IsCarriedField(int field);
  // Whether levelling itself writes the field (the levelled start, the
  // levelled mark, the split count), apart from any recalculation.
  static bool IsLevellingWrittenField(int field);

 private:
  SortPlanAccess plan_;
  CSortSpec spec_;
  bool readsOnlyCarried_ = false;
  bool readsLevellingWritten_ = false;
  // The order between cycles: part of ordering, not of the priority's value.
  mutable std::unique_ptr<KeptSortOrder> kept_;
};

}  // namespace quel
