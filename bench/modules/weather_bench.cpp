// Weather in risk runs of a generated 5,000-task plan (chains of 100; 5
// event calendars of 12 monthly periods, half of them certain; 3 window
// calendars of 4 windows; 2,000 tasks working to them), 1,000 iterations,
// in day and hour plans, against the same plan with its weather switched off
// (the listener still connected) at the same thread count. `ratio` is the
// weather run against that run; `passes_per_iteration` the no-split loop's
// re-analyses; `bytes_per_iteration` what laying one iteration's weather
// takes from the heap (`calendar_calls_per_iteration` the calendar writes
// it makes); `threads_kept` is 1 when the unflagged plan kept
// every thread with the listener connected.
//   quel_weather_bench --benchmark_filter='unit:1'
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "bench/modules/bench_application_registry.h"
#include "automation/headless/headless_host.h"
#include "bench/allocation_counter.h"
#include "bench/risk/chained_risk_plan.h"
#include "core/app/application_events.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"
#include "modules/weather/weather_listener.h"
#include "modules/weather/weather_module_context.h"
#include "tools/sample_plans/weather/weather_building.h"
#include "tools/sample_plans/weather/weather_plan_data.h"
#include "tools/sample_plans/weather/weather_tasks.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "risk/run/risk_thread_count.h"

namespace quel {
namespace {

constexpr int kWeatherBenchTasks = 5000;
constexpr int kWeatherBenchIterations = 1000;

void Require(bool done, const std::string& why) {
  if (!done) throw std::runtime_error(why);
}

struct WeatherBenchPlan {
  BenchFolder folder{"weather-bench"};
  ApplicationContext context;
  HeadlessHost host{context};
  ClassRegistry registry;
  CBrenmoDoc* plan = nullptr;
  Ref<weather::clsQuellarion> listener;

  WeatherBenchPlan(int unitsPerDay, int noSplitTasks, int tasks = kWeatherBenchTasks) {
    RegisterBenchApplication(registry, host);
    host.RunNewPlanCommand();
    plan = host.ActivePlanDocument();
    plan->SetPathName(folder.path() / "weather.plan", false);
    std::string why;
    if (unitsPerDay != 1) Require(plan->RestructureSubUnits(unitsPerDay, nullptr, why), why);
    FillChainedRiskPlan(*plan, tasks);
    if (tasks == kWeatherBenchTasks) AddWeather(noSplitTasks);
    plan->RunTimeAnalysis(0, 0);
    listener = MakeRef<weather::clsQuellarion>(weather::SharedWeatherModuleContext());
    Require(listener->StartQuellarion(), "the listener does not connect");
  }
  ~WeatherBenchPlan() {
    listener->StopQuellarion();
    listener = Ref<weather::clsQuellarion>();
    SetProcessClassRegistry(nullptr);
  }

  void AddWeather(int noSplitTasks) {
    std::string why;
    WriteWeatherPlanFlag(plan, true);
    AddWeatherUserFields(*plan);
    Require(EnsureWeatherSummary(*plan, why) >= 0, why);
    const int first = WeatherDayOf(*plan, plan->PlanInfo().StartDate);
    std::string names[8];
    for (int c = 0; c < 8; ++c) {
      names[c] = (c < 5 ? "EVENTS " : "WINDOWS ") + std::to_string(c);
      const int calendar =
          CreateWeatherCalendar(*plan, names[c], c < 5 ? kWeatherCalendarDescription : kWeatherWindowDescription, why);
      Require(calendar >= 0, why);
      if (c < 5) {
        const int periodsFrom = plan->GetTaskCount();
        // A year of monthly periods (twelve, or thirteen from a late day of a month).
        Require(AddMonthlyPeriods(*plan, calendar, first, first + 365, why) >= 12, why);
        // Every other period is 40 % likely.
        for (int p = 0; p < 12; p += 2) {
          clsWeatherTask period;
          period.InitFromTask(*plan, periodsFrom + p);
          period.m_dOccur = 0.4;
          Require(period.UpdateTask(*plan, why), why);
        }
        continue;
      }
      for (int w = 0; w < 4; ++w) {
        const int start = first + 60 * w + 10 * c;
        const auto made = NewWindowTasks(*plan, calendar, start, start + 7, why);
        Require(made.second >= 0, why);
        clsWWTask window;
        window.InitFromTask(*plan, made.first);
        window.m_dtLikelyStart = window.m_dtStartStart + 2;
        window.m_dtEndStart = window.m_dtStartStart + 5;
        window.m_dtLikelyEnd = window.m_dtStartEnd + 3;
        window.m_dtEndEnd = window.m_dtStartEnd + 8;
        Require(window.UpdateTask(*plan, why), why);
      }
    }
    // 2,000 tasks work to the weather calendars, 250 to each.
    for (int t = 0; t < kWeatherBenchTasks; ++t) {
      if (t % 5 >= 2) continue;
      Require(AssignWeatherCalendar(*plan, t, names[(t / 5) % 8], why), why);
    }
    const int every = noSplitTasks > 0 ? kWeatherBenchTasks / noSplitTasks : 0;
    for (int t = 0; every > 0 && t < kWeatherBenchTasks; t += every)
      SaveWeatherSetting(*plan->GetTask(t), "nosplit", "True");
  }

