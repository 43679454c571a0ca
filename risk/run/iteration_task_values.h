#pragma once
// One iteration's task values as a run on several workers holds them from a
// worker's read until the sums take them: one byte of marks, and for each
// task present three steps — its start from the last present task's start,
// its finish from its own start, its calculated duration — with the value
// itself in a list beside them where a step does not fit; costs only for an
// iteration whose costs differ from the run's usual ones (most iterations of
// most plans sample no cost and leave every task's cost as it was). The
// steps take 16 bits, or 8 for a run whose values mostly fit them
// (StepsFitInBytes): 7 or 4 bytes a task where they fit, instead of 13.
// Neighbouring tasks start close together and most tasks are short, so few
// values go to the list. Values are set task by task in task order and read
// back in task order, the same values bit for bit.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "risk/run/monte_carlo_accumulators.h"

namespace quel {

// One width of steps: a column each of the tasks' start, finish and duration
// steps; the lowest step stands for the next value of the whole list.
template <typename Step>
struct IterationStepColumns {
  static constexpr Step kWhole = std::numeric_limits<Step>::min();
  static bool Fits(std::int64_t step) {
    return static_cast<std::uint64_t>(step + std::numeric_limits<Step>::max()) <=
           std::uint64_t{2} * std::numeric_limits<Step>::max();
  }
  std::vector<Step> start;
  std::vector<Step> finish;
  std::vector<Step> duration;
};

class IterationTaskValues {
 public:
  // Room for `tasks` tasks, in 8-bit steps with `byteSteps`, else 16-bit.
  // `usualCosts` (one a task, or empty: each iteration holds its own) must
  // stay while the buffer is read.
  void Prepare(std::size_t tasks, std::span<const double> usualCosts, bool byteSteps = false);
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
    if (byteSteps_) {
      PutSteps(bytes_, task, value, startStep, finishStep);
    } else {
      PutSteps(shorts_, task, value, startStep, finishStep);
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
  bool HoldsByteSteps() const { return byteSteps_; }

 private:
  friend void AddRiskIterations(std::span<TaskRiskAccumulator> accumulators,
                                std::span<const IterationTaskValues* const> iterations);
  static constexpr std::uint8_t kExists = 1;
  static constexpr std::uint8_t kCritical = 2;
  template <typename Step>
  void PutSteps(IterationStepColumns<Step>& columns, std::size_t task, const TaskIterationValue& value,
                std::int64_t startStep, std::int64_t finishStep) {
    using Columns = IterationStepColumns<Step>;
    if (Columns::Fits(startStep) && Columns::Fits(finishStep) && Columns::Fits(value.duration)) [[likely]] {
      columns.start[task] = static_cast<Step>(startStep);
      columns.finish[task] = static_cast<Step>(finishStep);
      columns.duration[task] = static_cast<Step>(value.duration);
      return;
    }
    // Where one does not fit, that value goes whole.
    const auto put = [this](std::int64_t step, std::int32_t whole) {
      if (Columns::Fits(step)) return static_cast<Step>(step);
      whole_.push_back(whole);
      return Columns::kWhole;
    };
    columns.start[task] = put(startStep, value.start);
    columns.finish[task] = put(finishStep, value.finish);
    columns.duration[task] = put(value.duration, value.duration);
  }
  template <typename Step>
  void ReadSteps(const IterationStepColumns<Step>& columns, std::span<TaskIterationValue> values) const;
  // Compared bit for bit: the sums must add the very value read.
  bool IsUsualCost(std::size_t task, double cost) const {
    return task < usual_.size() && std::bit_cast<std::uint64_t>(cost) == std::bit_cast<std::uint64_t>(usual_[task]);
  }
  void SetCost(std::size_t task, double cost);
  // Each task's cost as Read gives it, for a task that exists.
  const double* Costs() const { return ownCosts_ ? costs_.data() : usual_.data(); }

  std::vector<std::uint8_t> marks_;
  // The steps, in one width (the other's columns stay empty).
  bool byteSteps_ = false;
  IterationStepColumns<std::int8_t> bytes_;
  IterationStepColumns<std::int16_t> shorts_;
  // The values whose steps are kWhole, in task order and, within a task,
  // start, finish, duration.
  std::vector<std::int32_t> whole_;
  std::int32_t lastStart_ = 0;
  // Filled from the first task whose cost is not its usual one.
  std::vector<double> costs_;
  std::span<const double> usual_;
  bool ownCosts_ = false;
};

// Whether a run whose iteration read `values` should hold its values in
// 8-bit steps: nearly every present task's steps fit them.
bool StepsFitInBytes(std::span<const TaskIterationValue> values);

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
