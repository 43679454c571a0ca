#include "scheduling/analysis/shared_worker_columns.h"

namespace quel {

namespace {

// Reads `held` in place where `own` holds the same values.
template <typename T>
void ReadHeldWhereSame(SharedColumn<T>& own, const SharedColumn<T>& held) {
  if (!own.SharesWith(held) && own.Values() == held.Values()) own.Share(held);
}

}  // namespace

void SharedWorkerColumns::Adopt(ScheduleData& data) {
  const std::lock_guard lock(mutex_);
  if (!held_) {
    held_ = true;
    links_.Share(data.links);
    return;
  }
  ReadHeldWhereSame(data.links, links_);
}

}  // namespace quel
