#include "risk/run/iteration_task_values.h"

#include <algorithm>

namespace quel {

void IterationTaskValues::Prepare(std::size_t tasks, std::span<const double> usualCosts) {
  marks_.assign(tasks, 0);
  start_.assign(tasks, 0);
  finish_.assign(tasks, 0);
  duration_.assign(tasks, 0);
  costs_.clear();
  usual_ = usualCosts;
  ownCosts_ = false;
}

void IterationTaskValues::SetCost(std::size_t task, double cost) {
  if (!ownCosts_) {
    // The tasks before this one had their usual costs.
    ownCosts_ = true;
    costs_.resize(marks_.size());
    std::copy_n(usual_.begin(), std::min(task, usual_.size()), costs_.begin());
  }
  costs_[task] = cost;
}

TaskIterationValue IterationTaskValues::Get(std::size_t task) const {
  TaskIterationValue value;
  const std::uint8_t marks = marks_[task];
  if ((marks & kExists) == 0) return value;
  value.exists = true;
  value.critical = (marks & kCritical) != 0;
  value.start = start_[task];
  value.finish = finish_[task];
  value.duration = duration_[task];
  value.cost = ownCosts_ ? costs_[task] : usual_[task];
  return value;
}

void AddRiskIteration(std::span<TaskRiskAccumulator> accumulators, const IterationTaskValues& values) {
  const IterationTaskValues* const one[] = {&values};
  AddRiskIterations(accumulators, one);
}

void AddRiskIterations(std::span<TaskRiskAccumulator> accumulators,
                       std::span<const IterationTaskValues* const> iterations) {
  // Four iterations a walk keep every stream it reads in the processor's
  // prefetchers: at 50,000 tasks eight at a time are slower than one
  // (BM_RiskIterationSums).
  constexpr std::size_t kAtOnce = 4;
  for (std::size_t from = 0; from < iterations.size(); from += kAtOnce) {
    const std::size_t n = std::min(kAtOnce, iterations.size() - from);
    std::size_t count = accumulators.size();
    const std::uint8_t* marks[kAtOnce];
    const std::int32_t* starts[kAtOnce];
    const std::int32_t* finishes[kAtOnce];
    const std::int32_t* durations[kAtOnce];
    const double* costs[kAtOnce];
    for (std::size_t j = 0; j < n; ++j) {
      const IterationTaskValues& v = *iterations[from + j];
      count = std::min(count, v.size());
      marks[j] = v.marks_.data();
      starts[j] = v.start_.data();
      finishes[j] = v.finish_.data();
      durations[j] = v.duration_.data();
      costs[j] = v.Costs();
    }
    for (std::size_t t = 0; t < count; ++t) {
      TaskRiskAccumulator& a = accumulators[t];
      // Each sum in a register across the iterations, added in their order
      // as AddRiskIteration adds them one at a time.
      std::int32_t existCount = a.existCount;
      std::int32_t criticalCount = a.criticalCount;
      std::int64_t startSum = a.startSum;
      std::int64_t finishSum = a.finishSum;
      double durationSum = a.durationSum;
      double durationSquareSum = a.durationSquareSum;
      double elapsedSum = a.elapsedSum;
      double elapsedSquareSum = a.elapsedSquareSum;
      double costSum = a.costSum;
      double costSquareSum = a.costSquareSum;
      for (std::size_t j = 0; j < n; ++j) {
        const std::uint8_t mark = marks[j][t];
        if ((mark & IterationTaskValues::kExists) == 0) continue;
        ++existCount;
        if ((mark & IterationTaskValues::kCritical) != 0) ++criticalCount;
        const std::int32_t start = starts[j][t];
        const std::int32_t finish = finishes[j][t];
        startSum += start;
        finishSum += finish;
        const auto duration = static_cast<double>(durations[j][t]);
        durationSum += duration;
        durationSquareSum += duration * duration;
        const double elapsed = static_cast<double>(std::int64_t{finish} - start + 1);
        elapsedSum += elapsed;
        elapsedSquareSum += elapsed * elapsed;
        const double cost = costs[j][t];
        costSum += cost;
        costSquareSum += cost * cost;
      }
      a.existCount = existCount;
      a.criticalCount = criticalCount;
      a.startSum = startSum;
      a.finishSum = finishSum;
      a.durationSum = durationSum;
      a.durationSquareSum = durationSquareSum;
      a.elapsedSum = elapsedSum;
      a.elapsedSquareSum = elapsedSquareSum;
      a.costSum = costSum;
      a.costSquareSum = costSquareSum;
    }
  }
}

}  // namespace quel
