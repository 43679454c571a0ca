#pragma once
// The columns of the working data that copies of one plan loaded alike
// (the copies on which a risk run's workers schedule) read between them
// where theirs hold the same, so that each copy holds only what its
// iterations write. Each copy offers its columns once, after its first
// calculation: the first copy's are held, and a later copy whose column
// holds bit for bit the same reads the held one instead of its own; one
// that differs keeps its own. A copy that writes a column later takes its
// own first (SharedColumn). Safe to use from several threads.
#include <mutex>

#include "scheduling/analysis/schedule_data.h"

namespace quel {

class SharedWorkerColumns {
 public:
  void Adopt(ScheduleData& data);

 private:
  std::mutex mutex_;
  bool held_ = false;
  SharedColumn<ScheduleLink> links_;
};

}  // namespace quel
