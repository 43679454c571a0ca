// Counting the calendar sets of a plan's first time analysis, as after an
// import: a fresh table over every calendar of the plan (and, with pairs, a
// task calendar with a resource calendar each), on the whole time axis.
// Arguments: periods per day, one-day holidays per calendar (spread over the
// plan's years), and whether the sets are pairs.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kSetBenchCalendars = 20;

// Twenty calendars (the default three and working-everywhere ones), each
// idle on one weekday of five in turn, with the given holidays from 2009 on,
// one every 23 days.
PlanCalendars SetBenchCalendars(int periodsPerDay, int holidays) {
  CalendarAxis axis;
  axis.subUnitsPerDay = periodsPerDay;
  axis.startYear = 1984;
  axis.startMonth = 1;
  axis.periodMinutes = 1440 / periodsPerDay;
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  while (calendars.GetCalendarCount() < kSetBenchCalendars)
    calendars.AddCalendar("Calendar " + std::to_string(calendars.GetCalendarCount()));
  const int firstHoliday = calendars.Dates().Date(2009, 1, 1);
  for (int c = 0; c < kSetBenchCalendars; ++c) {
    calendars.SetWorkWeekDay(c, c % 5, false, true);
    for (int h = 0; h < holidays; ++h) {
      const int day = firstHoliday + (h * 23 + c) * periodsPerDay;
      calendars.ApplyCalendarException(c, calendars.AddCalendarException("", day, day + periodsPerDay - 1, {}), true);
    }
  }
  return calendars;
}

void BM_CalendarSetsFirstBuild(benchmark::State& state) {
  const int periodsPerDay = static_cast<int>(state.range(0));
  const bool pairs = state.range(2) != 0;
  const PlanCalendars calendars = SetBenchCalendars(periodsPerDay, static_cast<int>(state.range(1)));
  int sets = 0;
  for (auto _ : state) {
    CalendarSetTable table;
    table.Reset(calendars.GetTimeAxisLength());
    for (int c = 0; c < kSetBenchCalendars; ++c) {
      if (pairs) {
        const std::array<int, 2> slots = {c, (c * 7 + 3) % kSetBenchCalendars};
        table.Intern(slots);
      } else {
        table.InternSingle(c);
      }
    }
    table.Build(calendars);
    sets = table.SetCount() - 1;
    benchmark::DoNotOptimize(table.Set(1));
  }
  state.SetItemsProcessed(state.iterations() * sets);
  state.counters["sets"] = sets;
}
BENCHMARK(BM_CalendarSetsFirstBuild)
    ->ArgNames({"periods_per_day", "holidays", "pairs"})
    ->ArgsProduct({{96, 24}, {2, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
