// Risk inputs entered as a script enters them, on the 5,000-task sample
// plan: every normal task given a duration risk (Task.RiskRemainingDuration
// with the create action) and a text form (RiskDistribution.RiskFunction),
// late bound, against the Duration Quick Risk of the same tasks; and 1,000
// calendar risk ranges added through RiskDateRanges.Add with automatic
// analysis on, against one time analysis of the plan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/ccom_plans.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kBenchRanges = 1000;

std::filesystem::path RiskInputsBenchSample() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "Samples" / "Speed Trial 5000 Tasks.plan";
}

// The default empty list lets a property be read without arguments, and every late-bound call in
// these benchmarks goes through here.
InvokeResult Member(Dispatch& object, std::string_view name, InvokeKind kind, std::vector<Variant> args = {}) {
  return CallMember(object, name, kind, std::move(args));
}

// The sample opened afresh (read only: it is never saved).
struct RiskInputsBenchPlan {
  // Startup is marked complete before the plan is opened. The open itself is late bound, as from a
  // script; only then does the code step down to the document.
  RiskInputsBenchPlan() {
    host.EventHub().SetStartupComplete(true);
    const Ref<CCOMPlans> plans = CCOMPlans::Create(host);
    plan = Ref<Dispatch>(Member(*plans, "OpenPlan", InvokeKind::Method, {Variant::Text(RiskInputsBenchSample().string())})
                             .value.ObjectValue());
    // The cast is to a reference, so a result of another class throws std::bad_cast here instead
    // of leaving a null document. The pointer kept is a plain one and does not own the document.
    document = dynamic_cast<CCOMPlan&>(*plan).GetDocument();
    // These are task indices, not IDs, so they hold only while no task is added, removed or moved;
    // the benchmarks using them add risks only.
    for (int t = 0; t < document->GetTaskCount(); ++t)
      if (document->GetTask(t)->TaskType == kTaskNormal) normal.push_back(t);
  }
  // The reference is dropped before any member is destroyed, so the host and context are still
  // alive at that point whatever the order of the members.
  ~RiskInputsBenchPlan() { plan = Ref<Dispatch>(); }

  ApplicationContext context;
  HeadlessHost host{context};
  Ref<Dispatch> plan;
  CBrenmoDoc* document = nullptr;
  std::vector<int> normal;
};

void BM_DurationRisksFromAScript(benchmark::State& state) {
  std::size_t tasks = 0;
  std::unique_ptr<RiskInputsBenchPlan> fresh;
  for (auto _ : state) {
    state.PauseTiming();
    // The old plan goes first because make_unique would otherwise build the new host while the old
    // one still existed. Each pass needs a fresh plan, as the previous one already carries its
    // risks.
    fresh.reset();
    fresh = std::make_unique<RiskInputsBenchPlan>();
    RiskInputsBenchPlan& bench = *fresh;
    // Switched off while the timer is paused, so that the loop measures entering the risks without
    // automatic analysis.
    Member(*bench.plan, "AutoTimeAnalyse", InvokeKind::PropertyPut, {Variant::Bool(false)});
    CCOMPlan& plan = dynamic_cast<CCOMPlan&>(*bench.plan);
    tasks = bench.normal.size();
    state.ResumeTiming();
    for (const int t : bench.normal) {
      // This step is a typed call by task index; the calls on the task and its risk below are late
      // bound.
      const Ref<Dispatch> task = plan.TaskObjectAt(t);
      const Ref<Dispatch> risk(
          Member(*task, "RiskRemainingDuration", InvokeKind::Method, {Variant::I4(-1)}).value.ObjectValue());
      // The text put back is the one just read from the same risk, so no text has to be made up
      // per task. The timed work per task is therefore one create, one get and one put.
      const std::string text = Member(*risk, "RiskFunction", InvokeKind::PropertyGet).value.TextValue();
      benchmark::DoNotOptimize(Member(*risk, "RiskFunction", InvokeKind::PropertyPut, {Variant::Text(text)}).hr);
    }
  }
  state.counters["tasks"] = static_cast<double>(tasks);
}
// The count is fixed because the library picks it from timed work alone, and the untimed reopening
// of the sample would then be repeated many times over.
BENCHMARK(BM_DurationRisksFromAScript)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DurationQuickRisk(benchmark::State& state) {
  std::unique_ptr<RiskInputsBenchPlan> fresh;
  for (auto _ : state) {
    state.PauseTiming();
    fresh.reset();
    fresh = std::make_unique<RiskInputsBenchPlan>();
    RiskInputsBenchPlan& bench = *fresh;
    state.ResumeTiming();
    for (const int t : bench.normal) benchmark::DoNotOptimize(bench.document->AddQuickTaskRisk(t));
    // The change is announced once after all the risks are added, and this call is part of the
    // timed work.
    bench.document->OnPlanDataChanged(0, false);
  }
}
BENCHMARK(BM_DurationQuickRisk)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RiskDateRangesAdd(benchmark::State& state) {
  std::unique_ptr<RiskInputsBenchPlan> fresh;
  for (auto _ : state) {
    state.PauseTiming();
    fresh.reset();
    fresh = std::make_unique<RiskInputsBenchPlan>();
    RiskInputsBenchPlan& bench = *fresh;
    const Ref<Dispatch> calendars(Member(*bench.plan, "Calendars", InvokeKind::PropertyGet).value.ObjectValue());
    const Ref<Dispatch> calendar(
        Member(*calendars, "Item", InvokeKind::PropertyGet, {Variant::I4(1)}).value.ObjectValue());
    const Ref<Dispatch> risk(Member(*calendar, "Risk", InvokeKind::Method, {Variant::I4(-1)}).value.ObjectValue());
    const Ref<Dispatch> ranges(Member(*risk, "RiskDateRanges", InvokeKind::PropertyGet).value.ObjectValue());
    const Ref<Dispatch> first(Member(*ranges, "Item", InvokeKind::PropertyGet, {Variant::I4(1)}).value.ObjectValue());
    // The new ranges are anchored to the start of the calendar risk's first range, read while the
    // timer is paused.
    const double from = Member(*first, "FromDate", InvokeKind::PropertyGet).value.RealValue();
    state.ResumeTiming();
    // OLE dates count in days, so each range is one day long and starts where the last ended: n =
    // 0 runs from `from` to `from + 1`, n = 999 from `from + 999` to `from + 1000`.
    for (int n = 0; n < kBenchRanges; ++n) {
      benchmark::DoNotOptimize(Member(*ranges, "Add", InvokeKind::Method,
                                      {Variant::Date(from + n), Variant::Date(from + n + 1), Variant::I4(1),
                                       Variant::I4(1), Variant::R8(10)})
                                   .hr);
    }
  }
}
BENCHMARK(BM_RiskDateRangesAdd)->Unit(benchmark::kMillisecond)->Iterations(2);

// One plan serves all passes here, since an analysis adds no inputs. To set this against the adds,
// divide the time of a BM_RiskDateRangesAdd pass by its 1,000 calls.
void BM_OneTimeAnalysis(benchmark::State& state) {
  RiskInputsBenchPlan bench;
  for (auto _ : state) benchmark::DoNotOptimize(Member(*bench.plan, "TimeAnalyse", InvokeKind::Method).hr);
}
BENCHMARK(BM_OneTimeAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
