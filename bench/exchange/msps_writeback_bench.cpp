// The Project Server write-back's task values: three task mappings (a
// text, a duration and a date) over plans of 5,000 and 50,000 tasks into
// the write views of a SQLite server database, each statement prepared
// once per view and reused with its bound values, in one transaction
// (rolled back, so every iteration inserts anew). "small_s" and "large_s"
// are the seconds of one pass over each plan, "task_ratio" the large over
// the small: linear work stays near 10.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/projectserver/writeback/msps_server_database.h"
#include "exchange/projectserver/writeback/msps_update_model.h"
#include "exchange/projectserver/writeback/msps_update_run.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// Project id handed to the write in each pass; the tables start empty and every pass is rolled
// back, so no other project's rows share them.
constexpr long kWriteBackProject = 1;

// Builds a plan whose tasks differ in text, duration and external number. ExternalUnique runs from
// 1 without repeats, and 1 + t % 20 cycles the remaining duration through 1 to 20: t = 19 gives
// 20, t = 20 gives 1 again.
std::unique_ptr<CBrenmoDoc> WriteBackPlan(ApplicationContext& context, int tasks) {
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  for (int t = 0; t < tasks; ++t) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = std::to_string(t + 1);
    task.Description = "Task " + std::to_string(t + 1);
    task.RemainingDuration = 1 + t % 20;
    task.ExternalUnique = t + 1;
    plan->AppendTask(task, false);
  }
  // Runs once after the last append, so its cost stays outside the seconds WriteBackPass measures.
  plan->RunTimeAnalysis(0, 0);
  return plan;
}

// Creates plain tables under the write views' names, one for each kind of value mapped in
// WriteBackPass. The unique indexes allow one row per project, category, reference and field, so a
// pass that stayed committed would collide with the next one's inserts.
void MakeWriteBackDatabase(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE MSP_TEXT_FIELDS_PROJ_WRITEVIEW (PROJ_ID INTEGER, TEXT_CATEGORY INTEGER, TEXT_REF_UID "
               "INTEGER, TEXT_FIELD_ID INTEGER, TEXT_VALUE TEXT);"
               "CREATE TABLE MSP_DURATION_FIELDS_PROJ_WRITEVIEW (PROJ_ID INTEGER, DUR_CATEGORY INTEGER, DUR_REF_UID "
               "INTEGER, DUR_FIELD_ID INTEGER, DUR_VALUE INTEGER, DUR_FMT INTEGER);"
               "CREATE TABLE MSP_DATE_FIELDS_PROJ_WRITEVIEW (PROJ_ID INTEGER, DATE_CATEGORY INTEGER, DATE_REF_UID "
               "INTEGER, DATE_FIELD_ID INTEGER, DATE_VALUE DATETIME);"
               // Each row is keyed as the server's tables are.
               "CREATE UNIQUE INDEX TEXT_KEY ON MSP_TEXT_FIELDS_PROJ_WRITEVIEW (PROJ_ID, TEXT_CATEGORY, TEXT_REF_UID, "
               "TEXT_FIELD_ID);"
               "CREATE UNIQUE INDEX DUR_KEY ON MSP_DURATION_FIELDS_PROJ_WRITEVIEW (PROJ_ID, DUR_CATEGORY, DUR_REF_UID, "
               "DUR_FIELD_ID);"
               "CREATE UNIQUE INDEX DATE_KEY ON MSP_DATE_FIELDS_PROJ_WRITEVIEW (PROJ_ID, DATE_CATEGORY, DATE_REF_UID, "
               "DATE_FIELD_ID);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Gives the index of the first task definition with this name, since AddTaskMapping takes a
// position and not a name; without a match the result is 0.
int WriteBackDefinition(const MspsUpdateModel& model, const std::string& name) {
  for (std::size_t d = 0; d < model.TaskDefinitions().size(); ++d)
    if (model.TaskDefinitions()[d].name == name) return static_cast<int>(d);
  return 0;
}

// Seconds of one task values pass of the plan.
double WriteBackPass(CBrenmoDoc& plan, const std::string& connection) {
  MspsUpdateModel model(plan);
  model.Load();
  model.AddTaskMapping(task_field::kDescription, WriteBackDefinition(model, "Text1"));
  model.AddTaskMapping(task_field::kRemainingDuration, WriteBackDefinition(model, "Duration1"));
  model.AddTaskMapping(task_field::kEarlyFinish, WriteBackDefinition(model, "Finish1"));
  MspsServerDatabase database;
  std::string error;
  database.Open(connection, error);
  database.Begin(error);
  MallorProgressLog log;
  // The clock starts once the model is mapped and the transaction is open, and is read again
  // before the rollback, so the result covers WriteMspsTaskValues alone.
  const auto start = std::chrono::steady_clock::now();
  WriteMspsTaskValues(model, log, database, kWriteBackProject, 480);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Empties the tables again, which lets the next pass insert the same keys, whichever plan it
  // writes.
  database.Rollback();
  return seconds;
}

void BM_ProjectServerTaskValues(benchmark::State& state) {
  TemporaryRuntimeFolder runtime;
  // The process id keeps two runs on one machine from sharing a database file.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quel-msps-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  MakeWriteBackDatabase(folder / "Server.db");
  // Data Source carries the folder and Initial Catalog the file name, together naming the database
  // created above.
  const std::string connection =
      "Provider=SQLOLEDB; Data Source= " + folder.string() + ";Initial Catalog= Server.db;User Id= u;Password = p;";
  ApplicationContext context;
  context.m_strProgramFolder = QUEL_BENCH_RESOURCES;
  // Both plans are built once, ahead of the loop, and reused by every iteration.
  const auto small = WriteBackPlan(context, 5000);
  const auto large = WriteBackPlan(context, 50000);
  double smallSeconds = 0.0;
  double largeSeconds = 0.0;
  for (auto _ : state) {
    smallSeconds += WriteBackPass(*small, connection);
    largeSeconds += WriteBackPass(*large, connection);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["small_s"] = smallSeconds / iterations;
  state.counters["large_s"] = largeSeconds / iterations;
  // Dividing the totals equals dividing the averages: 0.6 s and 6.3 s over three iterations give
  // 0.2, 2.1 and a ratio of 10.5. A small total of zero reports 0 instead of dividing by it.
  state.counters["task_ratio"] = smallSeconds > 0.0 ? largeSeconds / smallSeconds : 0.0;
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing after the figures are set.
  std::filesystem::remove_all(folder, ignored);
}
// The time shown per iteration spans both plans with model loading, opening and rollback, so the
// write itself is read from the counters.
BENCHMARK(BM_ProjectServerTaskValues)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel
