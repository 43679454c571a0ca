#pragma once
// One sorted order of the passes for several working data sets of plans
// loaded alike (the copies on which a risk run's workers schedule), so
// that each does not sort the same network and hold the same steps. The
// first to sort takes a claim; the others wait for its order and read it
// in place (PassSteps) where their network is the one it was sorted for:
// the same task types, active-link marks and link blocks, and the same
// link halves (the tasks they name, whether they are summaries' entries,
// their active marks), which is all the sort reads. Any other network sorts its own. Safe to use from
// several threads; the order held is never written.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "scheduling/analysis/schedule_data.h"

namespace quel {

class SharedPassOrder {
 public:
  // Gives `data` the forward and backward steps held, when they were
  // sorted for its network; false when none are held or they were sorted
  // for another. With nothing held yet and no claim, the caller takes the
  // claim and must call Offer (or Withdraw) after sorting; while another
  // holds the claim, waits for it first.
  bool TakeInto(PassOrder& order, const ScheduleData& data);
  // The claimant's sorted order of `data`, held from now on.
  void Offer(const ScheduleData& data);
  // The claimant could not sort: the others sort their own.
  void Withdraw();
  // Whether an order is held (for tests).
  bool Holds() const;

 private:
  struct TaskKey {
    std::int32_t firstLink = 0;
    std::int32_t predecessorCount = 0;
    std::int32_t successorCount = 0;
    std::int8_t type = 0;
    std::uint8_t activeLinks = 0;
    bool operator==(const TaskKey&) const = default;
  };
  struct LinkKey {
    std::int32_t task = 0;
    std::uint8_t kind = 0;
    bool active = false;
    bool operator==(const LinkKey&) const = default;
  };
  static TaskKey KeyOf(const ScheduleTask& task, const FixedTaskFields& fixed);
  static LinkKey KeyOf(const ScheduleLink& link);
  bool SortedFor(const ScheduleData& data) const;

  mutable std::mutex mutex_;
  std::condition_variable settled_;
  enum class State { kOpen, kClaimed, kHeld, kGivenUp };
  State state_ = State::kOpen;
  // Written once, before the state becomes kHeld; read only after.
  std::vector<TaskKey> tasks_;
  std::vector<LinkKey> links_;
  PassSteps forward_;
  PassSteps backward_;
};

}  // namespace quel
