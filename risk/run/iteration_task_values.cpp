#include "risk/run/iteration_task_values.h"

#include <algorithm>

namespace quel {

namespace {

// A value from its step (from `from`), or the next whole value when the
// step stands for one.
template <typename Step>
std::int32_t FromStep(Step step, std::int32_t from, const std::int32_t* whole, std::size_t& next) {
  return step == IterationStepColumns<Step>::kWhole ? whole[next++] : from + step;
}

template <typename Step>
void AssignSteps(IterationStepColumns<Step>& columns, std::size_t tasks) {
  columns.start.assign(tasks, 0);
  columns.finish.assign(tasks, 0);
  columns.duration.assign(tasks, 0);
}

template <typename Step>
void DropSteps(IterationStepColumns<Step>& columns) {
  columns = IterationStepColumns<Step>();
}

}  // namespace

void IterationTaskValues::Prepare(std::size_t tasks, std::span<const double> usualCosts, bool byteSteps) {
  marks_.assign(tasks, 0);
  byteSteps_ = byteSteps;
  if (byteSteps) {
    AssignSteps(bytes_, tasks);
    DropSteps(shorts_);
  } else {
    AssignSteps(shorts_, tasks);
    DropSteps(bytes_);
  }
  whole_.clear();
  lastStart_ = 0;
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

template <typename Step>
void IterationTaskValues::ReadSteps(const IterationStepColumns<Step>& columns,
                                    std::span<TaskIterationValue> values) const {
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
    value.start = FromStep(columns.start[t], lastStart, whole_.data(), whole);
    lastStart = value.start;
    value.finish = FromStep(columns.finish[t], value.start, whole_.data(), whole);
    value.duration = FromStep(columns.duration[t], 0, whole_.data(), whole);
    value.cost = costs[t];
  }
}

void IterationTaskValues::Read(std::span<TaskIterationValue> values) const {
  if (byteSteps_) {
    ReadSteps(bytes_, values);
  } else {
    ReadSteps(shorts_, values);
  }
}

TaskIterationValue IterationTaskValues::Get(std::size_t task) const {
  std::vector<TaskIterationValue> values(task + 1);
  Read(values);
  return values[task];
}

bool StepsFitInBytes(std::span<const TaskIterationValue> values) {
  using Bytes = IterationStepColumns<std::int8_t>;
  std::size_t present = 0;
  std::size_t whole = 0;
  std::int32_t lastStart = 0;
  for (const TaskIterationValue& value : values) {
    if (!value.exists) continue;
    ++present;
    whole += Bytes::Fits(std::int64_t{value.start} - lastStart) ? 0u : 1u;
    whole += Bytes::Fits(std::int64_t{value.finish} - value.start) ? 0u : 1u;
    whole += Bytes::Fits(value.duration) ? 0u : 1u;
    lastStart = value.start;
  }
  // A whole value takes 4 bytes beside its step, so bytes would hold less
  // up to three whole values in four tasks; but each whole value costs the
  // sums a mispredicted branch, and the iterations to come vary: bytes
  // where no more than one task in eight has one.
  return present > 0 && whole * 8 <= present;
}

void AddRiskIteration(std::span<TaskRiskAccumulator> accumulators, const IterationTaskValues& values) {
  const IterationTaskValues* const one[] = {&values};
  AddRiskIterations(accumulators, one);
}

namespace {

constexpr std::size_t kAtOnce = 4;

// One iteration's columns as the sums read them.
template <typename Step>
struct IterationStreams {
  const std::uint8_t* marks;
  const Step* startSteps;
  const Step* finishSteps;
  const Step* durations;
  const std::int32_t* whole;
  const double* costs;
};

// The sums of `n` iterations (at most kAtOnce) over the first `count`
// tasks, in one walk. `N`, when not 0, is `n` fixed: each iteration's last
// start and place in its whole values then stay in registers across the
// tasks (the next task's start steps from it), which a full walk of kAtOnce
// gains from; a shorter one is quicker with them on the stack.
template <std::size_t N, typename Step>
void AddInOneWalk(std::span<TaskRiskAccumulator> accumulators, std::size_t count,
                  const IterationStreams<Step>* streams, std::size_t n, std::uint8_t existsMark,
                  std::uint8_t criticalMark) {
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
      const IterationStreams<Step>& v = streams[j];
      const std::uint8_t mark = v.marks[t];
      if ((mark & existsMark) == 0) continue;
      ++existCount;
      if ((mark & criticalMark) != 0) ++criticalCount;
      const std::int32_t start = FromStep(v.startSteps[t], lastStart[j], v.whole, nextWhole[j]);
      lastStart[j] = start;
      const std::int32_t finish = FromStep(v.finishSteps[t], start, v.whole, nextWhole[j]);
      const std::int32_t durationValue = FromStep(v.durations[t], 0, v.whole, nextWhole[j]);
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

template <typename Step>
void AddStepsInOneWalk(std::span<TaskRiskAccumulator> accumulators, std::size_t count,
                       const IterationStreams<Step>* streams, std::size_t n, std::uint8_t existsMark,
                       std::uint8_t criticalMark) {
  if (n == kAtOnce) {
    AddInOneWalk<kAtOnce>(accumulators, count, streams, n, existsMark, criticalMark);
  } else {
    AddInOneWalk<0>(accumulators, count, streams, n, existsMark, criticalMark);
  }
}

}  // namespace

void AddRiskIterations(std::span<TaskRiskAccumulator> accumulators,
                       std::span<const IterationTaskValues* const> iterations) {
  // Four iterations a walk keep every stream it reads in the processor's
  // prefetchers: at 50,000 tasks eight at a time are slower than one
  // (BM_RiskIterationSums). A walk takes iterations of one step width; the
  // iterations are still added to each task in their order, one walk after
  // the other.
  for (std::size_t from = 0; from < iterations.size();) {
    const bool bytes = iterations[from]->byteSteps_;
    std::size_t n = 1;
    while (n < kAtOnce && from + n < iterations.size() && iterations[from + n]->byteSteps_ == bytes) ++n;
    std::size_t count = accumulators.size();
    IterationStreams<std::int8_t> byteStreams[kAtOnce] = {};
    IterationStreams<std::int16_t> shortStreams[kAtOnce] = {};
    for (std::size_t j = 0; j < n; ++j) {
      const IterationTaskValues& v = *iterations[from + j];
      count = std::min(count, v.size());
      byteStreams[j] = {v.marks_.data(),  v.bytes_.start.data(), v.bytes_.finish.data(), v.bytes_.duration.data(),
                        v.whole_.data(),  v.Costs()};
      shortStreams[j] = {v.marks_.data(), v.shorts_.start.data(), v.shorts_.finish.data(),
                         v.shorts_.duration.data(), v.whole_.data(), v.Costs()};
    }
    constexpr std::uint8_t kExists = IterationTaskValues::kExists;
    constexpr std::uint8_t kCritical = IterationTaskValues::kCritical;
    if (bytes) {
      AddStepsInOneWalk(accumulators, count, byteStreams, n, kExists, kCritical);
    } else {
      AddStepsInOneWalk(accumulators, count, shortStreams, n, kExists, kCritical);
    }
    from += n;
  }
}

}  // namespace quel
