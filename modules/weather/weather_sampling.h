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
// calendar) is gathered once by Prepare; an iteration then only resets and
// marks calendar days and reads the iteration's samples. Weather is laid in
// whole days in every planning unit: a day is working while any of its
// periods works. Random numbers come from the plan's risk analysis, so a
// seeded run repeats its weather.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

  // What went wrong so far, each text once (the run's error list shows
  // them); taken by TakeProblems.
  const std::vector<std::string>& Problems() const { return problems_; }
  std::vector<std::string> TakeProblems();

  bool IsPrepared() const { return prepared_; }
  // The passes of the no-split loop since the preparation (each a time
  // analysis of the plan).
  std::int64_t NoSplitPasses() const { return noSplitPasses_; }
  // The weather range: first day and the day after the last.
  int FirstDay() const { return firstDay_; }
  int EndDay() const { return endDay_; }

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
    // The days of the week (Sunday first) its own calendar works.
    std::array<bool, 7> weekWorks{true, true, true, true, true, true, true};
  };

  void Note(std::string text);
  // The task's calendar among the weather calendars, added once; -1 for none.
  int AnalysisCalendar(Dispatch& calendars, Dispatch& task);
  // The finish date that ends the day.
  double DayEndOf(int day) const;
  // Kept by the module, not asked of the calendar: a day works unless this
  // iteration laid weather on it.
  bool DayWorks(int slot, int day) const;
  int CountWorkingDays(int slot, int first, int last) const;
  void SetDays(int slot, int first, int last, bool working);
  void SamplePeriod(const Period& period);
  void SampleWindow(const Window& window);
  bool TaskWorksOn(Dispatch& task, int day) const;
  // The first day from the task's start to its finish on which its own
  // calendar's week works but the task cannot; -1 when none.
  int FirstWeatherDay(const NoSplit& entry) const;
  // The first day after the weather day from which the task's remaining
  // work fits without meeting another such day.
  int NextClearStart(const NoSplit& entry, int weatherDay) const;

  bool prepared_ = false;
  WeatherUnits units_;
  int dateFormat_ = 1;
  int firstDay_ = 0;
  int endDay_ = 0;
  bool levelEachIteration_ = false;
  bool savedAutoAnalyse_ = true;
  Ref<Dispatch> risk_;
  std::vector<std::string> calendarNames_;
  std::vector<Ref<Dispatch>> calendars_;
  std::vector<std::vector<std::uint8_t>> laid_;
  std::vector<Period> periods_;
  std::vector<Window> windows_;
  std::vector<NoSplit> noSplit_;
  std::int64_t noSplitPasses_ = 0;
  std::vector<std::string> problems_;
};

}  // namespace quel::weather
