// The calendar part of the native save that ends an import: one plan of 20
// calendars, each with ten holidays that recur every year to the axis end
// and a few single days, saved on the day axis (73,000 periods) and on the
// quarter-hour axis (96 times as long). Each iteration saves the calendar
// list of both plans; "day_s" and "quarter_hour_s" are their times per
// save and "axis_ratio" the quarter-hour save's time over the day save's.
// A save that follows the calendars' definitions stays near 1 (the same
// holidays on both axes); one that walks the bitmap words grows with the
// axis, towards 96. With "laid" 0 one period of every bitmap is written
// again after the calendars are made (to the value it had), so the save
// cannot know the bitmap follows the definition and walks the words.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_calendars_file.h"
#include "document/files/native/plan_file_parts.h"
#include "model/dates/plan_dates.h"
#include "platform/archive.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kSavedCalendars = 20;
constexpr int kYearlyHolidays = 10;

// A new plan on the axis of u periods a day with the calendars above.
std::unique_ptr<CBrenmoDoc> PlanWithYearlyHolidays(ApplicationContext& context, int u, bool laid) {
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  plan->GetDates().Settings().numOfSubUnits = u;
  plan->UpdateCalendarAxis();
  PlanCalendars& calendars = plan->GetCalendars();
  calendars.CreateDefaultCalendars();
  while (calendars.GetCalendarCount() < kSavedCalendars)
    calendars.AddCalendar("Calendar " + std::to_string(calendars.GetCalendarCount()));
  const int length = calendars.GetTimeAxisLength();
  for (int c = 0; c < kSavedCalendars; ++c) {
    for (int h = 0; h < kYearlyHolidays; ++h) {
      CalendarExceptionRecord holiday = calendars.AddCalendarException("Holiday", 1, length - 1, {});
      holiday.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthDay);
      holiday.MonthName = h + 1;
      holiday.MonthDay = (c + 3 * h) % 28 + 1;
      calendars.ApplyCalendarException(c, holiday, true);
    }
    for (int d = 0; d < 3; ++d) {
      const int day = 400 + 90 * d + c;
      calendars.ApplyCalendarException(c, calendars.AddCalendarException("", day * u, day * u + u - 1, {}), true);
    }
    if (!laid) {
      CalendarBitmap& bitmap = *calendars.GetBitmap(c);
      bitmap.Set(length / 2, bitmap.IsNonWorking(length / 2));
    }
  }
  return plan;
}

// Seconds of one save of the plan's calendar list.
double SaveCalendarList(CBrenmoDoc& plan) {
  PlanFileParts parts = BindPlanFileParts(plan);
  CArchive archive = CArchive::ForStoring("calendars.plan");
  parts.valueArchive.Attach(archive);
  const auto start = std::chrono::steady_clock::now();
  SerializeCalendars(parts);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  benchmark::DoNotOptimize(archive.GetLength());
  return seconds;
}

void BM_CalendarSaveOnShortAndLongAxis(benchmark::State& state) {
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  const bool laid = state.range(0) != 0;
  const auto days = PlanWithYearlyHolidays(context, 1, laid);
  const auto quarterHours = PlanWithYearlyHolidays(context, 96, laid);
  double daySeconds = 0.0;
  double quarterHourSeconds = 0.0;
  for (auto _ : state) {
    daySeconds += SaveCalendarList(*days);
    quarterHourSeconds += SaveCalendarList(*quarterHours);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["day_s"] = daySeconds / iterations;
  state.counters["quarter_hour_s"] = quarterHourSeconds / iterations;
  state.counters["axis_ratio"] = daySeconds > 0.0 ? quarterHourSeconds / daySeconds : 0.0;
}
BENCHMARK(BM_CalendarSaveOnShortAndLongAxis)->ArgName("laid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
