// The whole enterprise import with resources, roles and assignments
// ("ResourceCosts" 1) against the XER import of the file that filled the
// database (and without them, for the share of the resources step): one
// generated project of 2,000 activities under 200 WBS nodes,
// 200 resources, 20 roles, three assignments per activity (one of them a
// role's) and 50 risks. Counter "ratio" of the enterprise import is its time
// over the XER import's: at this size mostly the bridge's fixed cost (its
// start, the login's password check, the setup round trips), which the
// import of 10,000 activities (enterprise_import_bench.cpp, bound 2)
// spreads over more work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/exchange/enterprise/enterprise_bench_support.h"
#include "companions/vantry_bridge/bridge_process.h"
#include "core/app/choice_prompt.h"
#include "core/app/text_prompt.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_import_driver.h"
#include "model/records/plan_records.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr int kActivities = 2000;
// Has to divide kActivities without a remainder: 2,000 / 10 gives the nodes 2 to 201, and the last
// activity is placed under 201.
constexpr int kActivitiesPerNode = 10;
constexpr int kResources = 200;
constexpr int kRoles = 20;
constexpr int kRisks = 50;
// Used twice, for the database user that the setup adds and for the scripted login, which must
// agree.
constexpr const char* kPassword = "bench pass";

// The first call also redirects the XDG variables, so the setup's first step, writing the file,
// already puts them in place before the bridge is registered.
const std::filesystem::path& Folder() { return BenchFolder(); }

// Builds one line of the file: the kind, then a tab before each field, then CR LF. {"1", "BENCH"}
// becomes "%R", tab, "1", tab, "BENCH". An empty field keeps its tab, so the later values stay in
// their columns.
std::string Line(std::initializer_list<std::string> fields, const char* kind = "%R") {
  std::string line = kind;
  for (const std::string& field : fields) line += "\t" + field;
  return line + "\r\n";
}

// Maps a running day number to 2024 in months of 28 days, which keeps every date valid: day 28
// gives "2024-02-01". The pattern starts again after 336 days.
std::string Date(int day, int hour) {
  char text[32];
  std::snprintf(text, sizeof text, "2024-%02d-%02d %02d:00", 1 + day / 28 % 12, 1 + day % 28, hour);
  return text;
}

