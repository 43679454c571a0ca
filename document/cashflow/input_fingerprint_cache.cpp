#include "document/cashflow/input_fingerprint_cache.h"

#include "model/records/plan_records.h"

namespace quel {

InputFingerprintCache::Shape InputFingerprintCache::ShapeOf(const PlanRecords& records, std::uint64_t changeCount,
                                                            int risks) {
  return Shape{changeCount,          records.GetNetworkRevision(),     records.GetTaskCount(), records.GetLinkCount(),
               records.GetResourceCount(), records.GetAssignmentCount(), risks};
}

bool InputFingerprintCache::Lookup(const PlanRecords& records, std::uint64_t changeCount, int risks,
                                   double& value) const {
  if (!kept_ || !(ShapeOf(records, changeCount, risks) == shape_)) return false;
  if (records.AreAllTasksChangedSince(clock_)) return false;
  // Nothing written since: no stamp to walk (a script reading results task
  // after task asks this at every read).
  if (records.AnyTaskChangedSince(clock_)) {
    for (int task = 0; task < shape_.tasks; ++task)
      if (records.IsTaskChangedSince(task, clock_)) return false;
  }
  if (records.AnyLinkChangedSince(clock_)) {
    const int chunks = records.GetLinkChunkCount();
    for (int chunk = 0; chunk < chunks; ++chunk)
      if (records.IsLinkChunkChangedSince(chunk, clock_)) return false;
  }
  value = value_;
  return true;
}

void InputFingerprintCache::Keep(const PlanRecords& records, std::uint64_t changeCount, int risks, double value) {
  shape_ = ShapeOf(records, changeCount, risks);
  // Every record write from now on carries a later stamp than this.
  clock_ = records.TakeChangeClock();
  value_ = value;
  kept_ = true;
}

}  // namespace quel
