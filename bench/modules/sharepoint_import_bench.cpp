// The Project Server risk import's stages on lists of 1,000 and 10,000
// items with three task links each: the list answer read into records, the
// lookup of the project's risk objects and of each risk's tasks in a SQLite
// server database, and the register text built and merged into the plan's
// (stored once). Counters: `items` read, `impacts` written, `stores` of the
// register text per run.
//   quel_sharepoint_import_bench --benchmark_filter=SharepointImport
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <span>
#include <vector>

#include "modules/sharepoint_risks/plan_task_map.h"
#include "modules/sharepoint_risks/register_writer.h"
#include "modules/sharepoint_risks/risk_list_reader.h"
#include "modules/sharepoint_risks/server_lookup.h"

namespace quel::sharepoint {
namespace {

namespace fs = std::filesystem;

// Times a risk import from a list answer and a SQLite database, both generated before the loop
// from the same item count. Risk ids, list item ids and task numbers are made by matching
// formulas, so each item finds its risk object and each risk its three tasks. A timed pass opens
// the database, reads the answer into records, looks up each risk's tasks, and builds and merges
// the register text. SQL and read failures throw and end the run.
void RunBenchSql(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message is SQLite's own allocation, so it is copied before being freed; the throw then
    // carries the copy.
    const std::string reason = message != nullptr ? message : "";
    sqlite3_free(message);
    throw std::runtime_error(reason);
  }
}

// Project 1 with `items` risk objects (list items 1..items), each linked to
// three of the project's tasks.
fs::path WriteBenchDatabase(int items) {
  const fs::path file = fs::temp_directory_path() / ("quel_sharepoint_bench_" + std::to_string(::getpid()) + "_" +
                                                     std::to_string(items) + ".db");
  // A file left by an earlier run with the same process id would make the CREATE TABLE statements
  // fail.
  fs::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // The closing BEGIN leaves a transaction open until the COMMIT below. Without it each INSERT
  // would be a transaction of its own, and 10,000 items need 70,000 of them.
  RunBenchSql(db,
              "CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT);"
              "CREATE TABLE MSP_WEB_STS_SERVERS (WSTS_SERVER_ID, WSTS_SERVER_NAME, WSTS_SERVER_WEB_PORT, WSTS_MANAGED_PATH);"
              "CREATE TABLE MSP_WEB_PROJECTS (WPROJ_ID, PROJ_NAME, WPROJ_STS_SUBWEB_NAME, WSTS_SERVER_ID);"
              "CREATE TABLE MSP_WEB_OBJECTS (WOBJ_ID, WOBJ_PROJ_ID, WOBJ_TYPE, WOBJ_TP_ID, WOBJ_LIST_NAME, WOBJ_TASK_ID);"
              "CREATE TABLE MSP_WEB_OBJECT_LINKS (WOBJLINK_OBJECT1, WOBJLINK_OBJECT2, WOBJLINK_TYPE);"
              "INSERT INTO MSP_WEB_STS_SERVERS VALUES (1, 'srv', 80, 'sites');"
              "INSERT INTO MSP_WEB_PROJECTS VALUES (1, 'Bench', 'Bench', 1);"
              "BEGIN;");
  const int tasks = items * 3;
  // Task objects are numbered from 1000000 to stay clear of the risk objects, which use 1 to
  // `items` in the same table. The last column holds the plain task number, from 1 up.
  for (int t = 0; t < tasks; ++t)
    RunBenchSql(db, "INSERT INTO MSP_WEB_OBJECTS VALUES (" + std::to_string(1000000 + t) + ", 1, 2, NULL, NULL, " +
                        std::to_string(t + 1) + ");");
  for (int i = 1; i <= items; ++i) {
    const std::string risk = std::to_string(i);
    RunBenchSql(db, "INSERT INTO MSP_WEB_OBJECTS VALUES (" + risk + ", 1, 5, " + risk + ", 'Risks', NULL);");
    // Each risk takes the next three task objects: risk 2 links to 1000003, 1000004 and 1000005,
    // which carry task numbers 4, 5 and 6.
    for (int k = 0; k < 3; ++k)
      RunBenchSql(db, "INSERT INTO MSP_WEB_OBJECT_LINKS VALUES (" + risk + ", " +
                          std::to_string(1000000 + (i - 1) * 3 + k) + ", 4);");
  }
  RunBenchSql(db, "COMMIT;");
  sqlite3_close(db);
  return file;
}

std::string BenchListAnswer(int items) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Body><GetListItemsResponse xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\"><GetListItemsResult>"
      "<listitems xmlns:rs=\"urn:schemas-microsoft-com:rowset\" xmlns:z=\"#RowsetSchema\"><rs:data>";
  // ows_ID runs over the same 1 to `items` as the list item ids in the database. The description
  // is escaped HTML, so the reader also gets text with markup in it.
  for (int i = 1; i <= items; ++i)
    text += "<z:row ows_ID=\"" + std::to_string(i) + "\" ows_Title=\"Risk " + std::to_string(i) +
            "\" ows_Status=\"(1) Active\" ows_Probability=\"0.35\" ows_Cost=\"12500.5\" ows_Impact=\"7\" "
            "ows_DueDate=\"2024-03-15 00:00:00\" ows_Owner=\"12;#Ann Lee\" "
            "ows_Description=\"&lt;div&gt;Wind &lt;b&gt;gusts&lt;/b&gt;&lt;/div&gt;\" />";
  return text + "</rs:data></listitems></GetListItemsResult></GetListItemsResponse></soap:Body></soap:Envelope>";
}

