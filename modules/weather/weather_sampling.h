#pragma once
// Weather during a risk analysis of a weather plan, through the plan's
// automation objects: before each iteration is scheduled, the sampled
// amount of every weather period and the sampled offsets of every weather
// window become non-working days of their calendars; after it is scheduled,
// tasks that must not be split by weather are pushed past the weather days
// they span until they span none; at the end the calendars and the tasks
// are put back.
//
// Everything that does not change between iterations (the tasks, calendars
// and day ranges, the plan's units, the week of each no-split task's
// calendar, the plan's calendar range) is gathered once by Prepare; an
// iteration then draws its weather into the module's own record of each
// calendar and writes each calendar once: a reset of the weather range and
// one call per run of weather days. The members called in every iteration
// keep their dispatch ids and argument arrays. Weather is laid in whole
// days in every planning unit: a day is working while any of its periods
// works. Random numbers come from the plan's risk analysis, so a seeded run
// repeats its weather.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/common/cached_member.h"
#include "modules/weather/weather_plan_data.h"
#include "platform/automation/dispatch.h"

namespace quel::weather {

class WeatherSampling {
 public:
  // Gathers the weather of the plan; false (with one line in Problems())
  // when the plan has no task "WEATHER". Writes nothing to the plan but
  // its automatic time analysis, off until Restore.
  bool Prepare(Dispatch& plan);
  // Resets the weather calendars over the weather range, lays this
  // iteration's weather and puts the no-split tasks' own constraints back.
  void ApplyIteration(Dispatch& plan);
  // Pushes no-split tasks that span a weather day, re-analysing the plan,
  // for at most (no-split tasks + 1) passes. The passes it took.
  int SettleNoSplitTasks(Dispatch& plan);
  // The weather range working again, the no-split tasks' constraints and
  // the plan's automatic analysis as they were, the plan analysed.
  void Restore(Dispatch& plan);

  // What went wrong so far, each text once; taken by TakeProblems.
  const std::vector<std::string>& Problems() const { return problems_; }
  std::vector<std::string> TakeProblems();
  // Hands the problems not yet handed to the run's error list of the plan
  // (its risk analysis's AddRunError, which takes lines while it runs).
  void ReportProblems(Dispatch& plan);

  bool IsPrepared() const { return prepared_; }
  // The passes of the no-split loop since the preparation (each a time
  // analysis of the plan).
  std::int64_t NoSplitPasses() const { return noSplitPasses_; }
  // The weather range: first day and the day after the last.
  int FirstDay() const { return firstDay_; }
  int EndDay() const { return endDay_; }
  // Calendar calls this iteration made (resets and runs of weather days).
  int CalendarCallsLastIteration() const { return calendarCalls_; }

 private:
  struct Period {
    Ref<Dispatch> task;
    int slot = -1;  // its calendar in calendars_
    std::string id;
    int firstDay = 0;
    int lastDay = 0;
    bool certain = true;
  };
  struct Window {
    Ref<Dispatch> start;
    Ref<Dispatch> end;
    int slot = -1;
    std::string id;
    int startDay = 0;
    int endDay = 0;
  };
  struct NoSplit {
    Ref<Dispatch> task;
    Ref<Dispatch> dates;
    std::string id;
    std::int32_t constraint = 0;
    double constraintDate = 0.0;
    // The days of the week (Sunday first) its own calendar works, and its
    // working sub-units on each.
    std::array<bool, 7> weekWorks{true, true, true, true, true, true, true};
    std::array<int, 7> weekUnits{1, 1, 1, 1, 1, 1, 1};
    // Pushed by the last settling: its own constraint is to be put back.
    bool pushed = false;
  };

  void Note(std::string text);
  // The task's calendar among the weather calendars, added once; -1 for none.
  int AnalysisCalendar(Dispatch& calendars, Dispatch& task);
  // The days of the plan's calendar range (its time axis), found by asking
  // the first weather calendar; the weather range is kept inside it.
  void FindCalendarRange(int planStartDay);
  bool DayOnCalendarRange(Dispatch& calendar, int day);
  // The finish date that ends the day.
  double DayEndOf(int day) const;
  // Kept by the module, not asked of the calendar: a day works unless this
  // iteration laid weather on it.
  bool DayWorks(int slot, int day) const;
  int CountWorkingDays(int slot, int first, int last) const;
  // Weather on the module's record (inside the weather range); the
  // calendars get it from WriteCalendars.
  void MarkDays(int slot, int first, int last);
  void WriteCalendars();
  void SetWorkingTime(std::size_t slot, bool working, int first, int last);
  void SamplePeriod(const Period& period);
  void SampleWindow(const Window& window);
  bool TaskWorksOn(Dispatch& task, int day);
  // The first day from the task's start to its finish on which its own
  // calendar's week works but the task cannot; -1 when none.
  int FirstWeatherDay(const NoSplit& entry);
  // The first day after the weather day from which the task's remaining
  // work fits without meeting another such day.
  int NextClearStart(const NoSplit& entry, int weatherDay);
  void PutConstraint(const NoSplit& entry, std::int32_t constraint, double date);

  bool prepared_ = false;
  WeatherUnits units_;
  int dateFormat_ = 1;
  int firstDay_ = 0;
  int endDay_ = 0;
  // The plan's calendar range, in days.
  int rangeFirst_ = 0;
  int rangeLast_ = 0;
  bool levelEachIteration_ = false;
  bool savedAutoAnalyse_ = true;
  Ref<Dispatch> risk_;
  std::vector<std::string> calendarNames_;
  std::vector<Ref<Dispatch>> calendars_;
  // Per calendar, day by day over the weather range: 1 where this
  // iteration laid weather; and whether the calendar was left with none.
  std::vector<std::vector<std::uint8_t>> laid_;
  std::vector<std::uint8_t> clean_;
  int calendarCalls_ = 0;
  std::vector<Period> periods_;
  std::vector<Window> windows_;
  std::vector<NoSplit> noSplit_;
  std::int64_t noSplitPasses_ = 0;
  std::vector<std::string> problems_;
  std::size_t problemsReported_ = 0;

  // The members called in every iteration.
  CachedMember remainingDuration_{"RemainingDuration", InvokeKind::PropertyGet};
  CachedMember ignoreTask_{"IgnoreTask", InvokeKind::PropertyGet};
  CachedMember getRand_{"GetRand", InvokeKind::Method};
  CachedMember setWorkingTime_{"SetWorkingTimeEx", InvokeKind::Method};
  CachedMember putConstraint_{"Constraint", InvokeKind::PropertyPut};
  CachedMember putConstraintDate_{"ConstraintDate", InvokeKind::PropertyPut};
  CachedMember start_{"Start", InvokeKind::PropertyGet};
  CachedMember finish_{"Finish", InvokeKind::PropertyGet};
  CachedMember actualStart_{"ActualStart", InvokeKind::PropertyGet};
  CachedMember taskType_{"TaskType", InvokeKind::PropertyGet};
  CachedMember nextWorkingDate_{"GetNextWorkingDate", InvokeKind::Method};
  CachedMember taskWorkingTime_{"GetWorkingTime", InvokeKind::Method};
};

}  // namespace quel::weather
