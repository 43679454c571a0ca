#pragma once
// One iteration's task values as a run on several workers holds them from a
// worker's read until the sums take them: a column each of start, finish
// and calculated duration, one byte of marks, and costs only for an
// iteration whose costs differ from the run's usual ones (most iterations of
// most plans sample no cost and leave every task's cost as it was): 13
// bytes a task instead of 24. Values are set task by task in task order,
// read back in any order, the same values bit for bit.
#include <bit>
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
  // Inline: a worker sets every task of every iteration it reads.
  void Set(std::size_t task, const TaskIterationValue& value) {
    marks_[task] = static_cast<std::uint8_t>((value.exists ? kExists : 0) | (value.critical ? kCritical : 0));
    start_[task] = value.start;
    finish_[task] = value.finish;
    duration_[task] = value.duration;
    if (ownCosts_ || !IsUsualCost(task, value.cost)) SetCost(task, value.cost);
  }
  void SetAbsent(std::size_t task) { marks_[task] = 0; }
  TaskIterationValue Get(std::size_t task) const;
  // The iteration holds costs of its own.
  bool HoldsOwnCosts() const { return ownCosts_; }

 private:
  friend void AddRiskIterations(std::span<TaskRiskAccumulator> accumulators,
                                std::span<const IterationTaskValues* const> iterations);
  static constexpr std::uint8_t kExists = 1;
  static constexpr std::uint8_t kCritical = 2;

  // Compared bit for bit: the sums must add the very value read.
  bool IsUsualCost(std::size_t task, double cost) const {
    return task < usual_.size() && std::bit_cast<std::uint64_t>(cost) == std::bit_cast<std::uint64_t>(usual_[task]);
  }
  void SetCost(std::size_t task, double cost);
  // Each task's cost as Get gives it, for a task that exists.
  const double* Costs() const { return ownCosts_ ? costs_.data() : usual_.data(); }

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
// Adds several iterations' values, in the order given, as one
// AddRiskIteration after the other would (the same sums bit for bit), in
// one walk over the tasks: each task's sums are read and written once for
// them all. The sums are a run's one serial stage beside the consumer, so
// this is what keeps them ahead of many workers.
void AddRiskIterations(std::span<TaskRiskAccumulator> accumulators,
                       std::span<const IterationTaskValues* const> iterations);

}  // namespace quel