// Writes each table as its name, a "%F" line of field names and "%R" lines of values. Values
// belong to names by position alone, so a field added to one must be added at the same place in
// the other. The stream closes on return, before the caller loads the file.
std::filesystem::path WriteBenchXer() {
  const std::filesystem::path file = Folder() / "bench.xer";
  std::ofstream out(file, std::ios::binary);
  out << "ERMHDR\t6.0.0\t2024-01-01\tProject\tADMIN\tAdmin\tdbA\tProject Management\tUSD\r\n";
  out << "%T\tPROJECT\r\n" << Line({"proj_id", "proj_short_name", "export_flag", "plan_start_date", "last_recalc_date", "clndr_id"}, "%F")
      << Line({"1", "BENCH", "Y", "2024-01-01 08:00", "2024-01-01 08:00", "1"});
  out << "%T\tCALENDAR\r\n" << Line({"clndr_id", "proj_id", "clndr_name", "day_hr_cnt", "week_hr_cnt"}, "%F")
      << Line({"1", "", "Office", "8", "40"});
  out << "%T\tPROJWBS\r\n"
      << Line({"wbs_id", "proj_id", "parent_wbs_id", "proj_node_flag", "seq_num", "wbs_short_name", "wbs_name"}, "%F")
      << Line({"1", "1", "", "Y", "0", "bench", "Bench"});
  // Node 1 is the project's root and the parent of all others, so the numbering of these starts at
  // 2.
  for (int w = 2; w <= kActivities / kActivitiesPerNode + 1; ++w)
    out << Line({std::to_string(w), "1", "1", "N", std::to_string(w), "w" + std::to_string(w), "Node " + std::to_string(w)});
  const char* types[] = {"RT_Labor", "RT_Equip", "RT_Mat"};
  out << "%T\tRSRC\r\n" << Line({"rsrc_id", "rsrc_short_name", "rsrc_name", "rsrc_type"}, "%F");
  // The types alternate by r % 3: resource 1 is "RT_Equip", 2 "RT_Mat" and 3 "RT_Labor".
  for (int r = 1; r <= kResources; ++r)
    out << Line({std::to_string(r), "R" + std::to_string(r), "Resource " + std::to_string(r), types[r % 3]});
  out << "%T\tRSRCRATE\r\n" << Line({"rsrc_rate_id", "rsrc_id", "cost_per_qty"}, "%F");
  for (int r = 1; r <= kResources; ++r) out << Line({std::to_string(r), std::to_string(r), std::to_string(10 + r)});
  out << "%T\tROLES\r\n" << Line({"role_id", "role_short_name", "parent_role_id", "role_name"}, "%F");
  // Role ids run from 1001 to 1020, apart from the resource ids 1 to 200. The first role has no
  // parent and is the parent of the other 19, so it must be written with exactly the id they name.
  for (int r = 1; r <= kRoles; ++r)
    out << Line({std::to_string(1000 + r), "ROLE" + std::to_string(r), r > 1 ? "1001" : "", "Role " + std::to_string(r)});
  out << "%T\tTASK\r\n"
      << Line({"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "task_code", "task_name", "remain_drtn_hr_cnt",
               "target_drtn_hr_cnt", "early_start_date", "early_end_date"},
              "%F");
  // Every tenth activity is "TT_LOE", 200 in all. The 80 hours are ten days of the calendar's 8
  // hours, which is why the finish is at day a + 9, counting the start day.
  for (int a = 1; a <= kActivities; ++a)
    out << Line({std::to_string(a), "1", std::to_string(2 + (a - 1) / kActivitiesPerNode), "1", a % 10 ? "TT_Task" : "TT_LOE",
                 "A" + std::to_string(a), "Activity " + std::to_string(a), "80", "80", Date(a, 8), Date(a + 9, 16)});
  out << "%T\tTASKRSRC\r\n"
      << Line({"taskrsrc_id", "task_id", "proj_id", "rsrc_id", "role_id", "cost_per_qty", "act_reg_qty", "remain_qty",
               "remain_qty_per_hr", "target_qty", "remain_cost", "cost_qty_link_flag"},
              "%F");
  // Runs on through both kinds of assignment, so the ids 1 to 6000 are unique over the whole
  // table.
  int id = 0;
  for (int a = 1; a <= kActivities; ++a) {
    const std::string task = std::to_string(a);
    // Activity 1 gets resources 8 and 21. The two of one activity are 13 apart modulo 200 and so
    // never the same, and over the 2,000 activities each resource gets 20 assignments.
    for (int k = 0; k < 2; ++k)
      out << Line({std::to_string(++id), task, "1", std::to_string(1 + (a * 7 + k * 13) % kResources), "", "", "1", "80",
                   "1", "81", "800", "Y"});
    // The role's assignment leaves the resource field empty. Its numbers fit together: 40 units at
    // 25 cost 1000, and at 0.5 per hour they fill the activity's 80 hours. Activity 1 gets role
    // 1002, activity 20 role 1001.
    out << Line({std::to_string(++id), task, "1", "", std::to_string(1001 + a % kRoles), "25", "0", "40", "0.5", "40",
                 "1000", "Y"});
  }
  out << "%T\tPROJRISK\r\n" << Line({"risk_id", "proj_id", "risk_name", "risk_descr", "prbly_pct"}, "%F");
  for (int r = 1; r <= kRisks; ++r)
    out << Line({std::to_string(r), "1", "Risk " + std::to_string(r), "<HTML><BODY>Risk text</BODY></HTML>", "20"});
  out << "%E\r\n";
  return file;
}

// Answers the enterprise import's login and project questions; every other
// question takes its default.
class BenchPrompt final : public IPrompt, public IChoicePrompt, public ITextPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
  // Gives the scripted login once for each ExpectLogin; later choices, and those of the XER
  // import, which expects no login, take their defaults.
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    if (logins_ == 0) return DefaultChoiceAnswer(request);
    --logins_;
    return {kChoicePromptOk, {0}, {}, {"planner"}};
  }
  // Hands out the queued texts in order, the password first and then the project's "1". Once the
  // queue is empty, a question gets back its own default and initial text.
  TextPromptAnswer AskText(const TextPromptRequest& request) override {
    if (texts_.empty()) return {request.defaultResult, request.initialText};
    TextPromptAnswer answer{kTextPromptOk, texts_.front()};
    texts_.pop_front();
    return answer;
  }
  // Must be called before every enterprise import, since the answers are used up by it. Assigning
  // instead of appending drops what an earlier import may have left.
  void ExpectLogin() {
    logins_ = 1;
    texts_ = {kPassword, "1"};
  }

 private:
  int logins_ = 0;
  std::deque<std::string> texts_;
};

class BenchHost final : public IImportHost {
 public:
  explicit BenchHost(ApplicationContext& context) : context_(context) {}
  // The host owns the plan and the import gets a bare pointer. That pointer stays good when the
  // vector grows, because only the unique_ptrs move, and ends when plans is cleared.
  CBrenmoDoc* CreateDocument() override { return plans.emplace_back(std::make_unique<CBrenmoDoc>(context_)).get(); }
  // Leaves the plan alive; the benchmarks free it themselves by clearing plans, after they have
  // taken the time.
  void CloseDocument(CBrenmoDoc&) override {}
  void ShowImportWarnings(CBrenmoDoc&) override {}
  std::vector<std::unique_ptr<CBrenmoDoc>> plans;

 private:
  ApplicationContext& context_;
};

