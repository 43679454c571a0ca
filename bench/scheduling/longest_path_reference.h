#pragma once
// The yardstick of the time analysis benchmarks: a bare forward and backward
// longest-path pass over compressed arrays (durations, successor and
// predecessor lists with lags, a topological order) of a plan's logic links,
// with no calendars, progress or constraints. A project's analysis time is
// reported as a multiple of it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"

namespace quel {

class LongestPathReference {
 public:
  explicit LongestPathReference(const PlanRecords& records) {
    const int n = records.GetTaskCount();
    const std::size_t size = static_cast<std::size_t>(n);
    duration_.resize(size);
    predecessorStart_.assign(size + 1, 0);
    successorStart_.assign(size + 1, 0);
    for (int t = 0; t < n; ++t) {
      const CTask& task = *records.GetTask(t);
      duration_[static_cast<std::size_t>(t)] = task.RemainingDuration;
      for (int i = 0; i < task.PredecessorCount + task.SuccessorCount; ++i) {
        const CLink& link = *records.GetLink(task.FirstLink + i);
        if (IsHierarchyLinkKind(link.Kind)) continue;
        const bool predecessor = i < task.PredecessorCount;
        (predecessor ? predecessors_ : successors_).push_back(Arc{link.Task, link.Lag});
      }
      predecessorStart_[static_cast<std::size_t>(t) + 1] = static_cast<std::int32_t>(predecessors_.size());
      successorStart_[static_cast<std::size_t>(t) + 1] = static_cast<std::int32_t>(successors_.size());
    }
    // Kahn's order over the predecessor counts.
    std::vector<std::int32_t> waiting(size);
    for (std::size_t t = 0; t < size; ++t) waiting[t] = predecessorStart_[t + 1] - predecessorStart_[t];
    for (int t = 0; t < n; ++t)
      if (waiting[static_cast<std::size_t>(t)] == 0) order_.push_back(t);
    for (std::size_t i = 0; i < order_.size(); ++i) {
      const std::size_t t = static_cast<std::size_t>(order_[i]);
      for (std::int32_t a = successorStart_[t]; a < successorStart_[t + 1]; ++a) {
        const std::int32_t s = successors_[static_cast<std::size_t>(a)].task;
        if (--waiting[static_cast<std::size_t>(s)] == 0) order_.push_back(s);
      }
    }
    earlyStart_.resize(size);
    earlyFinish_.resize(size);
    lateStart_.resize(size);
    lateFinish_.resize(size);
  }

  // One forward and one backward pass; returns the project end.
  std::int32_t Run() {
    std::int32_t end = 0;
    for (const std::int32_t t : order_) {
      const std::size_t x = static_cast<std::size_t>(t);
      std::int32_t start = 0;
      for (std::int32_t a = predecessorStart_[x]; a < predecessorStart_[x + 1]; ++a) {
        const Arc& arc = predecessors_[static_cast<std::size_t>(a)];
        start = std::max(start, earlyFinish_[static_cast<std::size_t>(arc.task)] + arc.lag);
      }
      earlyStart_[x] = start;
      earlyFinish_[x] = start + duration_[x];
      end = std::max(end, earlyFinish_[x]);
    }
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      const std::size_t x = static_cast<std::size_t>(*it);
      std::int32_t finish = end;
      for (std::int32_t a = successorStart_[x]; a < successorStart_[x + 1]; ++a) {
        const Arc& arc = successors_[static_cast<std::size_t>(a)];
        finish = std::min(finish, lateStart_[static_cast<std::size_t>(arc.task)] - arc.lag);
      }
      lateFinish_[x] = finish;
      lateStart_[x] = finish - duration_[x];
    }
    return end;
  }

  // Seconds per Run, the mean over a hundred runs (measured as the
  // analysis is, so that load on the machine weighs on both alike).
  double SecondsPerRun() {
    using Clock = std::chrono::steady_clock;
    constexpr int kRuns = 100;
    sink_ += Run();  // warm
    const auto start = Clock::now();
    for (int r = 0; r < kRuns; ++r) sink_ += Run();
    const std::chrono::duration<double> spent = Clock::now() - start;
    return spent.count() / kRuns;
  }

  std::int64_t Sink() const { return sink_; }

 private:
  struct Arc {
    std::int32_t task;
    std::int32_t lag;
  };
  std::vector<std::int32_t> duration_;
  std::vector<std::int32_t> predecessorStart_;
  std::vector<std::int32_t> successorStart_;
  std::vector<Arc> predecessors_;
  std::vector<Arc> successors_;
  std::vector<std::int32_t> order_;
  std::vector<std::int32_t> earlyStart_;
  std::vector<std::int32_t> earlyFinish_;
  std::vector<std::int32_t> lateStart_;
  std::vector<std::int32_t> lateFinish_;
  std::int64_t sink_ = 0;
};

}  // namespace quel