  double RunSeconds() {
    plan->Settings().risk.m_nRiskIterations = kWeatherBenchIterations;
    const auto start = std::chrono::steady_clock::now();
    Require(host.RunRiskAnalysis(*plan), "the run did not complete: " + context.m_strLastError);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// Arguments: sub-units a day (1 or 24), whether the weather is on, no-split
// tasks, threads (0: every hardware thread).
void BM_WeatherRun(benchmark::State& state) {
  const int unitsPerDay = static_cast<int>(state.range(0));
  const bool weather = state.range(1) != 0;
  const int noSplit = static_cast<int>(state.range(2));
  const int threads = static_cast<int>(state.range(3));
  if (threads > 0) {
    setenv(kRiskThreadsVariable, std::to_string(threads).c_str(), 1);
  } else {
    unsetenv(kRiskThreadsVariable);
  }
  WeatherBenchPlan bench(unitsPerDay, noSplit);
  if (!weather) WriteWeatherPlanFlag(bench.plan, false);
  double seconds = 0.0;
  std::int64_t passes = 0;
  for (auto _ : state) {
    const double elapsed = bench.RunSeconds();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    passes += weather::SharedWeatherModuleContext()->Sampling().NoSplitPasses();
  }
  unsetenv(kRiskThreadsVariable);
  const double perRun = seconds / static_cast<double>(state.iterations());
  static std::map<std::tuple<int, int, int>, double> dryRun;  // by unit, no-split tasks, threads
  const auto key = std::make_tuple(unitsPerDay, noSplit, threads);
  if (!weather) dryRun[key] = perRun;
  const auto dry = dryRun.find(key);
  if (weather && dry != dryRun.end()) state.counters["ratio"] = perRun / dry->second;
  state.counters["passes_per_iteration"] =
      static_cast<double>(passes) / static_cast<double>(state.iterations()) / kWeatherBenchIterations;
  state.counters["ms_per_run"] = 1e3 * perRun;
  if (!weather)
    state.counters["threads_kept"] = bench.context.events.HasRiskIterationListenersFor(bench.plan) ? 0 : 1;
}
// Each dry run comes before the weather run measured against it.
BENCHMARK(BM_WeatherRun)
    ->Args({1, 0, 0, 1})
    ->Args({1, 1, 0, 1})
    ->Args({1, 0, 100, 1})
    ->Args({1, 1, 100, 1})
    ->Args({24, 0, 0, 1})
    ->Args({24, 1, 0, 1})
    ->Args({1, 0, 0, 0})
    ->ArgNames({"unit", "weather", "nosplit", "threads"})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Laying one iteration's weather on the plan as the last run left it, with
// the plan in a risk run as the handler finds it: what it takes from the
// heap.
void BM_WeatherIterationLaying(benchmark::State& state) {
  WeatherBenchPlan bench(static_cast<int>(state.range(0)), 0);
  bench.plan->SetRiskRunning(true);
  weather::WeatherSampling& sampling = weather::SharedWeatherModuleContext()->Sampling();
  const std::shared_ptr<weather::WeatherModuleContext> module = weather::SharedWeatherModuleContext();
  Dispatch& application = *module->Application();
  const Ref<Dispatch> planObject = CallMember(application, "ActivePlan", InvokeKind::PropertyGet).value.ObjectRef();
  sampling.Prepare(*planObject);
  sampling.ApplyIteration(*planObject);
  std::size_t bytes = 0;
  std::int64_t layings = 0;
  std::int64_t calendarCalls = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocatedBytes();
    sampling.ApplyIteration(*planObject);
    bytes += bench::AllocatedBytes() - before;
    calendarCalls += sampling.CalendarCallsLastIteration();
    ++layings;
  }
  bench.plan->SetRiskRunning(false);
  sampling.Restore(*planObject);
  state.counters["bytes_per_iteration"] = static_cast<double>(bytes) / static_cast<double>(layings);
  state.counters["calendar_calls_per_iteration"] = static_cast<double>(calendarCalls) / static_cast<double>(layings);
}
BENCHMARK(BM_WeatherIterationLaying)->Arg(1)->Arg(24)->ArgName("unit")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
