/*
 * Boils a network down to the few fields the pass sort reads and lends one sorted order to data
 * sets whose keys come out equal. The state goes from kOpen to kClaimed in TakeInto, then once to
 * kHeld in Offer or to kGivenUp in Withdraw, and stays there. The mutex guards the state, and the
 * condition variable wakes those waiting on the claim.
 */
#include "scheduling/analysis/shared_pass_order.h"

#include <cstddef>

namespace quel {

SharedPassOrder::TaskKey SharedPassOrder::KeyOf(const ScheduleTask& task, const FixedTaskFields& fixed) {
  constexpr std::uint8_t kActiveLinks = kTaskHasActivePredecessor | kTaskHasActiveSuccessor;
  // Flags is masked to the two active-link bits, so tasks that differ in another flag alone still
  // compare equal.
  return TaskKey{fixed.FirstLink, fixed.PredecessorCount, fixed.SuccessorCount, task.TaskType,
                 static_cast<std::uint8_t>(task.Flags & kActiveLinks)};
}

SharedPassOrder::LinkKey SharedPassOrder::KeyOf(const ScheduleLink& link) {
  // The sort tells only the summaries' entries apart by kind.
  const bool entry = link.Kind == kLinkChildEntry || link.Kind == kLinkParentEntry;
  return LinkKey{link.Task, entry ? link.Kind : std::uint8_t{0}, link.Active};
}

bool SharedPassOrder::SortedFor(const ScheduleData& data) const {
  // Equal sizes come first, since the loops below index both sides by the same position.
  if (data.tasks.size() != tasks_.size() || data.links.size() != links_.size()) return false;
  for (std::size_t t = 0; t < tasks_.size(); ++t)
    if (!(KeyOf(data.tasks[t], data.fixed[t]) == tasks_[t])) return false;
  for (std::size_t h = 0; h < links_.size(); ++h)
    if (!(KeyOf(data.links[h]) == links_[h])) return false;
  return true;
}

bool SharedPassOrder::TakeInto(PassOrder& order, const ScheduleData& data) {
  {
    std::unique_lock lock(mutex_);
    if (state_ == State::kOpen) {
      state_ = State::kClaimed;
      return false;
    }
    settled_.wait(lock, [this] { return state_ != State::kClaimed; });
    if (state_ != State::kHeld) return false;
  }
  // Held: never written again, so compared without the lock.
  if (!SortedFor(data)) return false;
  order.forward.Share(forward_);
  order.backward.Share(backward_);
  return true;
}

void SharedPassOrder::Offer(const ScheduleData& data) {
  {
    const std::scoped_lock lock(mutex_);
    // A caller that got false after waiting, and so has no claim, may call this too: the state has
    // then left kClaimed and nothing is written.
    if (state_ != State::kClaimed) return;
    tasks_.reserve(data.tasks.size());
    for (const ScheduleTask& task : data.tasks) tasks_.push_back(KeyOf(task, data.Fixed(task)));
    links_.reserve(data.links.size());
    for (const ScheduleLink& link : data.links) links_.push_back(KeyOf(link));
    forward_.Share(data.order.forward);
    backward_.Share(data.order.backward);
    state_ = State::kHeld;
  }
  settled_.notify_all();
}

void SharedPassOrder::Withdraw() {
  {
    const std::scoped_lock lock(mutex_);
    if (state_ != State::kClaimed) return;
    state_ = State::kGivenUp;
  }
  settled_.notify_all();
}

bool SharedPassOrder::Holds() const {
  const std::scoped_lock lock(mutex_);
  return state_ == State::kHeld;
}

}  // namespace quel
