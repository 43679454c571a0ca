#pragma once
// Timers that add to a thread's account of a run on several threads
// (OrderedIterationsTimes::Thread), when one is kept: nothing is measured
// for a null account.
#include <chrono>
#include <ctime>

#include "risk/run/ordered_iterations.h"

namespace quel {

// The CPU seconds the calling thread has used.
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Adds the time spent in a wait to the account.
class ThreadWaitTimer {
 public:
  explicit ThreadWaitTimer(OrderedIterationsTimes::Thread* account)
      : account_(account), start_(account != nullptr ? Clock::now() : Clock::time_point()) {}
  ~ThreadWaitTimer() {
    if (account_ != nullptr) account_->wait += std::chrono::duration<double>(Clock::now() - start_).count();
  }
  ThreadWaitTimer(const ThreadWaitTimer&) = delete;
  ThreadWaitTimer& operator=(const ThreadWaitTimer&) = delete;

 private:
  using Clock = std::chrono::steady_clock;
  OrderedIterationsTimes::Thread* account_;
  Clock::time_point start_;
};

// Adds the thread's whole span and the CPU time it used in it.
class ThreadSpanTimer {
 public:
  explicit ThreadSpanTimer(OrderedIterationsTimes::Thread* account)
      : account_(account),
        start_(account != nullptr ? Clock::now() : Clock::time_point()),
        cpuStart_(account != nullptr ? ThreadCpuSeconds() : 0.0) {}
  ~ThreadSpanTimer() {
    if (account_ == nullptr) return;
    account_->span += std::chrono::duration<double>(Clock::now() - start_).count();
    account_->cpu += ThreadCpuSeconds() - cpuStart_;
  }
  ThreadSpanTimer(const ThreadSpanTimer&) = delete;
  ThreadSpanTimer& operator=(const ThreadSpanTimer&) = delete;

 private:
  using Clock = std::chrono::steady_clock;
  OrderedIterationsTimes::Thread* account_;
  Clock::time_point start_;
  double cpuStart_;
};

}  // namespace quel
