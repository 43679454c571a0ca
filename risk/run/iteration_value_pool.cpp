#include "risk/run/iteration_value_pool.h"

#include <algorithm>

namespace quel {

void IterationValuePool::Prepare(int buffers, std::size_t tasks, std::span<const double> usualCosts, int first) {
  buffers_.clear();
  buffers_.resize(static_cast<std::size_t>(std::max(buffers, 1)));
  for (IterationTaskValues& buffer : buffers_) buffer.Prepare(tasks, usualCosts);
  const std::scoped_lock lock(mutex_);
  free_.clear();
  // Handed out from the back: buffer 0 first.
  for (int b = Size() - 1; b >= 0; --b) free_.push_back(b);
  next_ = first;
  waiting_ = 0;
  closed_ = false;
}

int IterationValuePool::Take(int iteration) {
  std::unique_lock lock(mutex_);
  if (!closed_ && !MayTake(iteration)) {
    ++waiting_;
    freed_.wait(lock, [&] { return closed_ || MayTake(iteration); });
    --waiting_;
  }
  if (closed_) return -1;
  const int buffer = free_.back();
  free_.pop_back();
  return buffer;
}

void IterationValuePool::Give(int buffer) {
  bool wake = false;
  {
    const std::scoped_lock lock(mutex_);
    free_.push_back(buffer);
    wake = waiting_ > 0;
  }
  if (wake) freed_.notify_all();
}

bool IterationValuePool::Wanted() {
  const std::scoped_lock lock(mutex_);
  return waiting_ > 0 || free_.empty();
}

void IterationValuePool::ConsumerAt(int iteration) {
  bool wake = false;
  {
    const std::scoped_lock lock(mutex_);
    next_ = iteration;
    wake = waiting_ > 0;
  }
  if (wake) freed_.notify_all();
}

void IterationValuePool::Close() {
  {
    const std::scoped_lock lock(mutex_);
    closed_ = true;
  }
  freed_.notify_all();
}

void IterationValuePool::Free() {
  const std::scoped_lock lock(mutex_);
  buffers_.clear();
  buffers_.shrink_to_fit();
  free_.clear();
}

}  // namespace quel