void BM_SharepointImport(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const fs::path database = WriteBenchDatabase(items);
  const std::string answerText = BenchListAnswer(items);
  LoginSettings login{"u", "p", database.parent_path().string(), database.filename().string(), true, false};
  PlanTaskMap taskMap;
  // Covers every task number the database holds, 1 to three times `items`. The loop dereferences
  // what Find returns without a check, so a smaller range here would break it.
  for (int t = 1; t <= items * 3; ++t) taskMap.Add(t, "T" + std::to_string(t));
  taskMap.Finish();
  int impacts = 0;
  int stores = 0;
  for (auto _ : state) {
    // Connection and lookup are made anew in each pass, so their cost is timed and no lookup
    // object is carried over from the pass before. `tables` is declared first and so outlives the
    // lookup built on it.
    auto tables = OpenRecordSourceTables(ServerConnectionText(login));
    ServerLookup lookup(*tables);
    const ProjectRiskObjects objects = lookup.FindProjectRiskObjects("Bench");
    std::vector<SharepointRisk> risks;
    ListReadFailure failure;
    if (!ReadListAnswer(answerText, 200, objects.links, risks, failure)) throw std::runtime_error(failure.description);
    SharepointRegisterText text("202501010", {});
    text.WriteRegisterDetails();
    text.WriteRegisterPid();
    // Reset in each pass, so the counter shows one run's total (3,000 for 1,000 items) and not a
    // sum over all iterations.
    impacts = 0;
    for (std::size_t i = 0; i < risks.size(); ++i) {
      const int n = static_cast<int>(i + 1);
      text.WriteQualitativeRisk(risks[i], n);
      // The span only views strings held elsewhere, so it is used up within this turn, before the
      // next lookup call.
      const std::span<const std::string> numbers = lookup.FindRiskTaskNumbers(risks[i].webObject);
      risks[i].taskLinks.reserve(numbers.size());
      // The links must be in place before WriteRiskImpacts is handed the risk. Each link repeats
      // the risk's own impact and cost beside the task number and what the map holds for it.
      for (const std::string& number : numbers)
        risks[i].taskLinks.push_back({number, *taskMap.Find(number), risks[i].impact, risks[i].cost});
      impacts += static_cast<int>(risks[i].taskLinks.size());
      text.WriteRiskImpacts(risks[i]);
      text.WriteRiskMitigations(risks[i], n);
    }
    // The plan's existing text is not empty here, so the merge has a section of its own to deal
    // with as well as the new ones.
    std::string stored = text.MergedInto("[RiskActions]\r\n1=kept");
    stores = 1;
    benchmark::DoNotOptimize(stored);
  }
  state.counters["items"] = items;
  state.counters["impacts"] = impacts;
  state.counters["stores"] = stores;
  // The item count is part of the file name, so each benchmark size removes just its own database.
  fs::remove(database);
}

BENCHMARK(BM_SharepointImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel::sharepoint

BENCHMARK_MAIN();
