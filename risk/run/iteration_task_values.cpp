#include "risk/run/iteration_task_values.h"

#include <algorithm>

namespace quel {

namespace {

// A value from its step (from `from`), or the next whole value when the
// step is `wholeStep`.
std::int32_t FromStep(std::int16_t step, std::int32_t from, const std::int32_t* whole, std::size_t& next,
                      std::int16_t wholeStep) {
  return step == wholeStep ? whole[next++] : from + step;
}

}  // namespace

void IterationTaskValues::Prepare(std::size_t tasks, std::span<const double> usualCosts) {
  marks_.assign(tasks, 0);
  startStep_.assign(tasks, 0);
  finishStep_.assign(tasks, 0);
  duration_.assign(tasks, 0);
  whole_.clear();
  lastStart_ = 0;
  costs_.clear();
  usual_ = usualCosts;
  ownCosts_ = false;
}

void IterationTaskValues::SetWithWhole(std::size_t task, const TaskIterationValue& value, std::int64_t startStep,
                                       std::int64_t finishStep) {
  const auto put = [this](std::int64_t step, std::int32_t whole) {
    if (FitsStep(step)) return static_cast<std::int16_t>(step);
    whole_.push_back(whole);
    return kWhole;
  };
  startStep_[task] = put(startStep, value.start);
  finishStep_[task] = put(finishStep, value.finish);
  duration_[task] = put(value.duration, value.duration);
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

void IterationTaskValues::Read(std::span<TaskIterationValue> values) const {
  std::int32_t lastStart = 0;
  std::size_t whole = 0;
  const double* costs = Costs();
  for (std::size_t t = 0; t < values.size(); ++t) {
    TaskIterationValue& value = values[t];
    value = TaskIterationValue();
    const std::uint8_t marks = marks_[t];
    if ((marks & kExists) == 0) continue;
    value.exists = true;
    value.critical = (marks & kCritical) != 0;
    value.start = FromStep(startStep_[t], lastStart, whole_.data(), whole, kWhole);
    lastStart = value.start;
    value.finish = FromStep(finishStep_[t], value.start, whole_.data(), whole, kWhole);
    value.duration = FromStep(duration_[t], 0, whole_.data(), whole, kWhole);
    value.cost = costs[t];
  }
}

TaskIterationValue IterationTaskValues::Get(std::size_t task) const {
  std::vector<TaskIterationValue> values(task + 1);
  Read(values);
  return values[task];
}

void AddRiskIteration(std::span<TaskRiskAccumulator> accumulators, const IterationTaskValues& values) {
  const IterationTaskValues* const one[] = {&values};
  AddRiskIterations(accumulators, one);
}

namespace {

// One iteration's columns as the sums read them.
struct IterationStreams {
  const std::uint8_t* marks;
  const std::int16_t* startSteps;
  const std::int16_t* finishSteps;
  const std::int16_t* durations;
  const std::int32_t* whole;
  const double* costs;
};

constexpr std::size_t kAtOnce = 4;

// The sums of `n` iterations (at most kAtOnce) over the first `count`
// tasks, in one walk. `N`, when not 0, is `n` fixed: each iteration's last
// start and place in its whole values then stay in registers across the
// tasks (the next task's start steps from it), which a full walk of kAtOnce
// gains from; a shorter one is quicker with them on the stack.
template <std::size_t N>
void AddInOneWalk(std::span<TaskRiskAccumulator> accumulators, std::size_t count, const IterationStreams* streams,
                  std::size_t n, std::uint8_t existsMark, std::uint8_t criticalMark, std::int16_t wholeStep) {
  const std::size_t walked = N > 0 ? N : n;
  std::int32_t lastStart[kAtOnce] = {};
  std::size_t nextWhole[kAtOnce] = {};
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
    for (std::size_t j = 0; j < walked; ++j) {
      const IterationStreams& v = streams[j];
      const std::uint8_t mark = v.marks[t];
      if ((mark & existsMark) == 0) continue;
      ++existCount;
      if ((mark & criticalMark) != 0) ++criticalCount;
      const std::int32_t start = FromStep(v.startSteps[t], lastStart[j], v.whole, nextWhole[j], wholeStep);
      lastStart[j] = start;
      const std::int32_t finish = FromStep(v.finishSteps[t], start, v.whole, nextWhole[j], wholeStep);
      const std::int32_t durationValue = FromStep(v.durations[t], 0, v.whole, nextWhole[j], wholeStep);
      startSum += start;
      finishSum += finish;
      const auto duration = static_cast<double>(durationValue);
      durationSum += duration;
      durationSquareSum += duration * duration;
      const double elapsed = static_cast<double>(std::int64_t{finish} - start + 1);
      elapsedSum += elapsed;
      elapsedSquareSum += elapsed * elapsed;
      const double cost = v.costs[t];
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

}  // namespace

void AddRiskIterations(std::span<TaskRiskAccumulator> accumulators,
                       std::span<const IterationTaskValues* const> iterations) {
  // Four iterations a walk keep every stream it reads in the processor's
  // prefetchers: at 50,000 tasks eight at a time are slower than one
  // (BM_RiskIterationSums).
  for (std::size_t from = 0; from < iterations.size(); from += kAtOnce) {
    const std::size_t n = std::min(kAtOnce, iterations.size() - from);
    std::size_t count = accumulators.size();
    IterationStreams streams[kAtOnce] = {};
    for (std::size_t j = 0; j < n; ++j) {
      const IterationTaskValues& v = *iterations[from + j];
      count = std::min(count, v.size());
      streams[j] = {v.marks_.data(),     v.startStep_.data(), v.finishStep_.data(),
                    v.duration_.data(),  v.whole_.data(),     v.Costs()};
    }
    constexpr std::uint8_t kExists = IterationTaskValues::kExists;
    constexpr std::uint8_t kCritical = IterationTaskValues::kCritical;
    constexpr std::int16_t kWhole = IterationTaskValues::kWhole;
    if (n == kAtOnce) {
      AddInOneWalk<kAtOnce>(accumulators, count, streams, n, kExists, kCritical, kWhole);
    } else {
      AddInOneWalk<0>(accumulators, count, streams, n, kExists, kCritical, kWhole);
    }
  }
}

}  // namespace quel
