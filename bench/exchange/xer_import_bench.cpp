// Importing a generated XER file into a new plan through the import run:
// one or three projects (all imported), 20 calendars, one resource (with
// two rate rows) per 25 activities, 50 roles in a hierarchy, a WBS of one
// node per ten activities (a tree eight wide under each project's root),
// activities with 1.5 links each (every link from an earlier activity, so
// the network has no loop), 4 user-field values and 3 activity codes per
// activity, planned in days, hours or quarter hours (the quarter-hour file
// has durations and lags in quarter hours), organised by WBS or not.
// Reports the wall time of each table reader, of what follows them (the
// driver's finishing and the time analysis) and of the whole import, the
// file's MB/s, and the process's resident memory at the start of the
// import and at its peak during it (sampled), at 10,000 and 50,000
// activities; the time per activity should stay flat.
// Every reader's phase is named by its place in the driver's order. The
// 50,000-activity plan saved in the native format and read back the native
// way is the reference (bound: about three times that).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>
#include <malloc.h>
#include <unistd.h>

#include "bench/exchange/import_bench_support.h"
#include "bench/exchange/resident_memory.h"
#include "bench/exchange/xer_bench_file.h"
#include "bench/document/native_load_bench_support.h"
#include "core/app/choice_prompt.h"
#include "core/guid.h"
#include "core/prompt.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/readers/xer_cost_and_risk_readers.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_project_choice.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "platform/profile/profile.h"
#include "risk/run/iteration_thread_times.h"

