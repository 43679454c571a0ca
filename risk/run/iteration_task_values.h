#pragma once
// One iteration's task values as a run on several workers holds them from a
// worker's read until the sums take them: one byte of marks, and for each
// task present three 16-bit steps — its start from the last present task's
// start, its finish from its own start, its calculated duration — with the
// value itself in a list beside them where a step does not fit; costs only
// for an iteration whose costs differ from the run's usual ones (most
// iterations of most plans sample no cost and leave every task's cost as
// it was): 7 bytes a task where the steps fit instead of 13. Neighbouring
// tasks start close together and most tasks are short against 32,767
// periods, so few values go to the list. Values are set task by task in
// task order and read back in task order, the same values bit for bit.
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
  void Begin() {
    ownCosts_ = false;
    lastStart_ = 0;
    whole_.clear();
  }
  // Inline: a worker sets every task of every iteration it reads.
  void Set(std::size_t task, const TaskIterationValue& value) {
    marks_[task] = static_cast<std::uint8_t>((value.exists ? kExists : 0) | (value.critical ? kCritical : 0));
    const std::int64_t startStep = std::int64_t{value.start} - lastStart_;
    const std::int64_t finishStep = std::int64_t{value.finish} - value.start;
    lastStart_ = value.start;
    if (FitsStep(startStep) && FitsStep(finishStep) && FitsStep(value.duration)) [[likely]] {
      startStep_[task] = static_cast<std::int16_t>(startStep);
      finishStep_[task] = static_cast<std::int16_t>(finishStep);
      duration_[task] = static_cast<std::int16_t>(value.duration);
    } else {
      SetWithWhole(task, value, startStep, finishStep);
    }
    if (ownCosts_ || !IsUsualCost(task, value.cost)) SetCost(task, value.cost);
  }
  // A task absent from the iteration: nothing of it is read back but that.
  void SetAbsent(std::size_t task) { marks_[task] = 0; }
  // Every task's value, in task order (`values` as long as the buffer).
  void Read(std::span<TaskIterationValue> values) const;
  // One task's value: walks the tasks before it (for checks).
  TaskIterationValue Get(std::size_t task) const;
  // The iteration holds costs of its own.
  bool HoldsOwnCosts() const { return ownCosts_; }
  // Values kept whole because their step did not fit.
  std::size_t WholeCount() const { return whole_.size(); }

 private:
  friend void AddRiskIterations(std::span<TaskRiskAccumulator> accumulators,
                                std::span<const IterationTaskValues* const> iterations);
  static constexpr std::uint8_t kExists = 1;
  static constexpr std::uint8_t kCritical = 2;
  // A step that stands for the next value of the whole list.
  static constexpr std::int16_t kWhole = INT16_MIN;

  // A step in (kWhole, INT16_MAX].
  static bool FitsStep(std::int64_t step) {
    return static_cast<std::uint64_t>(step + INT16_MAX) <= std::uint64_t{2} * INT16_MAX;
  }
  // Set's steps where one of them does not fit: that value goes whole.
  void SetWithWhole(std::size_t task, const TaskIterationValue& value, std::int64_t startStep,
                    std::int64_t finishStep);
  // Compared bit for bit: the sums must add the very value read.
  bool IsUsualCost(std::size_t task, double cost) const {
    return task < usual_.size() && std::bit_cast<std::uint64_t>(cost) == std::bit_cast<std::uint64_t>(usual_[task]);
  }
  void SetCost(std::size_t task, double cost);
  // Each task's cost as Read gives it, for a task that exists.
  const double* Costs() const { return ownCosts_ ? costs_.data() : usual_.data(); }

  std::vector<std::uint8_t> marks_;
  std::vector<std::int16_t> startStep_;
  std::vector<std::int16_t> finishStep_;
  std::vector<std::int16_t> duration_;
  // The values whose steps are kWhole, in task order and, within a task,
  // start, finish, duration.
  std::vector<std::int32_t> whole_;
  std::int32_t lastStart_ = 0;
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
