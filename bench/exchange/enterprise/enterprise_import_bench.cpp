// The whole enterprise import against the XER import of the same file: the
// XER benchmark's generated file (one project, calendars, resources, roles,
// WBS, 1.5 links per activity, user-field values, codes) is loaded into an
// SQLite installation first (not timed), then imported through the bridge
// (its start, the scripted login and project choice, every step, the time
// analysis and the save) and, for reference, as an XER file (saved too).
// Each import runs three times in a row, every run starting with the
// memory freed by earlier runs given back and every enterprise import with
// its own bridge, and its middle run counts, so that a moment of a shared
// machine's load moves neither time alone.
// Counters: both times and their ratio (bound: 2), the slowest enterprise
// run, the time of each step of the driver in the middle run (from one bar
// position of its log to the next; "bridge start" before the first) with
// the importing thread's processor time ("cpu step …") and page faults
// ("faults step …", fresh memory's first touches) in it, the resident
// memory at the peak of the enterprise imports, and the time per activity
// at 10,000, 20,000 and 40,000 activities (about 2 per doubling; near 4
// shows a quadratic step); at 10,000 also with "ResourceCosts" 1
// (resources, roles, assignments). The saved XER import also runs alone at the three sizes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/exchange/import_bench_support.h"
#include "bench/exchange/resident_memory.h"
#include "bench/exchange/xer_bench_file.h"
#include "companions/vantry_bridge/bridge_process.h"
#include "core/app/choice_prompt.h"
#include "core/app/text_prompt.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/import/import_folders.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/xer_project_choice.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr const char* kBenchPassword = "bench pass";

// The login (first database, the user, the password) and the project list
// of every import; any other question takes its default.
class ScriptedImportPrompt final : public IPrompt, public IChoicePrompt, public ITextPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    ChoicePromptAnswer answer = DefaultChoiceAnswer(request);
    answer.result = kChoicePromptOk;
    answer.selections = {0};
    answer.texts = {"planner"};
    passwordNext_ = true;
    return answer;
  }
  TextPromptAnswer AskText(const TextPromptRequest&) override {
    const bool password = passwordNext_;
    passwordNext_ = false;
    return {kTextPromptOk, password ? kBenchPassword : "1"};
  }

 private:
  bool passwordNext_ = false;
};

// What the importing thread has used so far: processor seconds and page
// faults (fresh memory's first touches among them).
struct ThreadUse {
  double seconds = 0.0;
  double faults = 0.0;
  static ThreadUse Now() {
    timespec cpu{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    rusage used{};
    ::getrusage(RUSAGE_THREAD, &used);
    return {static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9,
            static_cast<double>(used.ru_minflt + used.ru_majflt)};
  }
};

// The steps of the driver: a line that moves the bar starts one, named by
// its words without the time and the numbers. The driver opens its progress
// window just before it starts the bridge, so the time up to its first line
// is the bridge's start and the connection to it. Beside each step's time
// go the processor time and page faults of the thread that drives it.
class StepClock final : public IProgressWindow {
 public:
  explicit StepClock(std::map<std::string, double>& seconds)
      : seconds_(seconds),
        current_("bridge start"),
        since_(std::chrono::steady_clock::now()),
        usedSince_(ThreadUse::Now()) {}
  ~StepClock() override { Close(); }
  void SetTitle(std::string_view) override {}
  void SetRange(int, int) override {}
  int SetProgress(int position, std::string_view format, std::string_view) override {
    if (position == kProgressLeaveBar) return 1;
    EndStep();
    current_ = StepName(format);
    return 1;
  }
  void Close() override {
    if (current_.empty()) return;
    EndStep();
    current_.clear();
  }
  bool IsClosed() const override { return current_.empty(); }
  bool PumpProgressMessages() override { return true; }

 private:
  static std::string StepName(std::string_view line) {
    std::string name = "step ";
    for (const char c : line)
      if (std::isalpha(static_cast<unsigned char>(c)) || (c == ' ' && !name.ends_with(' '))) name += c;
    while (name.ends_with(' ')) name.pop_back();
    return name;
  }

  void EndStep() {
    const auto now = std::chrono::steady_clock::now();
    const ThreadUse used = ThreadUse::Now();
    if (!current_.empty()) {
      seconds_[current_] += std::chrono::duration<double>(now - since_).count();
      seconds_["cpu " + current_] += used.seconds - usedSince_.seconds;
      seconds_["faults " + current_] += used.faults - usedSince_.faults;
    }
    since_ = now;
    usedSince_ = used;
  }