namespace quel {
namespace {

// The counter name of a table reader: by the function it is, else by its
// place in the list.
std::string PhaseName(const std::function<void(XerImport&)>& reader, std::size_t place) {
  using Reader = void (*)(XerImport&);
  const std::pair<Reader, const char*> known[] = {
      {ReadXERProjects, "projects_s"},      {ReadXERResources, "resources_s"},   {ReadXERRoles, "roles_s"},
      {ReadXERUserFields, "user_fields_s"}, {ReadXERActivities, "activities_s"}, {ReadXERActivityCodes, "codes_s"},
      {ReadXERWBS, "wbs_s"},                {ReadXERScheduleOptions, "options_s"},
      {ReadXERRelationships, "links_s"},
  };
  if (const Reader* function = reader.target<Reader>())
    for (const auto& [candidate, name] : known)
      if (*function == candidate) return name;
  return "reader" + std::to_string(place) + "_s";
}

void BM_XerImport(benchmark::State& state) {
  XerBenchFile generated;
  generated.activities = static_cast<int>(state.range(0));
  const bool byWbs = state.range(1) != 0;
  generated.projects = static_cast<int>(state.range(2));
  const int unit = static_cast<int>(state.range(3));
  generated.quarterHours = unit == kXerPlanQuarterHours;
  TemporaryRuntimeFolder runtime;
  const std::filesystem::path file = WriteXerFile(generated);
  ApplicationContext context;
  SetXerBenchChoices(context, file, byWbs, unit);
  BenchImportHost host(context);
  std::map<std::string, double> phaseSeconds;
  XerReaderOptions options;
  const auto readers = XerTableReaders();
  for (std::size_t r = 0; r < readers.size(); ++r) {
    const std::string phase = PhaseName(readers[r], r);
    options.tableReaders.push_back([&, r, phase](XerImport& xer) {
      const auto start = std::chrono::steady_clock::now();
      readers[r](xer);
      phaseSeconds[phase] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  }
  ImportReaders table;
  RegisterXerReader(table, options);
  double totalSeconds = 0.0;
  double peakMB = 0.0;
  double startMB = 0.0;
  for (auto _ : state) {
    // Memory freed by earlier runs goes back first, so the figures are this
    // import's.
    ::malloc_trim(0);
    startMB = ResidentMB();
    PeakResidentMemory peak;
    const auto start = std::chrono::steady_clock::now();
    CImport run(context, host, table);
    if (run.Import(file, false) != 1) state.SkipWithError("import failed");
    totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peakMB = std::max(peakMB, peak.Stop());
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
  if (const auto* profile = context.GetProfile()) std::filesystem::remove(profile->File());
  const auto iterations = static_cast<double>(state.iterations());
  double readerSeconds = 0.0;
  for (const auto& [name, seconds] : phaseSeconds) {
    state.counters[name] = seconds / iterations;
    readerSeconds += seconds;
  }
  // The driver's finishing steps and the time analysis.
  state.counters["after_readers_s"] = (totalSeconds - readerSeconds) / iterations;
  // Resident memory at the start of the last import and the most seen
  // during any.
  state.counters["start_MB"] = startMB;
  state.counters["peak_MB"] = peakMB;
  state.counters["file_MB"] = bytes / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  // Seconds per activity, shown with their unit ("12.3us").
  state.counters["time_per_activity"] = benchmark::Counter(
      static_cast<double>(generated.activities),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The file of the import-and-save figures: about 4 MB, 14,000 activities
// under 840 WBS nodes with 22,400 links.
XerBenchFile ImportAndSaveFile(bool quarterHours) {
  XerBenchFile generated;
  generated.activities = 14000;
  generated.wbsNodes = 840;
  generated.links = 22400;
  generated.quarterHours = quarterHours;
  return generated;
}

// That file organised by WBS and planned in days, hours or quarter hours
// (second argument): the whole import through to the native save that ends
// it (first argument 1) or without that save (0). Times and bytes per
// second are by the clock on the wall, as the user waits; "cpu_s" is this
// thread's processor time and "readers_s" the table readers' share.
// Closing the plan afterwards is not timed.
void BM_XerImportAndSave(benchmark::State& state) {
  const bool save = state.range(0) != 0;
  const int unit = static_cast<int>(state.range(1));
  const XerBenchFile generated = ImportAndSaveFile(unit == kXerPlanQuarterHours);
  TemporaryRuntimeFolder runtime;
  // A folder of its own, as a plan's folder is: a save looks through the
  // folder it saves into, and the system's temporary folder of a busy
  // machine holds thousands of other files.
  const std::filesystem::path file = WriteXerFile(generated, runtime.Folder());
  const std::filesystem::path target = file.parent_path() / (file.stem().string() + ".plan");
  ApplicationContext context;
  SetXerBenchChoices(context, file, true, unit);
  BenchImportHost host(context);
  double readerSeconds = 0.0;
  XerReaderOptions options;
  for (const auto& reader : XerTableReaders())
    options.tableReaders.push_back([&readerSeconds, reader](XerImport& xer) {
      const auto start = std::chrono::steady_clock::now();
      reader(xer);
      readerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  ImportReaders table;
  RegisterXerReader(table, options);
  ImportOptions importOptions;
  if (save) importOptions.saveAsTarget = target;
  // The same user-field GUIDs in every run, so that instruction counts of
  // one run can be compared between builds.
  SeedGuidGenerator(80);
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    {
      const double start = ThreadCpuSeconds();
      CImport run(context, host, table);
      if (run.Import(file, false, importOptions) != 1) {
        state.SkipWithError("import failed");
        break;
      }
      cpuSeconds += ThreadCpuSeconds() - start;
    }
    // Closing the plan is no part of the import.
    state.PauseTiming();
    host.DropPlan();
    SeedGuidGenerator(80);
    state.ResumeTiming();
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(file));
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  std::filesystem::remove(target, ignored);
  if (const auto* profile = context.GetProfile()) std::filesystem::remove(profile->File(), ignored);
  const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["readers_s"] = readerSeconds / iterations;
  state.counters["cpu_s"] = cpuSeconds / iterations;
  state.counters["file_MB"] = bytes / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_XerImportAndSave)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgNames({"save", "unit"})
    ->ArgsProduct({{0, 1}, {kXerPlanDays, kXerPlanHours, kXerPlanQuarterHours}});

// Imports the file with the standard table readers into the host's plan;
// true when the import went through and left a plan.
bool ImportWithTableReaders(ApplicationContext& context, BenchImportHost& host, const std::filesystem::path& file) {
  ImportReaders table;
  XerReaderOptions options;
  options.tableReaders = XerTableReaders();
  RegisterXerReader(table, options);
  CImport run(context, host, table);
  return run.Import(file, false) == 1 && host.Plan() != nullptr;
}

// The 50,000-activity plan (WBS on) as the import leaves it, stored in the
// native format: reading it back is the reference the import is measured by.
void BM_NativeReadOfTheXerImportedPlan(benchmark::State& state) {
  static const std::string bytes = [] {
    TemporaryRuntimeFolder runtime;
    XerBenchFile generated;
    generated.activities = 50000;
    const std::filesystem::path file = WriteXerFile(generated);
    ApplicationContext context;
    SetXerBenchChoices(context, file, true, kXerPlanDays);
    BenchImportHost host(context);
    std::string stored;
    if (ImportWithTableReaders(context, host, file)) {
      PlanFileParts parts = BindPlanFileParts(*host.Plan());
      CArchive archive = CArchive::ForStoring("large.plan");
      StorePlan(archive, parts);
      stored = archive.GetBuffer();
    }
    std::filesystem::remove(file);
    std::filesystem::remove(context.GetProfile()->File());
    return stored;
  }();
  if (bytes.empty()) {
    state.SkipWithError("import failed");
    return;
  }
  TimeNativePlanLoads(state, bytes);
}
BENCHMARK(BM_NativeReadOfTheXerImportedPlan)->Unit(benchmark::kMillisecond);

// ---- Assignments, expenses and risk inputs ----------------------------------
// The same file with two assignments per activity (every fourth a role),
// one expense per five activities under 20 cost names, 1,000 project risks
// and four risk user fields mapped on every activity: a distribution's
// minimum and maximum, a correlation with the previous activity on every
// tenth and a branch to the next on every twentieth. Reports the new
// phases: the assignment, expense and project-risk readers, the risk
// mappings and the branch and correlation passes.
constexpr int kRiskFieldMin = 11;
constexpr int kRiskFieldMax = 12;
constexpr int kRiskFieldCorrelation = 13;
constexpr int kRiskFieldBranch = 14;
constexpr int kCostNames = 20;
constexpr int kProjectRisks = 1000;

std::string CostAndRiskTables(int activities) {
  const int resources = activities / kXerBenchActivitiesPerResource;
  std::string text = "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\trole_id\tcost_per_qty\tact_reg_qty"
                     "\tremain_qty\tremain_qty_per_hr\ttarget_qty\tcost_qty_link_flag\r\n";
  int row = 0;
  for (int a = 1; a <= activities; ++a) {
    const int first = a % resources + 1;
    text += "%R\t" + std::to_string(++row) + "\t" + std::to_string(a) + "\t1\t" + std::to_string(first) +
            "\t\t\t0\t40\t1\t40\tY\r\n";
    const bool role = a % 4 == 0;
    text += "%R\t" + std::to_string(++row) + "\t" + std::to_string(a) + "\t1\t" +
            (role ? "\t" + std::to_string(a % kXerBenchRoles + 1) + "\t" + std::to_string(60 + a % 7)
                  : std::to_string((a * 7) % resources + 1) + "\t\t") +
            "\t2\t16\t0.5\t18\tY\r\n";
  }
  text += "%T\tPROJCOST\r\n%F\tcost_item_id\ttask_id\tproj_id\tcost_name\tact_cost\tremain_cost\ttarget_cost\r\n";
  for (int a = 1; a <= activities; a += 5)
    text += "%R\t" + std::to_string(a) + "\t" + std::to_string(a) + "\t1\tCost " + std::to_string(a % kCostNames) +
            "\t10\t250.5\t260.5\r\n";
  text += "%T\tPROJRISK\r\n%F\trisk_id\tproj_id\trisk_name\tprbly_pct\r\n";
  for (int r = 1; r <= kProjectRisks; ++r)
    text += "%R\tRISK" + std::to_string(r) + "\t1\tRisk " + std::to_string(r) + "\t" + std::to_string(r % 100) + ".5\r\n";
  return text;
}

// The base file with the tables above and the risk user fields added.
std::filesystem::path WriteCostAndRiskXerFile(int activities) {
  XerBenchFile base;
  base.activities = activities;
  const std::filesystem::path path = WriteXerFile(base);
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
  }
  std::string types;
  for (const auto& [id, label, kind] : {std::tuple{kRiskFieldMin, "Risk min", "FT_FLOAT_2_DECIMALS"},
                                        std::tuple{kRiskFieldMax, "Risk max", "FT_FLOAT_2_DECIMALS"},
                                        std::tuple{kRiskFieldCorrelation, "Risk correlation", "FT_TEXT"},
                                        std::tuple{kRiskFieldBranch, "Risk branch", "FT_TEXT"}})
    types += "%R\t" + std::to_string(id) + "\tTASK\t" + label + "\t" + kind + "\r\n";
  std::string values;
  for (int a = 1; a <= activities; ++a) {
    // Activity a (code A<a-1>) lasts a % 5 days (task_id a is written from index a - 1).
    const int days = (a - 1) % 5 + 1;
    const std::string task = "\t" + std::to_string(a) + "\t1\t";
    values += "%R\t" + std::to_string(kRiskFieldMin) + task + "\t\t" + std::to_string(days > 1 ? days - 1 : 0) + "\r\n";
    values += "%R\t" + std::to_string(kRiskFieldMax) + task + "\t\t" + std::to_string(days + 2) + "\r\n";
    if (a % 10 == 0)
      values += "%R\t" + std::to_string(kRiskFieldCorrelation) + task + "\tA" + std::to_string(a - 2) + "[50%]\t\r\n";
    if (a % 20 == 0 && a < activities)
      values += "%R\t" + std::to_string(kRiskFieldBranch) + task + "\tA" + std::to_string(a) + "[60%]\t\r\n";
  }
  const std::string typeFields = "%F\tudf_type_id\ttable_name\tudf_type_label\tlogical_data_type\r\n";
  text.insert(text.find(typeFields) + typeFields.size(), types);
  text.insert(text.find("%T\tACTVTYPE"), values);
  text.insert(text.rfind("%E\r\n"), CostAndRiskTables(activities));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

void BM_XerImportCostsAndRisks(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  const std::filesystem::path file = WriteCostAndRiskXerFile(activities);
  ApplicationContext context;
  const auto profile = std::make_shared<Profile>(file.parent_path() / (file.stem().string() + ".ini"));
  profile->WriteProfileInt(kXerSection, kXerImportWbsKey, 0);
  for (const auto& [key, value] : {std::pair{"DurDistribution", 1}, std::pair{"DurMin", kRiskFieldMin},
                                   std::pair{"DurMax", kRiskFieldMax}, std::pair{"Correlation", kRiskFieldCorrelation},
                                   std::pair{"ProbTasks", kRiskFieldBranch}, std::pair{"Days", 1}})
    profile->WriteProfileInt(kXerUdfSection, key, value);
  context.SetProfile(profile);
  BenchImportHost host(context);
  std::map<std::string, double> phaseSeconds;
  const auto timed = [&phaseSeconds](const std::string& phase, const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    phaseSeconds[phase] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  using Reader = void (*)(XerImport&);
  const std::pair<Reader, const char*> phases[] = {{ReadXERAssignments, "assignments_s"},
                                                    {ReadXERExpenses, "expenses_s"},
                                                    {ReadXERProjectRisks, "project_risks_s"},
                                                    {ReadXERActivities, "activities_s"},
                                                    {ApplyXERRiskMappings, "risk_mappings_s"}};
  XerReaderOptions options;
  for (const auto& reader : XerTableReaders()) {
    const Reader* function = reader.target<Reader>();
    const char* phase = nullptr;
    for (const auto& [candidate, name] : phases)
      if (function != nullptr && *function == candidate) phase = name;
    if (phase == nullptr) {
      options.tableReaders.push_back(reader);
    } else {
      options.tableReaders.push_back([&timed, reader, phase](XerImport& xer) { timed(phase, [&] { reader(xer); }); });
    }
  }
  // The passes the driver runs after the readers, timed here (nothing is
  // left for the driver's own call).
  options.tableReaders.push_back([&timed](XerImport& xer) {
    timed("risk_passes_s", [&] {
      ApplyXERBranches(xer);
      ApplyXERCorrelations(xer);
    });
  });
  ImportReaders table;
  RegisterXerReader(table, options);
  for (auto _ : state) {
    CImport run(context, host, table);
    benchmark::DoNotOptimize(run.Import(file, false));
  }
  std::filesystem::remove(file);
  std::filesystem::remove(profile->File());
  for (const auto& [name, seconds] : phaseSeconds)
    state.counters[name] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_XerImportCostsAndRisks)
    ->ArgNames({"activities"})
    ->Args({10000})
    ->Args({50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_XerImport)
    ->ArgNames({"activities", "wbs", "projects", "unit"})
    ->Args({10000, 0, 1, kXerPlanDays})
    ->Args({50000, 0, 1, kXerPlanDays})
    ->Args({10000, 1, 1, kXerPlanDays})
    ->Args({50000, 1, 1, kXerPlanDays})
    ->Args({10000, 1, 3, kXerPlanDays})
    ->Args({50000, 1, 3, kXerPlanDays})
    ->Args({50000, 0, 3, kXerPlanDays})
    ->Args({10000, 1, 1, kXerPlanHours})
    ->Args({50000, 1, 1, kXerPlanHours})
    ->Args({10000, 1, 1, kXerPlanQuarterHours})
    ->Args({50000, 1, 1, kXerPlanQuarterHours})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- The native save that ends an import, on its own -----------------------
// The plan BM_XerImportAndSave/unit:2 imports (quarter hours), imported once; each iteration lays
// the native file out in a new archive and, with the first argument 1,
// commits it to a file (temporary file, flush, rename). Reports the
// processor time of this thread in each phase (laying out, committing):
// the import's figure is processor time.

void BM_NativeSaveOfTheXerImportedPlan(benchmark::State& state) {
  const bool commit = state.range(0) != 0;
  const XerBenchFile generated = ImportAndSaveFile(true);
  TemporaryRuntimeFolder runtime;
  const std::filesystem::path file = WriteXerFile(generated, runtime.Folder());
  const std::filesystem::path target = file.parent_path() / (file.stem().string() + ".plan");
  ApplicationContext context;
  SetXerBenchChoices(context, file, true, kXerPlanQuarterHours);
  BenchImportHost host(context);
  SeedGuidGenerator(80);
  if (!ImportWithTableReaders(context, host, file)) {
    state.SkipWithError("import failed");
    return;
  }
  PlanFileParts parts = BindPlanFileParts(*host.Plan());
  double storeSeconds = 0.0;
  double commitSeconds = 0.0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    CArchive archive = CArchive::ForStoring(target.string());
    const double start = ThreadCpuSeconds();
    StorePlan(archive, parts);
    const double stored = ThreadCpuSeconds();
    storeSeconds += stored - start;
    bytes = archive.GetLength();
    if (commit) {
      std::string error;
      if (!archive.CommitToFile(target, error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      commitSeconds += ThreadCpuSeconds() - stored;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  std::filesystem::remove(target, ignored);
  if (const auto* profile = context.GetProfile()) std::filesystem::remove(profile->File(), ignored);
  const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["store_cpu_s"] = storeSeconds / iterations;
  state.counters["commit_cpu_s"] = commitSeconds / iterations;
  state.counters["plan_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_NativeSaveOfTheXerImportedPlan)->Unit(benchmark::kMillisecond)->ArgNames({"commit"})->Args({0})->Args({1});

}  // namespace
}  // namespace quel
