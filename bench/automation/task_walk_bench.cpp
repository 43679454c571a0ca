// The script walk of a plan's tasks on a generated 50,000-task plan: ten
// fields of every member of Plan.Tasks in process (typed calls and calls by
// dispatch id on the headless host), then through the C++ proxy against the
// real program, per call and batched; the cost of finding stale task
// objects again after an insert at the top, of an insert at the front with
// the collection cached, and of Tasks.Add with and without the automatic
// time analysis.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/tasks/ccom_task.h"
#include "automation/tasks/ccom_task_dates.h"
#include "automation/tasks/ccom_tasks.h"
#include "bench/allocation_counter.h"
#include "bench/automation/bench_server.h"
#include "bench/automation/generated_network_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "quellarion8_proxies.h"

namespace quel {
namespace {

constexpr int kWalkTasks = 50000;
const std::vector<std::string> kWalkFields = {"ID",       "Description",     "OriginalDuration", "RemainingDuration",
                                              "PercentComplete", "TotalFinishFloat", "FreeFinishFloat", "Critical",
                                              "Dates.Start", "Dates.Finish"};

using WalkClock = std::chrono::steady_clock;

double SecondsSince(WalkClock::time_point start) {
  return std::chrono::duration<double>(WalkClock::now() - start).count();
}

// The temporary folder of the generated plan, removed at the end.
struct WalkPlanFolder {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel_task_walk_bench_" + std::to_string(::getpid()));
  ~WalkPlanFolder() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

// The generated plan, written once for the program: 50,000 scheduled tasks
// with 100,000 forward links. QUEL_TASK_WALK_PLAN names a file to write it
// to and keep (for python_bench.py).
const std::filesystem::path& WalkPlanFile() {
  static WalkPlanFolder temporary;
  static const std::filesystem::path file = [] {
    const char* kept = std::getenv("QUEL_TASK_WALK_PLAN");
    const std::filesystem::path path =
        kept != nullptr && *kept != 0 ? std::filesystem::path(kept) : temporary.folder / "walk.plan";
    std::filesystem::create_directories(path.parent_path());
    ApplicationContext context;
    CBrenmoDoc plan(context);
    plan.OnNewDocument();
    AppendGeneratedNetwork(plan, kWalkTasks);
    plan.RunTimeAnalysis(0, 0);
    plan.OnSaveDocument(path);
    return path;
  }();
  return file;
}

// The plan opened on a headless host, with its Tasks collection.
struct InProcessWalk {
  ApplicationContext context;
  HeadlessHost host{context};
  Ref<CCOMApplication> app = CCOMApplication::Create(host);
  Ref<Dispatch> plan;
  Ref<CCOMTasks> tasks;

