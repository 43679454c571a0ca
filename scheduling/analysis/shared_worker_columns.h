#pragma once
// The columns of the working data that copies of one plan loaded alike
// (the copies on which a risk run's workers schedule) read between them,
// so that each copy holds only what its iterations write: the link halves,
// the task inputs, the fixed and the rare task fields and the link floats as
// recorded. The first copy to
// load takes a claim and offers its columns once loaded; the others wait
// for them and read them before their own first load, which writes into a
// column only a value that differs (a column then becomes the copy's own,
// SharedColumn), so a copy loaded alike never holds one of its own. Safe to
// use from several threads.
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "scheduling/analysis/schedule_data.h"

namespace quel {

class SharedWorkerColumns {
 public:
  // Before a copy's first load. True: the caller holds the claim and must
  // Offer (or Withdraw) once loaded. False: `data` reads the columns held,
  // when there are any (after waiting for the claimant).
  bool TakeInto(ScheduleData& data);
  // The claimant's columns, held from now on.
  void Offer(const ScheduleData& data);
  // The claimant could not load: the others load their own.
  void Withdraw();

 private:
  enum class State { kOpen, kClaimed, kHeld, kWithdrawn };
  std::mutex mutex_;
  std::condition_variable settled_;
  State state_ = State::kOpen;
  SharedColumn<ScheduleLink> links_;
  SharedColumn<FixedTaskFields> fixed_;
  SharedColumn<TaskInputFields> inputs_;
  SharedColumn<RareTaskFields> rare_;
  SharedColumn<std::int32_t> recordedLinkFloats_;
};

}  // namespace quel