// The installation, the bridge and a context, made once for the run.
struct BenchSetup {
  // The order matters: the file is written before it is loaded, and the installation exists before
  // its database is opened, filled and configured.
  BenchSetup() {
    xer = WriteBenchXer();
    database = enterprise::InstallVantry(Folder() / "vantry");
    {
      auto connection = enterprise::OpenTargetDatabase(database.string());
      enterprise::LoadXerIntoDatabase(xer, *connection);
      enterprise::AddDatabaseUser(*connection, "planner", kPassword);
    }
    enterprise::ConfigureInstallation(database, {});
    enterprise::SetInterfaceVersion(Folder() / "vantry", "7.0.1");
    RegisterBridge(QUEL_VANTRY_BRIDGE_EXE);
    registry.LoadFile(BridgeRegistrationFile());
    // The process keeps a pointer to this member, which stays valid because the setup is a static
    // of Setup().
    SetProcessClassRegistry(&registry);
    profile = std::make_shared<Profile>(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName));
    context.SetProfile(profile);
    context.SetPrompt(prompt);
  }
  std::filesystem::path xer;
  std::filesystem::path database;
  ClassRegistry registry;
  ApplicationContext context;
  // Kept beside the context so that each benchmark can change "ResourceCosts" in the profile the
  // context already uses.
  std::shared_ptr<Profile> profile;
  std::shared_ptr<BenchPrompt> prompt = std::make_shared<BenchPrompt>();
  // Holds a reference to context and therefore has to stay declared after it, so that it is also
  // destroyed first.
  BenchHost host{context};
};

// Built on the first call, which each benchmark makes before its loop, so loading the database is
// in no measured time.
BenchSetup& Setup() {
  static BenchSetup setup;
  return setup;
}

// Mean time of the XER import, the divisor of the enterprise benchmarks' ratio; 0 until that
// benchmark has run.
double xerMicros = 0;

double ElapsedMicros(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

void BM_XerImportOfTheFile(benchmark::State& state) {
  BenchSetup& setup = Setup();
  ImportReaders readers;
  XerReaderOptions options;
  options.tableReaders = XerTableReaders();
  RegisterXerReader(readers, options);
  // Summed by hand so that freeing the plan stays out of it. The library's own time, which has no
  // pause, does include that.
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      CImport run(setup.context, setup.host, readers);
      ImportOptions importOptions;
      importOptions.saveAsTarget = Folder() / "xer.plan";
      benchmark::DoNotOptimize(run.Import(setup.xer, false, importOptions));
    }
    // Taken after the block, so the import object's destruction counts as part of the import.
    total += ElapsedMicros(start);
    setup.host.plans.clear();
  }
  xerMicros = total / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kActivities);
}
// Registered before the enterprise benchmarks, which need its mean for their ratio. Three fixed
// iterations keep these long runs short.
BENCHMARK(BM_XerImportOfTheFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void EnterpriseImport(benchmark::State& state, int resourceCosts) {
  BenchSetup& setup = Setup();
  // Written on every call, because the profile is shared and would otherwise still hold the value
  // of the benchmark before.
  setup.profile->WriteProfileInt(enterprise::GlobalFieldsSectionOf("PMDB"), "ResourceCosts", resourceCosts);
  double total = 0;
  std::size_t assignments = 0;
  for (auto _ : state) {
    setup.prompt->ExpectLogin();
    const auto start = std::chrono::steady_clock::now();
    {
      // The empty third member is the place of the progress window factory; these imports run
      // without one.
      enterprise::VantryImportSetup importSetup{setup.context,
                                                setup.host,
                                                {},
                                                Folder() / "program",
                                                Folder() / "temp" / "Log Files" / "VantryImportWarningsAPI.txt",
                                                enterprise::ImportFoldersIn(Folder() / "temp"),
                                                std::nullopt,
                                                Folder() / "enterprise.plan"};
      enterprise::CVantryJImport importer(enterprise::ImporterVersion::V6, std::move(importSetup));
      if (importer.Import() != 1)
        state.SkipWithError("the import failed");
      else
        assignments = static_cast<std::size_t>(importer.NewPlan()->GetRecords().GetAssignmentCount());
    }
    total += ElapsedMicros(start);
    setup.host.plans.clear();
  }
  // Mean of this benchmark over the mean of the XER import, left out when the latter did not run.
  // A mean of 3 s against 2 s gives 1.5.
  if (xerMicros > 0) state.counters["ratio"] = total / static_cast<double>(state.iterations()) / xerMicros;
  state.counters["assignments"] = static_cast<double>(assignments);
  state.SetItemsProcessed(state.iterations() * kActivities);
}
// The same database and file as with resources, so the difference between the two times is the
// share of the resources step.
void BM_EnterpriseImportWithoutResources(benchmark::State& state) { EnterpriseImport(state, 0); }
BENCHMARK(BM_EnterpriseImportWithoutResources)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EnterpriseImportWithResources(benchmark::State& state) { EnterpriseImport(state, 1); }
BENCHMARK(BM_EnterpriseImportWithResources)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
