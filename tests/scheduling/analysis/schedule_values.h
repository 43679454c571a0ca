#pragma once
// What a time analysis gives on loaded schedule data, as one list of
// numbers to compare: every task's flags, dates, floats, duration and
// critical mark, every link half's pairing, kind, state, lag code and
// float, and the loop counts. Two loads that should agree give equal lists.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data.h"
#include "scheduling/analysis/schedule_data_io.h"
#include "scheduling/calendars/calendar_set_table.h"

namespace quel {

// What an analysis wrote into the records: every task's results, marks,
// durations and actual dates, every link half's float.
inline std::vector<std::int64_t> RecordedAnalysisValues(const PlanRecords& records) {
  std::vector<std::int64_t> values;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& r = *records.GetTask(t);
    for (const std::int64_t value :
         {r.EarlyStart, r.EarlyFinish, r.LateStart, r.LateFinish, r.Start, r.Finish, r.JustInTimeStart,
          r.JustInTimeFinish, r.TotalFloat, r.TotalStartFloat, r.FreeFloat, r.FreeStartFloat, r.CalculatedDuration,
          r.ElapsedDuration, r.SchedulingWarnings, r.Critical, std::int32_t{r.StretchedByHammock},
          r.RemainingDuration, r.ActualStart, r.ActualFinish})
      values.push_back(value);
  }
  for (int h = 0; h < records.GetLinkCount(); ++h) values.push_back(records.GetLink(h)->RelativeFloat);
  return values;
}

// Where two value lists first differ ("value i: a then b"), "" when equal.
inline std::string FirstValueDifference(const std::vector<std::int64_t>& want, const std::vector<std::int64_t>& got) {
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
    if (want[i] != got[i])
      return "value " + std::to_string(i) + ": " + std::to_string(want[i]) + " then " + std::to_string(got[i]);
  return want.size() == got.size() ? "" : "counts differ";
}

// The first logic (not hierarchy) predecessor half of `task`, -1 none.
inline int FirstLogicPredecessorHalf(const PlanRecords& records, int task) {
  const CTask& record = *records.GetTask(task);
  for (int i = 0; i < record.PredecessorCount; ++i)
    if (!IsHierarchyLinkKind(records.GetLink(record.FirstLink + i)->Kind)) return record.FirstLink + i;
  return -1;
}

struct LoadedSchedule {
  ScheduleDataLoader loader;
  CalendarSetTable sets;
  ScheduleData data;
};

inline std::vector<std::int64_t> ScheduleValuesAfterRun(LoadedSchedule& loaded, const ScheduleSettings& settings) {
  ScheduleCalculation calculation(loaded.data, loaded.sets, settings);
  calculation.Run(kScheduleFullMode);
  calculation.MarkCriticalTasks(false);
  std::vector<std::int64_t> values;
  for (std::size_t t = 0; t < loaded.data.tasks.size(); ++t) {
    const ScheduleTask& task = loaded.data.tasks[t];
    const DeferredTaskResults free = loaded.data.DeferredAt(t);
    for (const std::int64_t value :
         {std::int64_t{task.Flags}, std::int64_t{task.EarlyStart}, std::int64_t{task.EarlyFinish},
          std::int64_t{task.LateStart}, std::int64_t{task.LateFinish}, std::int64_t{task.ScheduledStart},
          std::int64_t{task.ScheduledFinish}, std::int64_t{task.TotalFloat}, std::int64_t{free.FreeFloat},
          std::int64_t{task.TotalStartFloat}, std::int64_t{free.FreeStartFloat},
          std::int64_t{task.CalculatedDuration}, std::int64_t{task.Critical}})
      values.push_back(value);
  }
  for (std::size_t h = 0; h < loaded.data.links.size(); ++h) {
    const ScheduleLink& link = loaded.data.links[h];
    for (const std::int64_t value : {std::int64_t{link.Twin}, std::int64_t{link.Task}, std::int64_t{link.Kind},
                                     std::int64_t{link.Active}, std::int64_t{link.LagCode},
                                     std::int64_t{loaded.data.linkFloats[h]}})
      values.push_back(value);
  }
  values.push_back(loaded.data.LoopLinks);
  values.push_back(loaded.data.FirstLoopTask);
  values.push_back(loaded.data.FirstLoopOther);
  return values;
}

}  // namespace quel
