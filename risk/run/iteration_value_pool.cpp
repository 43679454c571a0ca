#include "risk/run/iteration_value_pool.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace quel {

void IterationValuePool::Prepare(int buffers, std::size_t tasks, std::span<const double> usualCosts, int first,
                                 bool byteSteps) {
  // Each buffer is readied by its first taker, on that worker's thread:
  // hundreds of them would keep the calling thread from the run's start.
  buffers_.clear();
  buffers_.resize(static_cast<std::size_t>(std::max(buffers, 1)));
  tasks_ = tasks;
  usualCosts_ = usualCosts;
  byteSteps_ = byteSteps;
  const std::size_t count = buffers_.size();
  free_ = std::vector<std::atomic<std::uint64_t>>((count + 63) / 64);
  for (std::size_t w = 0; w < free_.size(); ++w) {
    const std::size_t bits = std::min<std::size_t>(64, count - 64 * w);
    free_[w].store(bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1);
  }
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
  const int buffer = TakeFirstFree();
  // The taker alone uses the buffer until it is given back.
  IterationTaskValues& values = Buffer(buffer);
  if (values.size() != tasks_ || values.HoldsByteSteps() != byteSteps_)
    values.Prepare(tasks_, usualCosts_, byteSteps_);
  return buffer;
}

int IterationValuePool::TakeFirstFree() {
  // Another taker may clear the bit this one saw, but it takes only one
  // for its own iteration: the count of free buffers never falls short of
  // the takers let through, so the walk ends.
  for (;;) {
    for (std::size_t w = 0; w < free_.size(); ++w) {
      std::uint64_t bits = free_[w].load(std::memory_order_acquire);
      while (bits != 0) {
        const int bit = std::countr_zero(bits);
        if (free_[w].compare_exchange_weak(bits, bits & ~(std::uint64_t{1} << bit), std::memory_order_acquire))
          return static_cast<int>(64 * w) + bit;
      }
    }
  }
}

void IterationValuePool::Give(std::span<const int> buffers) {
  // Free before the iterations count as given back: a taker let through
  // finds its buffer.
  for (const int buffer : buffers) {
    const auto b = static_cast<std::size_t>(buffer);
    [[maybe_unused]] const std::uint64_t was =
        free_[b / 64].fetch_or(std::uint64_t{1} << (b % 64), std::memory_order_release);
    assert((was & (std::uint64_t{1} << (b % 64))) == 0);
  }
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
  free_.clear();
}

int IterationValuePool::Readied() const {
  return static_cast<int>(
      std::count_if(buffers_.begin(), buffers_.end(), [](const IterationTaskValues& b) { return b.size() > 0; }));
}

}  // namespace quel
