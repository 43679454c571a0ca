// 1,000 exceptions added to one calendar through CalendarExceptions (late
// bound, as a script calls) against the Calendars dialog's own add of the
// same exceptions, on the 5,000-task sample with automatic time analysis
// off (as the client guide advises for bulk edits) and on. Each add lays
// out only its own pattern; through automation it also marks the plan and
// rebuilds the resources' calendars.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/ccom_plans.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/calendars/calendar_dialog_model.h"
#include "model/dates/plan_dates.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kBenchExceptions = 1000;

std::filesystem::path ExceptionBenchSample() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "Samples" / "Speed Trial 5000 Tasks.plan";
}

struct ExceptionBenchPlan {
  ExceptionBenchPlan() {
    host.EventHub().SetStartupComplete(true);
    const Ref<CCOMPlans> plans = CCOMPlans::Create(host);
    const InvokeResult opened =
        CallMember(*plans, "OpenPlan", InvokeKind::Method, {Variant::Text(ExceptionBenchSample().string())});
    plan = Ref<Dispatch>(opened.value.ObjectValue());
    document = dynamic_cast<CCOMPlan&>(*plan).GetDocument();
  }
  // The day, one period long, of the n-th exception: a holiday on a
  // weekday, two years of them from the plan's data date on.
  double Day(int n, bool finish) const {
    const PlanDates& dates = document->GetDates();
    const int day = 1 + (n * 73 % 730) * dates.GetUnitsPerDay();
    return dates.DateToOleDate(day + (finish ? dates.GetUnitsPerDay() - 1 : 0), finish, true).GetValue();
  }

  ApplicationContext context;
  HeadlessHost host{context};
  Ref<Dispatch> plan;
  CBrenmoDoc* document = nullptr;
};

void BM_AddExceptionsThroughAutomation(benchmark::State& state) {
  ExceptionBenchPlan bench;
  CallMember(*bench.plan, "AutoTimeAnalyse", InvokeKind::PropertyPut, {Variant::Bool(state.range(0) != 0)});
  const Ref<Dispatch> calendars(CallMember(*bench.plan, "Calendars", InvokeKind::PropertyGet, {}).value.ObjectValue());
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = "Bench " + std::to_string(++round);
    const Ref<Dispatch> calendar(
        CallMember(*calendars, "Add", InvokeKind::Method, {Variant::Text(name)}).value.ObjectValue());
    const Ref<Dispatch> exceptions(
        CallMember(*calendar, "CalendarExceptions", InvokeKind::PropertyGet, {}).value.ObjectValue());
    state.ResumeTiming();
    for (int n = 0; n < kBenchExceptions; ++n) {
      const InvokeResult added =
          CallMember(*exceptions, "AddDaily", InvokeKind::Method,
                     {Variant::Date(bench.Day(n, false)), Variant::Date(bench.Day(n, true)), Variant::Bool(false),
                      Variant::I4(1), Variant::Text("Holiday")});
      benchmark::DoNotOptimize(added.hr);
    }
  }
  const Ref<Dispatch> last(CallMember(*calendars, "Item", InvokeKind::PropertyGet,
                                     {Variant::Text("Bench " + std::to_string(round))})
                              .value.ObjectValue());
  const Ref<Dispatch> made(CallMember(*last, "CalendarExceptions", InvokeKind::PropertyGet, {}).value.ObjectValue());
  if (CallMember(*made, "Count", InvokeKind::PropertyGet, {}).value != Variant::I4(kBenchExceptions))
    state.SkipWithError("an add was refused");
}
BENCHMARK(BM_AddExceptionsThroughAutomation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AddExceptionsThroughCalendarsDialog(benchmark::State& state) {
  ExceptionBenchPlan bench;
  CBrenmoDoc& plan = *bench.document;
  CalendarDialogModel dialog(plan);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dialog.AddNewCalendar("Bench " + std::to_string(++round), 0);
    PlanCalendars& calendars = plan.GetCalendars();
    std::vector<CalendarExceptionRecord> records;
    for (int n = 0; n < kBenchExceptions; ++n) {
      const int day = plan.GetDates().OleDateToDate(OleDateTime(bench.Day(n, false)), false);
      const int last = plan.GetDates().OleDateToDate(OleDateTime(bench.Day(n, true)), true);
      records.push_back(calendars.AddCalendarException(
          "Holiday", day, last, std::vector<int>(static_cast<std::size_t>(plan.GetDates().GetUnitsPerDay()), 0)));
    }
    state.ResumeTiming();
    for (const CalendarExceptionRecord& record : records) dialog.AddException(record);
  }
}
BENCHMARK(BM_AddExceptionsThroughCalendarsDialog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
