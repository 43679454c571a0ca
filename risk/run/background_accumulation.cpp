#include "risk/run/background_accumulation.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "risk/run/background_wake_batch.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

bool BackgroundRiskAccumulation::Start(std::span<TaskRiskAccumulator> accumulators, IterationValuePool& pool) {
  Stop();
  Join();
  accumulators_ = accumulators;
  pool_ = &pool;
  queue_.assign(static_cast<std::size_t>(std::max(pool.Size(), 1)), -1);
  // Half the pool is for the ring's iterations in flight: the sums hold
  // back a few of the other half.
  batch_ = HelperWakeBatch(queue_.size() / 2);
  handed_ = 0;
  added_ = 0;
  closing_ = false;
  draining_ = false;
  hurry_ = false;
  try {
    thread_ = StartRiskThread([this] { AddAll(); });
  } catch (const std::system_error&) {
    return false;
  }
  pool.SetHelper([this] { return HelpAdd(); });
  return true;
}

void BackgroundRiskAccumulation::AddAll() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // With nothing left to add, woken for a batch rather than for each
      // iteration: on a busy machine a woken thread may take the
      // consumer's processor.
      if (added_ == handed_) {
        handedSignal_.wait(lock, [&] { return closing_ || ShouldWake(); });
        if (added_ == handed_) return;
      }
    }
    const std::scoped_lock adding(addingMutex_);
    AddHandedOver();
  }
}

std::size_t BackgroundRiskAccumulation::AddHandedOver() {
  // Woken with several iterations waiting, they are added in one walk over
  // the tasks.
  constexpr std::size_t kMostAtOnce = 16;
  const IterationTaskValues* values[kMostAtOnce];
  int buffers[kMostAtOnce];
  std::size_t from = 0;
  std::size_t to = 0;
  {
    const std::scoped_lock lock(mutex_);
    from = added_;
    to = std::min(handed_, from + kMostAtOnce);
    for (std::size_t i = from; i < to; ++i) buffers[i - from] = queue_[i % queue_.size()];
    // Everything handed over so far goes back before the thread sleeps
    // again.
    if (to == handed_) hurry_ = false;
  }
  if (from == to) return 0;
  // No one else touches the buffers until they are given back.
  for (std::size_t i = 0; i < to - from; ++i) values[i] = &pool_->Buffer(buffers[i]);
  AddRiskIterations(accumulators_, std::span(values, to - from));
  pool_->Give(std::span<const int>(buffers, to - from));
  bool draining = false;
  {
    const std::scoped_lock lock(mutex_);
    added_ = to;
    draining = draining_;
  }
  if (draining) addedSignal_.notify_one();
  return to - from;
}

bool BackgroundRiskAccumulation::HelpAdd() {
  const std::unique_lock adding(addingMutex_, std::try_to_lock);
  return adding.owns_lock() && AddHandedOver() > 0;
}

void BackgroundRiskAccumulation::Add(int buffer) {
  // A worker that waits for a buffer cannot wait for a whole batch: the
  // iteration the consumer takes next may be its one.
  const bool wanted = pool_->Wanted();
  bool wake = false;
  {
    const std::scoped_lock lock(mutex_);
    queue_[handed_ % queue_.size()] = buffer;
    ++handed_;
    hurry_ = hurry_ || wanted;
    wake = ShouldWake();
  }
  if (wake) handedSignal_.notify_one();
}

void BackgroundRiskAccumulation::Drain() {
  if (!Running()) return;
  std::unique_lock lock(mutex_);
  draining_ = true;
  handedSignal_.notify_one();
  addedSignal_.wait(lock, [&] { return added_ == handed_; });
  draining_ = false;
}

void BackgroundRiskAccumulation::Stop() {
  if (!Running()) return;
  {
    // What the thread holds back for a batch would wait for its wake-up,
    // which a busy machine may delay.
    const std::scoped_lock adding(addingMutex_);
    while (AddHandedOver() > 0) {
    }
  }
  {
    const std::scoped_lock lock(mutex_);
    closing_ = true;
  }
  // With nothing left to add, the thread only ends: it touches no buffer
  // and no sum again.
  handedSignal_.notify_one();
  stopped_ = true;
  pool_->SetHelper(nullptr);
}

void BackgroundRiskAccumulation::Join() {
  if (thread_.joinable()) thread_.join();
  thread_ = std::jthread();
  stopped_ = false;
}

}  // namespace quel
