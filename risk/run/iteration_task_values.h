#pragma once
// One iteration's task values as a run on several workers holds them from a
// worker's read until the sums take them: a column each of start, finish
// and calculated duration, one byte of marks, and costs only for an
// iteration whose costs differ from the run's usual ones (most iterations of
// most plans sample no cost and leave every task's cost as it was): 13
// bytes a task instead of 24. Values are set task by task in task order,
// read back in any order, the same values bit for bit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "risk/run/monte_carlo_accumulators.h"

namespace quel {

class IterationTaskValues {
 public:
  // Room for `tasks` tasks. `usualCosts` (one a task, or empty: each
  // iteration holds its own) must stay while the buffer is read.
  void Prepare(std::size_t tasks, std::span<const double> usualCosts);
  std::size_t size() const { return marks_.size(); }
  // A new iteration: its values follow, from task 0 on.
  void Begin() { ownCosts_ = false; }
  void Set(std::size_t task, const TaskIterationValue& value);
  void SetAbsent(std::size_t task) { marks_[task] = 0; }
  TaskIterationValue Get(std::size_t task) const;
  // The iteration holds costs of its own.
  bool HoldsOwnCosts() const { return ownCosts_; }

 private:
  static constexpr std::uint8_t kExists = 1;
  static constexpr std::uint8_t kCritical = 2;

  std::vector<std::uint8_t> marks_;
  std::vector<std::int32_t> start_;
  std::vector<std::int32_t> finish_;
  std::vector<std::int32_t> duration_;
  // Filled from the first task whose cost is not its usual one.
  std::vector<double> costs_;
  std::span<const double> usual_;
  bool ownCosts_ = false;
};

// Reads what AccumulateRiskIteration adds into `values` (ReadRiskIteration
// with the same arguments otherwise).
double ReadRiskIteration(IterationTaskValues& values, const PlanRecords& records, const ITaskIterationValues& plan,
                         const ScheduleData* kept = nullptr);
double ReadRiskIteration(IterationTaskValues& values, const PlanRecords& records, const ITaskIterationValues& plan,
                         const ScheduleData* kept, const IterationRecordFill& fill);
// Adds them: the same sums, bit for bit, as AddRiskIteration of the values
// read into a span.
void AddRiskIteration(std::span<TaskRiskAccumulator> accumulators, const IterationTaskValues& values);

}  // namespace quel
