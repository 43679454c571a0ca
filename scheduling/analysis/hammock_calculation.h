#pragma once
// Placing the hammocks of a plan once the passes have placed every other
// task (schedule_calculation.h). A hammock has no duration of its own: it
// starts with the earliest date its start-side links give and finishes with
// the latest date its finish-side links give, on its own working periods.
// Links between hammocks are worked through in order, each hammock after the
// hammocks that feed it; a summary that a hammock child overruns on a side
// that no link of the summary (or of an ancestor) holds is widened to cover
// it, loses its floats and is marked StretchedByHammock (never critical).
// Finally each hammock takes actual dates from the data date: both when it
// lies entirely before it, only the start when it straddles it.
//
// Works on the analysis' working data like the passes: reads the calendar
// sets, the settings, ScheduleData::PlanFinish (raised when a chained
// hammock ends later) and each task's ActualStart/ActualFinish (for
// summaries, their children's actual dates rolled up without the hammocks);
// writes the hammocks' dates, floats, durations and actual dates and the
// widened summaries' dates, floats and CalculatedDuration. Allocates nothing
// once the working data has reached its size. Links between hammocks that
// loop (only in a damaged plan) are passed over and counted in
// ScheduleData::LoopLinks.
#include <cstdint>

#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/analysis/schedule_data.h"

namespace quel {

class HammockCalculation {
 public:
  HammockCalculation(ScheduleData& data, const CalendarSetTable& sets, const ScheduleSettings& settings);

  // Places every hammock of ScheduleData::hammocks (task indexes in
  // ascending order).
  void Run();

  // The working period `n` periods of the task away from t: n = 0 the first
  // working period at or after t, n > 0 the n-th after t, n < 0 the n-th
  // before t. A walk that runs off the axis stops at its last period (End
  // - 1) or at 0.
  int AddWorkingPeriods(const ScheduleTask& task, int t, std::int64_t n) const;

  // Whether the start side and the finish side of the task's summary parent
  // (or, while either answer is no, of a further ancestor) are held by a
  // logic link: SS or FS arriving or SS or SF leaving hold the start; SF or
  // FF arriving or FS or FF leaving hold the finish.
  void GetHammockLinkEnds(int task, bool& startLinked, bool& finishLinked) const;
  // Widens the task's summary parent, and then each further ancestor, to
  // cover the task on each side that is not linked.
  void StretchParentsForHammock(int task, bool startLinked, bool finishLinked);

 private:
  const FixedTaskFields& Fixed(const ScheduleTask& task) const { return data_.Fixed(task); }
  WorkingTimeView TaskView(const ScheduleTask& task) const {
    return WorkingTimeView{sets_.Set(Fixed(task).CalendarSet), data_.gaps.data() + Fixed(task).FirstGap,
                           Fixed(task).GapCount};
  }
  // The summary named by the task's first active parent entry; -1 none.
  int ParentOf(const ScheduleTask& task) const;
  // The working periods of the task from `from` to `to`, both included
  // (negative when `to` comes first, as durations between dates count).
  int WorkingDuration(const ScheduleTask& task, int from, int to) const;
  // The CalculatedDuration of a span: 0 when it lies before the data date,
  // else its working periods from the data date (when it ends after it) or
  // from its start.
  int SpanDuration(const ScheduleTask& task, int start, int finish) const;

  // One hammock from its links to other tasks and its parent.
  void PlaceHammock(int h);
  void SetHammockDates(ScheduleTask& task, int start, int finish) const;
  // Every hammock fed by other hammocks, each after those that feed it.
  void ResolveChains();
  // Takes the links from hammocks already placed into the hammock.
  void ApplyChainLinks(int s);
  void SetActualDates(ScheduleTask& task) const;
  void NoteLoop(int task, int other);

  ScheduleData& data_;
  const CalendarSetTable& sets_;
  const WorkingTime& time_;
  const ScheduleSettings& settings_;
};

}  // namespace quel
