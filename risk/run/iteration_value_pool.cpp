#include "risk/run/iteration_value_pool.h"

#include <algorithm>
#include <cassert>

namespace quel {

void IterationValuePool::Prepare(int buffers, std::size_t tasks, std::span<const double> usualCosts, int first) {
  // Each buffer is readied by its first taker, on that worker's thread:
  // hundreds of them would keep the calling thread from the run's start.
  buffers_.clear();
  buffers_.resize(static_cast<std::size_t>(std::max(buffers, 1)));
  tasks_ = tasks;
  usualCosts_ = usualCosts;
  given_.store(first);
  waiting_.store(0);
  closed_.store(false);
}

int IterationValuePool::Take(int iteration) {
  // Buffers held back for the sums are added here rather than waited for.
  while (!IsFree(iteration) && helper_ && !closed_.load() && helper_()) {
  }
  if (!IsFree(iteration) && !closed_.load()) {
    // Counted before the check under the lock, so a Give that finds no
    // waiter has already made the buffer free for that check.
    waiting_.fetch_add(1);
    {
      std::unique_lock lock(mutex_);
      freed_.wait(lock, [&] { return closed_.load() || IsFree(iteration); });
    }
    waiting_.fetch_sub(1);
  }
  if (closed_.load()) return -1;
  const int buffer = iteration % Size();
  // The taker alone uses the buffer until it is given back.
  IterationTaskValues& values = Buffer(buffer);
  if (values.size() != tasks_) values.Prepare(tasks_, usualCosts_);
  return buffer;
}

void IterationValuePool::Give(std::span<const int> buffers) {
#ifndef NDEBUG
  for (std::size_t i = 0; i < buffers.size(); ++i) assert(buffers[i] == (given_.load() + static_cast<int>(i)) % Size());
#endif
  given_.fetch_add(static_cast<int>(buffers.size()));
  if (waiting_.load() == 0) return;
  // Taking the lock orders the wake-up after a waiter's check.
  { const std::scoped_lock lock(mutex_); }
  freed_.notify_all();
}

void IterationValuePool::Close() {
  closed_.store(true);
  { const std::scoped_lock lock(mutex_); }
  freed_.notify_all();
}

void IterationValuePool::Free() {
  helper_ = nullptr;
  buffers_.clear();
  buffers_.shrink_to_fit();
}

}  // namespace quel
