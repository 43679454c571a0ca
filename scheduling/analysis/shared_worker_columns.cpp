/*
 * Hands the loaded columns of one copy to the others under one mutex: TakeInto claims or waits,
 * and Offer or Withdraw ends the wait.
 */
#include "scheduling/analysis/shared_worker_columns.h"

namespace quel {

bool SharedWorkerColumns::TakeInto(ScheduleData& data) {
  std::unique_lock lock(mutex_);
  if (state_ == State::kOpen) {
    state_ = State::kClaimed;
    return true;
  }
  settled_.wait(lock, [this] { return state_ != State::kClaimed; });
  if (state_ == State::kHeld) {
    data.links.Share(links_);
    data.fixed.Share(fixed_);
    data.inputs.Share(inputs_);
    data.rare.Share(rare_);
    data.recordedLinkFloats.Share(recordedLinkFloats_);
  }
  // Reached after a withdrawal too, with `data` left as it came.
  return false;
}

// The state is not tested here, so only the caller that got true may call this.
void SharedWorkerColumns::Offer(const ScheduleData& data) {
  {
    const std::lock_guard lock(mutex_);
    links_.Share(data.links);
    fixed_.Share(data.fixed);
    inputs_.Share(data.inputs);
    rare_.Share(data.rare);
    recordedLinkFloats_.Share(data.recordedLinkFloats);
    state_ = State::kHeld;
  }
  settled_.notify_all();
}

void SharedWorkerColumns::Withdraw() {
  {
    const std::lock_guard lock(mutex_);
    state_ = State::kWithdrawn;
  }
  settled_.notify_all();
}

}  // namespace quel
