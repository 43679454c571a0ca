#pragma once
// A run's task sums added on a thread of their own. The sums of the
// iterations must be added in iteration order (floating-point sums depend
// on it), which keeps them on one thread; off the consumer's, the consumer
// only hands each iteration's buffer of values over, in order, and goes on.
// The thread gives each buffer back to the run's pool once it is added, so
// the sums hold no values of their own; woken with several waiting, it adds
// them in one walk over the tasks.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "risk/run/iteration_value_pool.h"
#include "risk/run/monte_carlo_accumulators.h"

namespace quel {

class BackgroundRiskAccumulation {
 public:
  BackgroundRiskAccumulation() = default;
  ~BackgroundRiskAccumulation() {
    Stop();
    Join();
  }
  BackgroundRiskAccumulation(const BackgroundRiskAccumulation&) = delete;
  BackgroundRiskAccumulation& operator=(const BackgroundRiskAccumulation&) = delete;

  // Adds to `accumulators` the values of `pool`'s buffers (both must
  // outlive the thread) on a thread of its own. False when no thread could
  // be started.
  bool Start(std::span<TaskRiskAccumulator> accumulators, IterationValuePool& pool);
  bool Running() const { return thread_.joinable() && !stopped_; }
  // Hands over the pool's buffer `buffer` with the next iteration's values
  // (as many as the accumulators); it goes back to the pool once added.
  void Add(int buffer);
  // Waits until every iteration handed over is added: the sums are then
  // complete, and the caller may add to them itself.
  void Drain();
  // Adds what is still handed over on the calling thread (after any add in
  // progress), so the sums are complete, and lets the thread end: it is
  // joined at the next Start or at the end, once it has long ended, rather
  // than woken and waited for here.
  void Stop();
  // Any thread: adds what was handed over, unless another thread is adding
  // it; true when it added some. The pool's workers that would wait for a
  // buffer do, rather than wait for a thread a busy machine may not run.
  bool HelpAdd();

 private:
  void AddAll();
  void Join();
  // Under addingMutex_: adds a few iterations handed over and gives their
  // buffers back; how many.
  std::size_t AddHandedOver();
  // Under the lock: the adder, waiting, has iterations enough to wake for.
  bool ShouldWake() const {
    return handed_ - added_ >= batch_ || ((draining_ || hurry_) && handed_ > added_);
  }

  std::span<TaskRiskAccumulator> accumulators_;
  IterationValuePool* pool_ = nullptr;
  std::mutex mutex_;
  // Held while adding: one thread at a time adds, in iteration order.
  std::mutex addingMutex_;
  std::condition_variable handedSignal_;  // the adder: values came
  std::condition_variable addedSignal_;   // a drain: values were added
  // The buffers handed over, in iteration order: no more than the pool
  // has are ever out at once.
  std::vector<int> queue_;
  std::size_t batch_ = 1;
  std::size_t handed_ = 0;
  std::size_t added_ = 0;
  bool closing_ = false;
  bool draining_ = false;
  // A worker waits for a buffer: what was handed over is added now.
  bool hurry_ = false;
  // Stopped: the thread adds nothing more and ends by itself.
  bool stopped_ = false;
  std::jthread thread_;
};

}  // namespace quel
