#pragma once
// A run's task sums added on a thread of their own. The sums of the
// iterations must be added in iteration order (floating-point sums depend
// on it), which keeps them on one thread; off the consumer's, the consumer
// only hands each iteration's values over, in order, and goes on. Handing
// over swaps the values with a free buffer of the same size, so nothing is
// allocated per iteration.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "risk/run/monte_carlo_accumulators.h"

namespace quel {

class BackgroundRiskAccumulation {
 public:
  BackgroundRiskAccumulation() = default;
  ~BackgroundRiskAccumulation() { Stop(); }
  BackgroundRiskAccumulation(const BackgroundRiskAccumulation&) = delete;
  BackgroundRiskAccumulation& operator=(const BackgroundRiskAccumulation&) = delete;

  // Adds to `accumulators` (which must outlive the thread) on a thread of
  // its own, with `depth` (at least 1) iterations' values waiting at most.
  // False when no thread could be started.
  bool Start(std::span<TaskRiskAccumulator> accumulators, int depth);
  bool Running() const { return thread_.joinable(); }
  // Hands over one iteration's values (as many as the accumulators); waits
  // while `depth` iterations wait. `values` gets a buffer of the same size
  // back, holding values of an earlier iteration.
  void Add(std::vector<TaskIterationValue>& values);
  // Waits until every iteration handed over is added: the sums are then
  // complete, and the caller may add to them itself.
  void Drain();
  // Drains, then ends the thread.
  void Stop();

 private:
  void AddAll();
  // Under the lock: the adder, waiting, has iterations enough to wake for.
  bool ShouldWake() const { return handed_ - added_ >= batch_ || (draining_ && handed_ > added_); }

  std::span<TaskRiskAccumulator> accumulators_;
  std::mutex mutex_;
  std::condition_variable handedSignal_;  // the adder: values came
  std::condition_variable addedSignal_;   // the consumer: values were added
  std::vector<std::vector<TaskIterationValue>> buffer_;
  std::size_t batch_ = 1;
  std::size_t handed_ = 0;
  std::size_t added_ = 0;
  bool closing_ = false;
  bool draining_ = false;
  std::jthread thread_;
};

}  // namespace quel