  InProcessWalk() {
    host.EventHub().SetStartupComplete(true);
    Ref<Dispatch> plans;
    app->get_Plans(&plans);
    dynamic_cast<PlansInterface&>(*plans).OpenPlan(WalkPlanFile().string(), 0, &plan);
    Ref<Dispatch> collection;
    dynamic_cast<CCOMPlan&>(*plan).get_Tasks(&collection);
    tasks = Ref<CCOMTasks>(dynamic_cast<CCOMTasks*>(collection.Get()));
  }
  CBrenmoDoc& Document() { return *dynamic_cast<CCOMPlan&>(*plan).GetDocument(); }
  CCOMTask& Member(int position) {
    Ref<Dispatch> member;
    tasks->get_Item(Variant::I4(position), &member);
    return dynamic_cast<CCOMTask&>(*member);
  }
};

// Ten typed gets of every member; the number of values read.
std::size_t TypedWalk(InProcessWalk& walk) {
  std::size_t cells = 0;
  const auto count = [&cells](HRESULT hr) { cells += Succeeded(hr) ? 1u : 0u; };
  for (int i = 1; i <= kWalkTasks; ++i) {
    CCOMTask& task = walk.Member(i);
    std::string text;
    std::int32_t whole = 0;
    double real = 0.0;
    std::int16_t flag = 0;
    count(task.get_ID(&text));
    count(task.get_Description(&text));
    count(task.get_OriginalDuration(&whole));
    count(task.get_RemainingDuration(&whole));
    count(task.get_PercentComplete(&real));
    count(task.get_TotalFinishFloat(&whole));
    count(task.get_FreeFinishFloat(&whole));
    count(task.get_Critical(&flag));
    Ref<Dispatch> dates;
    task.get_Dates(&dates);
    auto& typed = dynamic_cast<DatesInterface&>(*dates);
    count(typed.get_Start(&real));
    count(typed.get_Finish(&real));
  }
  return cells;
}

void BM_TaskWalkInProcessTyped(benchmark::State& state) {
  InProcessWalk walk;
  // The first walk makes the members; the measured ones find them made.
  benchmark::DoNotOptimize(TypedWalk(walk));
  double total = 0.0;
  int runs = 0;
  for (auto _ : state) {
    const auto start = WalkClock::now();
    benchmark::DoNotOptimize(TypedWalk(walk));
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
  state.counters["gets"] = 10.0 * kWalkTasks;
  // Item included: each member is fetched by its position once per walk.
  state.counters["ns_per_get"] = total / runs / (10.0 * kWalkTasks) * 1e9;
}
BENCHMARK(BM_TaskWalkInProcessTyped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A numeric get by dispatch id, as late-bound clients in the program call
// it: with the member's guards and its revalidation on a cached hit.
void BM_TaskNumericGetByDispatchId(benchmark::State& state) {
  InProcessWalk walk;
  std::vector<CCOMTask*> members;
  for (int i = 1; i <= kWalkTasks; ++i) members.push_back(&walk.Member(i));
  const DispId remaining = members.front()->Interface().FindName("RemainingDuration");
  std::size_t next = 0;
  const std::size_t before = bench::AllocatedBytes();
  std::int64_t gets = 0;
  for (auto _ : state) {
    CallArguments none;
    InvokeResult value = members[next]->Invoke(remaining, InvokeKind::PropertyGet, none);
    benchmark::DoNotOptimize(value.value);
    next = next + 1 == members.size() ? 0 : next + 1;
    ++gets;
  }
  state.counters["bytes_per_get"] = static_cast<double>(bench::AllocatedBytes() - before) / static_cast<double>(gets);
}
BENCHMARK(BM_TaskNumericGetByDispatchId);

// Through the C++ proxy against the real program: the plan opened there,
// every member's ten fields in one batched read, or per call on a sample.
struct ProgramWalk {
  std::shared_ptr<AutomationConnection> connection = BenchServer::Program().Connection();
  Ref<Dispatch> tasks;

  ProgramWalk() {
    Ref<Dispatch> app;
    if (!connection || Failed(connection->CreateObject("Quellarion8.Application", app))) return;
    Ref<Dispatch> plans;
    ApplicationProxy(app).get_Plans(&plans);
    Ref<Dispatch> plan;
    if (Failed(PlansProxy(plans).OpenPlan(WalkPlanFile().string(), 0, &plan))) return;
    PlanProxy(plan).get_Tasks(&tasks);
  }
  // One opening of the plan in the program for the benchmarks.
  static ProgramWalk& Shared() {
    static ProgramWalk walk;
    return walk;
  }
};

// Measured once, before the program opens the plan (it then holds the
// plan's file lock).
double InProcessTypedWalkSeconds() {
  static const double seconds = [] {
    InProcessWalk walk;
    benchmark::DoNotOptimize(TypedWalk(walk));
    const auto start = WalkClock::now();
    benchmark::DoNotOptimize(TypedWalk(walk));
    return SecondsSince(start);
  }();
  return seconds;
}

void BM_TaskWalkThroughProxyBatched(benchmark::State& state) {
  const double inProcess = InProcessTypedWalkSeconds();
  ProgramWalk& walk = ProgramWalk::Shared();
  if (!walk.tasks) {
    state.SkipWithError("the program did not open the plan");
    return;
  }
  double total = 0.0;
  int runs = 0;
  for (auto _ : state) {
    const auto start = WalkClock::now();
    std::vector<std::vector<Variant>> rows;
    walk.connection->ReadProperties(static_cast<RemoteObject&>(*walk.tasks).Handle(), kWalkFields, rows);
    benchmark::DoNotOptimize(rows);
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
  state.counters["ratio_to_in_process"] = total / runs / inProcess;
}
BENCHMARK(BM_TaskWalkThroughProxyBatched)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TaskWalkThroughProxyPerCall(benchmark::State& state) {
  const double inProcess = InProcessTypedWalkSeconds();
  ProgramWalk& walk = ProgramWalk::Shared();
  if (!walk.tasks) {
    state.SkipWithError("the program did not open the plan");
    return;
  }
  // Per call over 1,000 members, scaled to the whole plan.
  constexpr int kSampled = 1000;
  double total = 0.0;
  int runs = 0;
  TasksProxy tasks(walk.tasks);
  for (auto _ : state) {
    const auto start = WalkClock::now();
    for (int i = 1; i <= kSampled; ++i) {
      Ref<Dispatch> member;
      tasks.get_Item(Variant::I4(i), &member);
      TaskProxy task(member);
      std::string text;
      std::int32_t whole = 0;
      double real = 0.0;
      std::int16_t flag = 0;
      task.get_ID(&text);
      task.get_Description(&text);
      task.get_OriginalDuration(&whole);
      task.get_RemainingDuration(&whole);
      task.get_PercentComplete(&real);
      task.get_TotalFinishFloat(&whole);
      task.get_FreeFinishFloat(&whole);
      task.get_Critical(&flag);
      Ref<Dispatch> dates;
      task.get_Dates(&dates);
      DatesProxy(dates).get_Start(&real);
      DatesProxy(dates).get_Finish(&real);
    }
    const double seconds = SecondsSince(start) * kWalkTasks / kSampled;
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
  state.counters["ratio_to_in_process"] = total / runs / inProcess;
}
BENCHMARK(BM_TaskWalkThroughProxyPerCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Task objects outside the collection (as ParentTask and SubTasks hand
// out) after a task was inserted at the top: the first call on each finds
// its task again by one hashed ID lookup.
void BM_TaskRevalidationMiss(benchmark::State& state) {
  const auto stale = static_cast<int>(state.range(0));
  InProcessWalk walk;
  CBrenmoDoc& document = walk.Document();
  PlanDocumentRef plan = dynamic_cast<CCOMPlan&>(*walk.plan).GetDocumentRef();
  double first = 0.0;
  double rest = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Ref<CCOMTask>> objects;
    for (int i = 0; i < stale; ++i) objects.push_back(CCOMTask::Create(walk.host, i * (kWalkTasks / stale), plan));
    CTask above;
    document.InsertTaskAt(document.NewTaskFromDefault(above, ""), 0);
    state.ResumeTiming();
    // The first miss rebuilds the plan's ID index, which the insert left
    // out of date; the others are one hash probe each.
    auto start = WalkClock::now();
    benchmark::DoNotOptimize(objects.front()->Revalidate());
    first += SecondsSince(start);
    start = WalkClock::now();
    for (std::size_t i = 1; i < objects.size(); ++i) benchmark::DoNotOptimize(objects[i]->Revalidate());
    rest += SecondsSince(start);
    state.PauseTiming();
    document.DeleteTask(nullptr, 0, true, false, false);
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["objects"] = stale;
  state.counters["first_miss_us"] = first / runs * 1e6;
  if (stale > 1) state.counters["later_miss_ns"] = rest / runs / (stale - 1) * 1e9;
}
BENCHMARK(BM_TaskRevalidationMiss)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(20);

// An insert at the front while the collection holds an object per task
// (every member moves up by one), against the plan without a collection.
void BM_TaskInsertAtFront(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  InProcessWalk walk;
  if (cached)
    for (int i = 1; i <= kWalkTasks; ++i) walk.Member(i);
  else
    dynamic_cast<CCOMPlan&>(*walk.plan).ReleaseTasksCollection();
  state.SetLabel(cached ? "every member made" : "no collection");
  CBrenmoDoc& document = walk.Document();
  for (auto _ : state) {
    CTask above;
    document.InsertTaskAt(document.NewTaskFromDefault(above, ""), 0);
    state.PauseTiming();
    document.DeleteTask(nullptr, 0, true, false, false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TaskInsertAtFront)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// Tasks.Add of many tasks on the generated plan, with the plan scheduled
// after each addition or not.
void BM_TasksAdd(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const bool autoAnalyse = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    InProcessWalk walk;
    dynamic_cast<CCOMPlan&>(*walk.plan).put_AutoTimeAnalyse(autoAnalyse ? VARIANT_TRUE : VARIANT_FALSE);
    state.ResumeTiming();
    for (int i = 0; i < count; ++i) {
      Ref<Dispatch> added;
      walk.tasks->Add(&added);
    }
    state.PauseTiming();
    walk.plan = Ref<Dispatch>();
    state.ResumeTiming();
  }
  state.counters["tasks"] = count;
  state.SetLabel(autoAnalyse ? "AutoTimeAnalyse on" : "AutoTimeAnalyse off");
}
BENCHMARK(BM_TasksAdd)
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
