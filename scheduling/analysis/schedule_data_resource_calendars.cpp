// The kept calendar sets of the tasks after the resources' effective
// calendars changed without a full load: during a risk run a calendar
// change makes the plan derive its crews' calendars again, and a crew may
// then work to another calendar slot than the one its tasks' sets were
// made of (a member's weather merged into a temporary calendar, or gone).
#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/records/plan_records.h"
#include "scheduling/analysis/schedule_data_io.h"
#include "scheduling/counted_growth.h"

namespace quel {

bool ScheduleDataLoader::FollowResourceCalendars(const PlanRecords& records, CalendarSetTable& sets,
                                                 ScheduleData& data) {
  const int resources = records.GetResourceCount();
  if (resourceSlots_.size() != static_cast<std::size_t>(resources)) return false;
  bool changed = false;
  for (int r = 0; r < resources && !changed; ++r)
    changed = resourceSlots_[static_cast<std::size_t>(r)] != records.GetResource(r)->WorkCalendar;
  if (!changed) return true;

  ResizeCounted(resourceMoved_, resourceSlots_.size(), growths_);
  for (int r = 0; r < resources; ++r) {
    const auto index = static_cast<std::size_t>(r);
    const std::int32_t now = records.GetResource(r)->WorkCalendar;
    resourceMoved_[index] = resourceSlots_[index] != now ? 1 : 0;
    resourceSlots_[index] = now;
  }
  // Only the tasks with an assignment of a moved resource get another set;
  // every other task's set is the one it has.
  const int tasks = std::min(records.GetTaskCount(), data.TaskCount());
  for (int t = 0; t < tasks; ++t) {
    const CTask& record = *std::as_const(records).GetTask(t);
    if (!AssignmentsInTable(records, record)) continue;
    bool moved = false;
    for (int a = 0; a < record.AssignmentCount && !moved; ++a) {
      const int resource = records.GetAssignment(record.FirstAssignment + a)->Resource;
      moved = resource >= 0 && resource < resources && resourceMoved_[static_cast<std::size_t>(resource)] != 0;
    }
    if (moved) data.KeepCalendarSet(static_cast<std::size_t>(t), InternTaskCalendars(records, record, sets));
  }
  return true;
}

}  // namespace quel
