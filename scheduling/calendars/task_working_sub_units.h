#pragma once
// The two working-time questions that summary float roll-up, monitor tasks
// and the original duration from baseline dates ask of a task, answered on
// the plan's calendars and split table. The plan document keeps one and
// answers ITaskTypeServices' working-time members with it.
#include <cstdint>

#include "scheduling/calendars/task_working_time.h"

namespace quel {

class TaskWorkingSubUnits {
 public:
  // The sources must outlive the object.
  explicit TaskWorkingSubUnits(TaskWorkingTimeSources sources) : sources_(sources) {}

  // Working sub-units of the task from the smaller to the larger date, both
  // included; sub-units strictly inside its split gaps do not count.
  std::int32_t Count(const CTask& task, std::int32_t first, std::int32_t second);
  // The n-th working sub-unit of the task after the date (n < 0: before it;
  // n = 0: the first at or after it), its split gaps not working.
  std::int32_t Add(const CTask& task, std::int32_t date, std::int32_t n);
  // After calendar bits were edited in place.
  void CalendarsChanged() { time_.CalendarsChanged(); }

 private:
  TaskWorkingTimeSources sources_;
  TaskWorkingTime time_;
};

}  // namespace quel