  std::map<std::string, double>& seconds_;
  std::string current_;
  std::chrono::steady_clock::time_point since_;
  ThreadUse usedSince_;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Waits until the bridge of the last import has ended (a second after its
// last object went), so that the next import starts its own as a user's
// import does.
void WaitForBridgeEnd() {
  long pid = 0;
  std::ifstream(BridgeFolder() / kBridgeLockName) >> pid;
  if (pid <= 1) return;
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string line;
    if (!std::getline(std::ifstream(stat), line)) return;
    // The state follows the command's closing parenthesis; an ended
    // process not yet reaped is a zombie.
    const std::size_t state = line.rfind(')');
    if (state == std::string::npos || line.compare(state, 3, ") Z") == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The XER import of the file by WBS in days, saved beside it as the
// enterprise import saves its plan.
class SavedXerImport {
 public:
  explicit SavedXerImport(const std::filesystem::path& file) : file_(file) {
    SetXerBenchChoices(context_, file, true, kXerPlanDays);
    XerReaderOptions options;
    options.tableReaders = XerTableReaders();
    RegisterXerReader(readers_, options);
    importOptions_.saveAsTarget = file.parent_path() / "xer.plan";
  }
  ApplicationContext& Context() { return context_; }
  // True when the plan was imported into the host and saved.
  bool Into(BenchImportHost& host) {
    CImport import(context_, host, readers_);
    return import.Import(file_, false, importOptions_) == 1;
  }

 private:
  std::filesystem::path file_;
  ApplicationContext context_;
  ImportReaders readers_;
  ImportOptions importOptions_;
};

// One saved XER import's time; below 0 when it failed. It starts, as each
// enterprise import does, with the memory freed by earlier runs given back.
double XerImportSeconds(SavedXerImport& xer) {
  BenchImportHost host(xer.Context());
  ::malloc_trim(0);
  const auto start = std::chrono::steady_clock::now();
  if (!xer.Into(host)) return -1.0;
  return SecondsSince(start);
}

// One enterprise import's time and the steps of its driver.
struct EnterpriseRun {
  double seconds = 0.0;
  std::map<std::string, double> steps;
};

void BM_EnterpriseImportAgainstXer(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel-enterprise-import-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "run");
  std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);

  XerBenchFile generated;
  generated.activities = static_cast<int>(state.range(0));
  const std::filesystem::path file = WriteXerFile(generated, folder);
  // The installation, as vantry-db install, load and add-user make it.
  const std::filesystem::path database = enterprise::InstallVantry(folder / "vantry");
  {
    auto connection = enterprise::OpenTargetDatabase(database.string());
    enterprise::LoadXerIntoDatabase(file, *connection);
    enterprise::AddDatabaseUser(*connection, "planner", kBenchPassword);
  }
  enterprise::ConfigureInstallation(database, {});
  enterprise::SetInterfaceVersion(folder / "vantry", "7.0.1");
  ClassRegistry registry;
  if (!RegisterBridge(QUEL_VANTRY_BRIDGE_EXE) || !registry.LoadFile(BridgeRegistrationFile())) {
    state.SkipWithError("the bridge cannot be registered");
    return;
  }
  SetProcessClassRegistry(&registry);

  SavedXerImport xer(file);
  ApplicationContext context;
  auto profile = std::make_shared<Profile>(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName));
  // 1: resources, roles and their assignments come with the activities.
  profile->WriteProfileInt(enterprise::GlobalFieldsSectionOf("PMDB"), "ResourceCosts",
                           static_cast<int>(state.range(1)));
  context.SetProfile(profile);
  context.SetPrompt(std::make_shared<ScriptedImportPrompt>());
  BenchImportHost host(context);
  constexpr int kRuns = 3;
  std::vector<double> xerRuns;
  std::vector<EnterpriseRun> runs;
  double peakMB = 0.0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) xerRuns.push_back(XerImportSeconds(xer));
    for (int run = 0; run < kRuns; ++run) {
      ::malloc_trim(0);
      PeakResidentMemory peak;
      EnterpriseRun& made = runs.emplace_back();
      const auto start = std::chrono::steady_clock::now();
      {
        enterprise::CVantryJImport importer(
            enterprise::ImporterVersion::V6,
            enterprise::VantryImportSetup{
                context, host, [&made] { return std::make_unique<StepClock>(made.steps); }, folder / "program",
                folder / "temp" / "Log Files" / "VantryImportWarningsAPI.txt",
                enterprise::ImportFoldersIn(folder / "temp"), std::nullopt, folder / "imported.plan"});
        if (importer.Import() != 1) state.SkipWithError("the enterprise import failed");
      }
      made.seconds = SecondsSince(start);
      peakMB = std::max(peakMB, peak.Stop());
      // Closing the plan is no part of the next import.
      host.DropPlan();
      WaitForBridgeEnd();
    }
  }
  SetProcessClassRegistry(nullptr);
  std::sort(xerRuns.begin(), xerRuns.end());
  std::sort(runs.begin(), runs.end(),
            [](const EnterpriseRun& a, const EnterpriseRun& b) { return a.seconds < b.seconds; });
  const double xerSeconds = xerRuns[xerRuns.size() / 2];
  const EnterpriseRun& middle = runs[runs.size() / 2];
  state.counters["enterprise_s"] = middle.seconds;
  state.counters["slowest_enterprise_s"] = runs.back().seconds;
  state.counters["xer_s"] = xerSeconds;
  if (xerRuns.front() > 0.0) state.counters["ratio"] = middle.seconds / xerSeconds;
  state.counters["peak_MB"] = peakMB;
  for (const auto& [step, value] : middle.steps) state.counters[step] = value;
  state.counters["time_per_activity"] = middle.seconds / static_cast<double>(generated.activities);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
// The reference alone: the XER import of the same file with its save, at
// the same sizes, timed by the benchmark's own clocks (its CPU time is this
// thread's, steady on a loaded machine). "time_per_activity" stays about
// the same from size to size while every step grows linearly.
void BM_SavedXerImport(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel-saved-xer-import-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  XerBenchFile generated;
  generated.activities = static_cast<int>(state.range(0));
  const std::filesystem::path file = WriteXerFile(generated, folder);
  SavedXerImport xer(file);
  for (auto _ : state) {
    BenchImportHost host(xer.Context());
    if (!xer.Into(host)) {
      state.SkipWithError("the XER import failed");
      break;
    }
    // Closing the plan is no part of the import.
    state.PauseTiming();
    host.DropPlan();
    state.ResumeTiming();
  }
  state.counters["time_per_activity"] =
      benchmark::Counter(static_cast<double>(generated.activities),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_SavedXerImport)
    ->ArgNames({"activities"})
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EnterpriseImportAgainstXer)
    ->ArgNames({"activities", "resource_costs"})
    ->Args({10000, 0})
    ->Args({20000, 0})
    ->Args({40000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
