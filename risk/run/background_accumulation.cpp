#include "risk/run/background_accumulation.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "risk/run/background_wake_batch.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

bool BackgroundRiskAccumulation::Start(std::span<TaskRiskAccumulator> accumulators, int depth) {
  Stop();
  accumulators_ = accumulators;
  buffer_.assign(static_cast<std::size_t>(std::max(depth, 1)), std::vector<TaskIterationValue>(accumulators.size()));
  batch_ = HelperWakeBatch(buffer_.size());
  handed_ = 0;
  added_ = 0;
  closing_ = false;
  draining_ = false;
  try {
    thread_ = StartRiskThread([this] { AddAll(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void BackgroundRiskAccumulation::AddAll() {
  for (;;) {
    std::size_t next = 0;
    {
      std::unique_lock lock(mutex_);
      // With nothing left to add, woken for a batch rather than for each
      // iteration: on a busy machine a woken thread may take the
      // consumer's processor.
      if (added_ == handed_) {
        handedSignal_.wait(lock, [&] { return closing_ || ShouldWake(); });
        if (added_ == handed_) return;
      }
      next = added_;
    }
    // The consumer does not touch this place until it is given back.
    AddRiskIteration(accumulators_, buffer_[next % buffer_.size()]);
    {
      const std::scoped_lock lock(mutex_);
      added_ = next + 1;
    }
    addedSignal_.notify_one();
  }
}

void BackgroundRiskAccumulation::Add(std::vector<TaskIterationValue>& values) {
  std::size_t place = 0;
  {
    std::unique_lock lock(mutex_);
    addedSignal_.wait(lock, [&] { return handed_ - added_ < buffer_.size(); });
    place = handed_ % buffer_.size();
  }
  std::swap(buffer_[place], values);
  bool wake = false;
  {
    const std::scoped_lock lock(mutex_);
    ++handed_;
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
  if (!thread_.joinable()) return;
  {
    const std::scoped_lock lock(mutex_);
    closing_ = true;
  }
  handedSignal_.notify_one();
  // The thread adds what is still waiting before it ends.
  thread_.join();
  thread_ = std::jthread();
}

}  // namespace quel
