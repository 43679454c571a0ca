// The Open Plan exchange at size: the 20 activity fields an import reads,
// through the stand-in by dispatch id against reading them straight from
// SQLite; whole imports of generated projects with each stage's time; the
// plan's task lookup by ID; and the write-back of 11 mappings, each at
// 1,000, 5,000 and 50,000 activities (1.5 relationships per activity).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/modules/bench_application_registry.h"
#include "core/application_context.h"
#include "exchange/openplan/fixture/openplan_fixture.h"
#include "exchange/openplan/openplan_sqlite.h"
#include "exchange/openplan/openplan_standin.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_import.h"
#include "modules/openplan_bridge/open_plan_update.h"
#include "modules/openplan_bridge/open_plan_writeback.h"
#include "platform/profile/profile.h"

namespace quel::openplan {
namespace {

// The run's databases, removed when the benchmarks end.
struct BenchFolderOfRun {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quel_openplan_bench_" + std::to_string(::getpid()));
  BenchFolderOfRun() { std::filesystem::create_directories(path); }
  ~BenchFolderOfRun() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::filesystem::path BenchFolder() {
  static const BenchFolderOfRun folder;
  return folder.path;
}

// One generated database per size, made once.
std::filesystem::path Generated(int activities) {
  const std::filesystem::path file = BenchFolder() / ("gen" + std::to_string(activities) + ".sqlite");
  if (!std::filesystem::exists(file)) WriteGeneratedOpenPlanProject(file, activities, activities * 3 / 2, 7);
  return file;
}

constexpr DispId kTextFields[] = {1, 2, 3, 10, 18, 50, 51, 52, 73};
constexpr DispId kDateFields[] = {4, 5, 6, 7, 11, 27, 16};
constexpr DispId kCollections[] = {74, 75, 87};

void BM_ActivityFieldsThroughTheStandIn(benchmark::State& state) {
  const std::filesystem::path database = Generated(static_cast<int>(state.range(0)));
  OpenPlanStandIn standIn([database] { return database; });
  // The login's password hash is work of its own, not the reading's.
  const Ref<Dispatch> application = standIn.CreateApplication();
  OpCall(*application, 19, {Variant::Text("PLANNER"), Variant::Text("planner")});
  for (auto _ : state) {
    OpCall(*application, 12, {Variant::Text("GEN"), Variant::Text("Project"), Variant::Text("Read-Only")});
    const Ref<Dispatch> project = OpObject(*OpObject(*application, 20), 65539, {Variant::Text("GEN")});
    const Ref<Dispatch> activities = OpObject(*project, 40);
    const std::int32_t count = OpLong(*activities, 65537);
    std::size_t read = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
      const Ref<Dispatch> activity = OpObject(*activities, 65539, {Variant::I4(i)});
      for (DispId id : kTextFields) read += OpText(*activity, id).size();
      for (DispId id : kDateFields) read += OpDate(*activity, id) > 0 ? 1u : 0u;
      for (DispId id : kCollections) read += static_cast<std::size_t>(OpLong(*OpObject(*activity, id), 65537));
    }
    benchmark::DoNotOptimize(read);
    OpCall(*project, 55);
  }
  OpCall(*application, 9);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_ActivityFieldsThroughTheStandIn)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ActivityFieldsStraightFromSqlite(benchmark::State& state) {
  const std::filesystem::path database = Generated(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OpenPlanDb db(database, false);
    std::size_t read = 0;
    OpenPlanStatement rows(db,
                           "SELECT description, act_id, act_type, orig_dur, rem_dur, opt_dur, pes_dur, distribution,"
                           " calendar, early_start, early_finish, late_start, late_finish, base_start, base_finish,"
                           " act_start, (SELECT count(*) FROM cost_entries c WHERE c.project = a.project AND"
                           " c.act_id = a.act_id), (SELECT count(*) FROM relationships r WHERE r.project = a.project"
                           " AND r.act_id = a.act_id), (SELECT count(*) FROM assignments s WHERE s.project ="
                           " a.project AND s.act_id = a.act_id) FROM activities a WHERE project = 'GEN' ORDER BY seq");
    while (rows.Step()) {
      for (int column = 0; column < 16; ++column) read += rows.Text(column).size();
      for (int column = 16; column < 19; ++column) read += static_cast<std::size_t>(rows.Int(column));
    }
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_ActivityFieldsStraightFromSqlite)->Arg(50000)->Unit(benchmark::kMillisecond);

// The headless program with the stand-in and a port that answers the
// dialogs: login, the first project in days, the progress dialog timed
// label by label.
class ImportBench {
 public:
  explicit ImportBench(const std::filesystem::path& database)
      : standIn_([database] { return database; }) {
    context_.SetProfile(std::make_shared<Profile>(BenchFolder() / "profile.ini"));
    RegisterBenchApplication(registry_, host_);
    standIn_.Register(registry_);
    moduleHost_.windows = &port_;
    moduleHost_.prompt = &prompt_;
    SetModuleHost(&moduleHost_);
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
  }
  ~ImportBench() {
    module_ = OpenPlanModule();
    application_ = Ref<Dispatch>();
    SetModuleHost(nullptr);
    SetProcessClassRegistry(nullptr);
  }
  // The stages' seconds by label.
  std::map<std::string, double> Import() {
    stages_.clear();
    ImportOpenPlanProject(module_);
    return stages_;
  }
  void CloseAll() {
    ForEachMember(*GetObjectValue(*application_, "Plans"),
                  [](Dispatch& plan) { CallMethod(plan, "Close", {Variant::Bool(false)}); });
  }
  OpenPlanModule& Module() { return module_; }
  Dispatch& App() { return *application_; }

 private:
  class Port final : public IModuleWindowPort {
   public:
    explicit Port(ImportBench& bench) : bench_(bench) {}
    bool ShowModal(ModuleWindow& window) override {
      if (window.FormName() == kLoginFormName) {
        auto& form = static_cast<OpenPlanLoginForm&>(window);
        form.txtUserID = "PLANNER";
        form.txtPassword = "planner";
        return form.Login();
      }
      if (window.FormName() == kProjectsFormName) return static_cast<OpenPlanProjectsForm&>(window).Open(0, OpenPlanProjectsForm::Unit::Day);
      if (window.FormName() == kImportProgressFormName) {
        auto& form = static_cast<OpenPlanImportProgress&>(window);
        std::string label;
        auto started = std::chrono::steady_clock::now();
        form.changed = [&] {
          if (form.Label() == label) return;
          const auto now = std::chrono::steady_clock::now();
          if (!label.empty()) bench_.stages_[label] += std::chrono::duration<double>(now - started).count();
          label = form.Label();
          started = now;
        };
        form.runUpload();
        return true;
      }
      if (window.FormName() == kUpdateProgressFormName) {
        static_cast<OpenPlanUpdateProgress&>(window).Run();
        return true;
      }
      return false;
    }

   private:
    ImportBench& bench_;
  };

  class AnswerNo final : public IPrompt {
   public:
    PromptAnswer Ask(const PromptRequest&) override { return {PromptResult::No, false}; }
  };

  ApplicationContext context_;
  HeadlessHost host_{context_};
  ClassRegistry registry_;
  OpenPlanStandIn standIn_;
  ModuleHost moduleHost_;
  Port port_{*this};
  AnswerNo prompt_;
  OpenPlanModule module_;
  Ref<Dispatch> application_;
  std::map<std::string, double> stages_;
};

// The imported plan the look-ups by ID run on, kept from one run of a
// benchmark to the next of the same size (the library's runs to find an
// iteration count, the repetitions), so that each size is imported once.
// After the import every task's object is asked for once, in plan order, so
// that each timed call finds the task's object made and the figure is the
// look-up itself.
struct ItemByIdPlan {
  std::int64_t count = 0;
  std::unique_ptr<ImportBench> bench;
  Ref<Dispatch> tasks;
};

ItemByIdPlan& KeptItemByIdPlan() {
  // Left at exit: an import torn down after the run's statics are gone is not safe.
  static ItemByIdPlan* const kept = new ItemByIdPlan;
  return *kept;
}

// Before another benchmark makes an import of its own.
void DropKeptItemByIdPlan() {
  ItemByIdPlan& kept = KeptItemByIdPlan();
  kept.tasks = Ref<Dispatch>();
  kept.bench.reset();
  kept.count = 0;
}

void BM_ImportGeneratedProject(benchmark::State& state) {
  DropKeptItemByIdPlan();
  ImportBench bench(Generated(static_cast<int>(state.range(0))));
  std::map<std::string, double> totals;
  for (auto _ : state) {
    for (const auto& [stage, seconds] : bench.Import()) totals[stage] += seconds;
    state.PauseTiming();
    bench.CloseAll();
    state.ResumeTiming();
  }
  const char* kStages[][2] = {{"activities", "Copying Open Plan activities as Quellarion tasks"},
                              {"relationships", "Setting up relationship structure between tasks"},
                              {"outline_and_ids", "Building plan summary structure"},
                              {"summary_risks", "Modifying the view of Quellarion plan"},
                              {"time_analysis", "Deleting any risk on a Summary Task"},
                              {"plan_and_calendars", "Loading project information into Quellarion plan"}};
  for (const auto& [name, label] : kStages)
    state.counters[name] = benchmark::Counter(totals[label] / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportGeneratedProject)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The task ID of generated activity `i`: every tenth a summary "S<n>", the
// others its children "S<n>.<k>".
std::string GeneratedTaskId(std::int64_t i) {
  return i % 10 == 0 ? "S" + std::to_string(i / 10) : "S" + std::to_string(i / 10) + "." + std::to_string(i % 10);
}

Dispatch& TasksImportedAt(std::int64_t count) {
  ItemByIdPlan& kept = KeptItemByIdPlan();
  if (kept.count == count) return *kept.tasks;
  DropKeptItemByIdPlan();
  kept.bench = std::make_unique<ImportBench>(Generated(static_cast<int>(count)));
  kept.bench->Import();
  kept.tasks = GetObjectValue(*GetObjectValue(kept.bench->App(), "ActivePlan"), "Tasks");
  for (std::int64_t i = 0; i < count; ++i) GetObjectValue(*kept.tasks, "Item", {Variant::Text(GeneratedTaskId(i))});
  kept.count = count;
  return *kept.tasks;
}

// Tasks.Item by ID after an import, every task's ID in turn, each next one
// `step` places on (prime to every size, so a round reaches every task
// once).
void TasksItemById(benchmark::State& state, std::int64_t step) {
  const std::int64_t count = state.range(0);
  Dispatch& tasks = TasksImportedAt(count);
  std::int64_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetObjectValue(tasks, "Item", {Variant::Text(GeneratedTaskId(n))}));
    n = (n + step) % count;
  }
}

// IDs in any order, as a script takes them from a list of its own: spread
// over the whole plan.
void BM_TasksItemByIdAfterImport(benchmark::State& state) { TasksItemById(state, 7919); }
BENCHMARK(BM_TasksItemByIdAfterImport)->Arg(1000)->Arg(5000)->Arg(50000);

// IDs in plan order, as a script walking a list taken from the same plan.
void BM_TasksItemByIdInPlanOrder(benchmark::State& state) { TasksItemById(state, 1); }
BENCHMARK(BM_TasksItemByIdInPlanOrder)->Arg(1000)->Arg(5000)->Arg(50000);

void BM_WriteBackElevenMappings(benchmark::State& state) {
  DropKeptItemByIdPlan();
  const std::filesystem::path source = Generated(static_cast<int>(state.range(0)));
  const std::filesystem::path database = BenchFolder() / ("writeback" + std::to_string(state.range(0)) + ".sqlite");
  std::filesystem::copy_file(source, database, std::filesystem::copy_options::overwrite_existing);
  ImportBench bench(database);
  bench.Import();
  OpenPlanModule& module = bench.Module();
  const char* codes[] = {"USER_NUM01", "USER_NUM02", "USER_NUM03", "USER_NUM04", "USER_NUM05", "USER_NUM06",
                         "USER_NUM07", "USER_NUM08", "USER_DTE01", "USER_DTE02", "USER_NUM09"};
  module.UpdateMappings.clear();
  for (std::size_t i = 0; i < RiskResultNames().size(); ++i)
    module.UpdateMappings.push_back({RiskResultNames()[i], codes[i], {}});
  for (auto _ : state) ShowUpdateProgress(module);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteBackElevenMappings)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quel::openplan
BENCHMARK_MAIN();
