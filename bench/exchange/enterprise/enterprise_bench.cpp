// The bridge's costs. A member without work (the RegistryProfile property)
// through the C++ proxy: against the bridge process over its socket and
// against the live object in this process; counter "ratio" in the process
// benchmark is its time over the in-process one (bound: 20). The export of
// 10,000 activities of one project (every mapped field filled, a WBS node
// per ten activities) into a UTF-16 file, from SQLite and from a database
// of a throwaway PostgreSQL cluster started for the run (bound: PostgreSQL
// at most twice SQLite).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/exchange/enterprise/enterprise_bench_support.h"
#include "companions/vantry_bridge/bridge_process.h"
#include "companions/vantry_bridge/vantry_jlink.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/postgres_connection.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/field_lists.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"

namespace quel {
namespace {

// Read by both the fill and the items-per-second count, so a changed size keeps the data and the
// reported rate in step.
constexpr int kBenchActivities = 10000;
// Must divide the activity count evenly: 10,000 / 10 gives nodes 2 to 1001, while 10,005
// activities would make the last five name node 1002, which is not inserted.
constexpr int kActivitiesPerWbsNode = 10;

double ElapsedMicros(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

// Mean time per call left by the in-process benchmark for the one through the process; 0 means
// that it has not run, for example because a filter left it out.
double inProcessMicros = 0;

// The proxy holds the object directly, so the loop measures the proxy and the property without a
// socket. The library may call this function several times with growing iteration counts; each
// call overwrites the mean and the last one stays.
void BM_BridgeMemberInProcess(benchmark::State& state) {
  IVantryJLinkProxy proxy(Ref<Dispatch>(MakeRef<CVantryJLink>()));
  proxy.put_RegistryProfile("Bench");
  std::string profile;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    proxy.get_RegistryProfile(&profile);
    benchmark::DoNotOptimize(profile);
  }
  inProcessMicros = ElapsedMicros(start) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BridgeMemberInProcess);

void BM_BridgeMemberThroughTheProcess(benchmark::State& state) {
  // Called for its effect: the first call points the XDG variables into the run's folder, which
  // must happen before the bridge is registered and started.
  BenchFolder();
  if (!UseBenchBridgeRegistration()) {
    state.SkipWithError("the bridge cannot be registered");
    return;
  }
  enterprise::BridgeClient bridge = enterprise::BridgeClient::Create();
  // The same text as in the in-process benchmark, so that both loops read an equal string.
  bridge.SetRegistryProfile("Bench");
  std::string profile;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    bridge.Proxy().get_RegistryProfile(&profile);
    benchmark::DoNotOptimize(profile);
  }
  const double micros = ElapsedMicros(start) / static_cast<double>(state.iterations());
  // Left out when there is no in-process time to divide by. Benchmarks run in the order of their
  // registration, so the in-process one has to stay above this one.
  if (inProcessMicros > 0) state.counters["ratio"] = micros / inProcessMicros;
  SetProcessClassRegistry(nullptr);
}
BENCHMARK(BM_BridgeMemberThroughTheProcess);

// Turns a running day number into a date of 2024 with months of 28 days, so that every month has
// each day used. Day 30 gives month 1 + 1 and day 1 + 2, "2024-02-03"; after 336 days the dates
// repeat.
std::string Date(int day, int hour) {
  char text[32];
  std::snprintf(text, sizeof text, "2024-%02d-%02d %02d:00", 1 + day / 28 % 12, 1 + day % 28, hour);
  return text;
}

// Expects a database without these rows, as the ids are fixed. The 11,002 inserts (project, root,
// 1,000 nodes, 10,000 activities) share one transaction, which spares a commit for each row.
void FillBenchProject(enterprise::SqlConnection& db) {
  enterprise::CreateEnterpriseSchema(db);
  enterprise::SqlTransaction transaction(db);
  db.Execute("INSERT INTO PROJECT (proj_id, proj_short_name, clndr_id) VALUES ('1', 'BENCH', '1')");
  const int nodes = kBenchActivities / kActivitiesPerWbsNode;
  db.Execute("INSERT INTO PROJWBS (wbs_id, proj_id, proj_node_flag, wbs_short_name, wbs_name) "
             "VALUES ('1', '1', 'Y', 'BENCH', 'Bench project')");
  // Id 1 is the root, so the nodes start at 2 and all hang directly under it. $1 serves as both
  // the id and the sequence number.
  for (int w = 2; w <= nodes + 1; ++w)
    db.Execute("INSERT INTO PROJWBS (wbs_id, proj_id, parent_wbs_id, proj_node_flag, seq_num, wbs_short_name, "
               "wbs_name) VALUES ($1, '1', '1', 'N', $1, $2, $3)",
               {std::to_string(w), "W" + std::to_string(w), "Node " + std::to_string(w)});
  const char* types[] = {"TT_Task", "TT_Mile", "TT_FinMile", "TT_LOE"};
  const char* constraints[] = {"CS_MSO", "CS_MEO", "CS_ALAP", "CS_MANDFIN"};
  for (int a = 1; a <= kBenchActivities; ++a) {
    const std::string id = std::to_string(a);
    // Several columns share a parameter: $7 is the constraint date and the actual, early and
    // target start, $8 the matching finishes, $9 the late start and the resume date. Activities 1
    // to 10 go to node 2, activity 11 to node 3; activity 1 takes entry 1 of both arrays, activity
    // 4 entry 0.
    db.Execute(
        "INSERT INTO TASK (task_id, proj_id, wbs_id, clndr_id, task_type, task_code, task_name, remain_drtn_hr_cnt, "
        "target_drtn_hr_cnt, cstr_type, cstr_date, act_start_date, act_end_date, early_start_date, early_end_date, "
        "late_start_date, late_end_date, target_start_date, target_end_date, resume_date) VALUES ($1, '1', $2, '1', "
        "$3, $4, $5, '16', '24', $6, $7, $7, $8, $7, $8, $9, $10, $7, $8, $9)",
        {id, std::to_string(2 + (a - 1) / kActivitiesPerWbsNode), std::string(types[a % 4]), "A" + id,
         "Activity " + id + " of the bench project", std::string(constraints[a % 4]), Date(a, 8), Date(a + 2, 17),
         Date(a + 3, 8), Date(a + 5, 17)});
  }
  transaction.Commit();
}

// Every mapped field, or the list of an interface version.
void ExportBench(benchmark::State& state, enterprise::SqlConnection& db, std::string_view version = {}) {
  const std::filesystem::path out = BenchFolder() / "activities.xml";
  // An empty list stands for every mapped field. A version without a list of its own ends in the
  // same empty list through value_or.
  const std::vector<std::string> fields =
      version.empty() ? std::vector<std::string>()
                      : enterprise::ExportFieldNames("exportActivities", version).value_or(std::vector<std::string>());
  const std::vector<enterprise::ExportPart> parts = {
      {enterprise::BusinessObject::kActivity, std::string("1"), {}, fields, {}, {}}};
  for (auto _ : state) enterprise::ExportBusinessObjects(db, parts, out);
  // Size of the file the last iteration left, in millions of bytes.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
  state.SetItemsProcessed(state.iterations() * kBenchActivities);
}

void BM_ExportActivitiesFromSqlite(benchmark::State& state) {
  // Filled once: the benchmark runs several times.
  static enterprise::SqliteConnection db(BenchFolder() / "bench.sqlite", {.create = true});
  // The comma expression makes the fill part of a static's initialisation, so it runs once, after
  // the database above it is open.
  static const bool filled = (FillBenchProject(db), true);
  benchmark::DoNotOptimize(filled);
  ExportBench(state, db);
}
BENCHMARK(BM_ExportActivitiesFromSqlite)->Unit(benchmark::kMillisecond);

void BM_ExportActivitiesFromPostgresql(benchmark::State& state) {
  const auto& info = BenchCluster::Get().Info();
  // Without a host there is nothing to connect to; a reason under "skipped" is passed on as the
  // message.
  if (!info.count("host")) {
    state.SkipWithError(info.count("skipped") ? info.at("skipped").c_str() : "the cluster did not start");
    return;
  }
  // The cluster object is complete before this static is, so at exit the connection closes first
  // and the cluster stops afterwards.
  static const std::unique_ptr<enterprise::PostgresConnection> db = [&info] {
    enterprise::PostgresTarget target{.host = info.at("host"), .port = std::atoi(info.at("port").c_str()),
                                      .database = "postgres", .user = info.at("user"),
                                      .password = info.at("password"), .sslMode = "disable"};
    // A temporary connection to the "postgres" database, closed at the end of the statement; the
    // new database needs a connection of its own.
    enterprise::PostgresConnection(target).Execute("CREATE DATABASE bench");
    target.database = "bench";
    auto made = std::make_unique<enterprise::PostgresConnection>(target);
    FillBenchProject(*made);
    return made;
  }();
  ExportBench(state, *db);
}
BENCHMARK(BM_ExportActivitiesFromPostgresql)->Unit(benchmark::kMillisecond);

void BM_ExportActivitiesFromSqliteOfVersion5(benchmark::State& state) {
  // A file of its own, because filling the other benchmark's database again would insert the same
  // ids twice.
  static enterprise::SqliteConnection db(BenchFolder() / "bench5.sqlite", {.create = true});
  static const bool filled = (FillBenchProject(db), true);
  benchmark::DoNotOptimize(filled);
  ExportBench(state, db, "5.0");
}
BENCHMARK(BM_ExportActivitiesFromSqliteOfVersion5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
