#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/calendars/resource_calendars.h"

namespace quel {

namespace {

CalendarAxis QuarterHourAxis() {
  CalendarAxis axis;
  axis.subUnitsPerDay = 96;
  axis.startYear = 1995;
  axis.startMonth = 3;
  return axis;
}

// "Standard" with an 08:00-17:00 day, Saturday and Sunday off, at 96 periods
// per day: 7,008,000 periods.
PlanCalendars StandardAtQuarterHours() {
  PlanCalendars calendars(QuarterHourAxis());
  calendars.CreateDefaultCalendars();
  for (int w = 0; w < 5; ++w) {
    for (int q = 0; q < 96; ++q) {
      if (q < 32 || q >= 68) calendars.SetWorkWeekPeriod(0, w, q, false);
    }
  }
  return calendars;
}

void BM_BuildStandardBitmapQuarterHours(benchmark::State& state) {
  PlanCalendars calendars = StandardAtQuarterHours();
  for (auto _ : state) {
    calendars.RebuildCalendarBitmap(0);
    benchmark::DoNotOptimize(calendars.GetBitmap(0)->Words().data());
  }
  state.SetItemsProcessed(state.iterations() * calendars.GetTimeAxisLength());
}
BENCHMARK(BM_BuildStandardBitmapQuarterHours)->Unit(benchmark::kMillisecond);

// The same with 100 one-day holidays and a weekly exception to apply.
void BM_BuildStandardBitmapWithExceptions(benchmark::State& state) {
  PlanCalendars calendars = StandardAtQuarterHours();
  const int u = 96;
  for (int i = 0; i < 100; ++i) {
    const int day = 10000 + i * 37;
    calendars.ApplyCalendarException(0, calendars.AddCalendarException("", day * u, day * u + u - 1, {}), true);
  }
  CalendarExceptionRecord weekly =
      calendars.AddCalendarException("", 12000 * u, 20000 * u, std::vector<int>(static_cast<std::size_t>(u), 1));
  weekly.Type = static_cast<int>(ExceptionRecurrence::Weekly);
  weekly.Period = 2;
  weekly.Week[5] = 1;
  calendars.ApplyCalendarException(0, weekly, true);
  for (auto _ : state) benchmark::DoNotOptimize(calendars.RebuildCalendarBitmap(0));
}
BENCHMARK(BM_BuildStandardBitmapWithExceptions)->Unit(benchmark::kMillisecond);

// A new calendar laid from its work week, as each calendar an import reads:
// one bitmap of the quarter-hour axis made from the week's words.
void BM_AddCalendarFromItsWeekQuarterHours(benchmark::State& state) {
  const PlanCalendars source = StandardAtQuarterHours();
  const CalendarRecord week = *source.GetCalendar(0);
  for (auto _ : state) {
    PlanCalendars calendars(QuarterHourAxis());
    benchmark::DoNotOptimize(calendars.AddCalendar("Imported", week));
    benchmark::DoNotOptimize(calendars.GetBitmap(0)->Words().data());
  }
  state.SetItemsProcessed(state.iterations() * source.GetTimeAxisLength());
}
BENCHMARK(BM_AddCalendarFromItsWeekQuarterHours)->Unit(benchmark::kMillisecond);

// Resource calendars of crews on the quarter-hour axis: one crew whose own
// Standard calendar already holds its 7 Day members' periods (no merge is
// made), one on 7 Day with a Standard member (a temporary calendar).
void BM_RebuildResourceCalendarsQuarterHours(benchmark::State& state) {
  PlanCalendars calendars = StandardAtQuarterHours();
  PlanRecords records;
  const auto addResource = [&records](int calendar, std::vector<int> subs) {
    CResource resource;
    resource.ID = "R" + std::to_string(records.GetResourceCount());
    resource.Calendar = calendar;
    for (const int sub : subs) resource.SubResources.push_back({sub, 0, 1.0, -1, 0});
    records.AppendResource(resource);
    return records.GetResourceCount() - 1;
  };
  const int onSevenDay = addResource(1, {});
  const int onStandard = addResource(0, {});
  addResource(0, {onSevenDay});
  addResource(1, {onStandard});
  for (auto _ : state) benchmark::DoNotOptimize(RebuildResourceCalendars(records, calendars, nullptr));
}
BENCHMARK(BM_RebuildResourceCalendarsQuarterHours)->Unit(benchmark::kMillisecond);

// Period-by-period lookups over a year, as a calendar walk of the time
// analysis does them.
void BM_LookupPeriodsOfAYear(benchmark::State& state) {
  const PlanCalendars calendars = StandardAtQuarterHours();
  const CalendarBitmap& bitmap = *calendars.GetBitmap(0);
  const int first = 11000 * 96;
  const int last = first + 365 * 96;
  for (auto _ : state) {
    int working = 0;
    for (int t = first; t < last; ++t) working += bitmap.IsNonWorking(t) ? 0 : 1;
    benchmark::DoNotOptimize(working);
  }
  state.SetItemsProcessed(state.iterations() * (last - first));
}
BENCHMARK(BM_LookupPeriodsOfAYear);

// Counting the working periods of a year a word at a time.
void BM_CountWorkingWordsOfAYear(benchmark::State& state) {
  const PlanCalendars calendars = StandardAtQuarterHours();
  const auto words = calendars.GetBitmap(0)->Words();
  const std::size_t first = 11000 * 96 / 64;
  const std::size_t last = first + 365 * 96 / 64;
  for (auto _ : state) {
    int working = 0;
    for (std::size_t i = first; i < last; ++i) working += 64 - std::popcount(words[i]);
    benchmark::DoNotOptimize(working);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(last - first) * 64);
}
BENCHMARK(BM_CountWorkingWordsOfAYear);

}  // namespace

}  // namespace quel
