// "Update Now" of the write-back: a plan of 50,000 tasks from the enterprise
// database with 5 task mappings (two texts, a start and a finish date and
// a number), 250,000 values from the plan's field texts through the bridge
// process with batch size 512 and committed at the end, against the
// bridge's own write of the same 250,000 value texts in process (counter
// "ratio": the update's time over the bridge's own; bound: 3). On SQLite
// and on a database of the throwaway PostgreSQL cluster.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/exchange/enterprise/enterprise_bench_support.h"
#include "bench/exchange/enterprise/writeback_bench_databases.h"
#include "companions/vantry_bridge/vantry_jlink.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/postgres_connection.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/enterprise/writeback/vantry_update_run.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "model/dates/plan_dates.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

// The database rows, the plan's tasks and the bridge's own write all count from 1 to this number,
// so task 7 is row '7', code "A7" and "Activity 7" everywhere. A different count in one place
// would pair values with the wrong tasks.
constexpr int kUpdateTasks = 50000;
// 250,000 values are not a multiple of 512: 488 full batches hold 249,856 and leave 144, so the
// own write calls UpdateActivitiesBatch after its loops.
constexpr int kUpdateBatch = 512;
constexpr const char* kUpdateUser = "bench";
constexpr const char* kUpdatePassword = "bench password";

// Ties a plan field to the user field that receives it: objectId is the udf_type_id of the row in
// UDFTYPE, and dataType is both that row's logical type and the form the value's text takes.
struct MappedField {
  int fieldId;
  const char* dataType;
  const char* objectId;
};
// The order of the rows matters: UpdateValueTexts lays out its texts in it and BridgeOwnWrite
// reads them back in it.
constexpr MappedField kMappedFields[] = {
    {task_field::kDescription, "FT_TEXT", "900"},    {task_field::kId, "FT_TEXT", "901"},
    {task_field::kStart, "FT_START_DATE", "902"},    {task_field::kFinish, "FT_END_DATE", "903"},
    {task_field::kRemainingDuration, "FT_FLOAT_2_DECIMALS", "904"},
};

void FillUpdateDatabase(enterprise::SqlConnection& db) {
  // One transaction spans all the inserts, so that 50,000 rows do not each cost a commit of their
  // own.
  enterprise::SqlTransaction transaction(db);
  db.Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ('1', 'BENCH')");
  // $2 is used twice, so name and label are the same text, such as "Result 900". TheUpdatePlan
  // builds the same text for its mappings, and the two must stay alike.
  for (const MappedField& field : kMappedFields)
    db.Execute("INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, udf_type_label, logical_data_type) "
               "VALUES ($1, 'TASK', $2, $2, $3)",
               {field.objectId, std::string("Result ") + field.objectId, field.dataType});
  const auto insert = db.Prepare("INSERT INTO TASK (task_id, proj_id, task_code, task_name) VALUES ($1, '1', $2, $3)");
  for (int a = 1; a <= kUpdateTasks; ++a)
    insert->Execute({std::to_string(a), "A" + std::to_string(a), "Activity " + std::to_string(a)});
  transaction.Commit();
}

// The plan and its mappings, made once.
struct UpdatePlan {
  // The plan is constructed on this context, so the context is declared first and is destroyed
  // after the plan.
  ApplicationContext context;
  std::shared_ptr<Profile> profile;
  std::unique_ptr<CBrenmoDoc> plan;
  std::vector<std::string> taskMappings;
};

// Builds the plan on the first call and hands out the same one afterwards. Both benchmarks call
// this before their measured loop, so the building is not in their times.
UpdatePlan& TheUpdatePlan() {
  static const std::unique_ptr<UpdatePlan> made = [] {
    auto owned = std::make_unique<UpdatePlan>();
    UpdatePlan& bench = *owned;
    bench.profile = std::make_shared<Profile>(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName));
    bench.context.SetProfile(bench.profile);
    bench.plan = std::make_unique<CBrenmoDoc>(bench.context);
    CBrenmoDoc& plan = *bench.plan;
    plan.OnNewDocument();
    for (int a = 1; a <= kUpdateTasks; ++a) {
      // Each task starts from a fresh copy of the default task, so nothing set for one task
      // carries over to the next.
      CTask task = plan.GetRecords().GetDefaultTask();
      task.ID = "A" + std::to_string(a);
      task.Description = "Activity " + std::to_string(a);
      // Cycles through 1 to 20, so the number field varies: task 19 gets 20 and task 20 gets 1.
      task.RemainingDuration = 1 + a % 20;
      // The same number as the task's task_id in the database.
      task.ExternalUnique = a;
      plan.AppendTask(task, false);
    }
    // The start and finish dates are mapped but not set above, so the analysis has to run before
    // their texts are read.
    plan.RunTimeAnalysis(0, 0);
    CTaskFields& fields = plan.GetTaskFields();
    for (const MappedField& field : kMappedFields) {
      const enterprise::FieldEntry entry{field.dataType, std::string("Result ") + field.objectId,
                                         std::string("Result ") + field.objectId,
                                         std::string("Result ") + field.objectId, field.objectId, false};
      // A mapping is one text: the plan field's escaped name, a "|", and the formatted entry of
      // the user field.
      bench.taskMappings.push_back(enterprise::EscapeEntryToken(CFieldName(fields, field.fieldId).ToText(fields)) +
                                   "|" + enterprise::FormatFieldEntry(entry));
    }
    return owned;
  }();
  return *made;
}

// Both SQLite benchmarks share this database, which is why each iteration empties UDFVALUE first.
WriteBackDatabase& SqliteUpdateDatabase() {
  static WriteBackDatabase made =
      MakeSqliteWriteBackDatabase("update_sqlite", FillUpdateDatabase, {kUpdateUser, kUpdatePassword});
  return made;
}

// Returns null when the cluster gives no database, with the state already marked as skipped. A
// failure is not remembered: the next benchmark tries again, which marks its own state too.
WriteBackDatabase* PostgresqlUpdateDatabase(benchmark::State& state) {
  static WriteBackDatabase made;
  static bool ready = false;
  if (!ready)
    ready = MakeClusterWriteBackDatabase(state, "vantry_update", "update_pg", FillUpdateDatabase,
                                         {kUpdateUser, kUpdatePassword}, made);
  return ready ? &made : nullptr;
}

// The value texts the update sends, as it forms them (dates in the
// update's form), for the bridge's own write of the same values.
std::vector<std::string> UpdateValueTexts(CBrenmoDoc& plan) {
  // A reference into the plan's own settings, so the formats changed below affect the shared plan
  // until they are put back before the return.
  PlanDateSettings& dates = plan.GetDates().Settings();
  const int format = dates.m_eDateFormat;
  const int time = dates.m_eDateTimeFormat;
  dates.m_eDateFormat = edfYYYY_MM_DD_Dash;
  dates.m_eDateTimeFormat = edtf24h;
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(kUpdateTasks) * std::size(kMappedFields));
  // Field by field, so task t (from 0) of field f stands at f * 50000 + t; the first start date is
  // at 100000. A value without a text still adds an empty one, which keeps the later positions
  // right.
  for (const MappedField& field : kMappedFields)
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      texts.push_back(
          enterprise::ActivityValueText(plan, field.dataType, plan.GetTaskFieldText(field.fieldId, *plan.GetTask(t)))
              .value_or(""));
  dates.m_eDateFormat = format;
  dates.m_eDateTimeFormat = time;
  return texts;
}

// The bridge's own write's time by engine (0 SQLite, 1 PostgreSQL).
double bridgeOwnMicros[2] = {0, 0};

void BridgeOwnWrite(benchmark::State& state, WriteBackDatabase& database) {
  // Formed before the loop, so the measured time holds the writing alone.
  const std::vector<std::string> texts = UpdateValueTexts(*TheUpdatePlan().plan);
  database.Select();
  const Ref<CVantryJLink> object = MakeRef<CVantryJLink>();
  CVantryJLink& bridge = *object;
  std::string name, id;
  bridge.GetFirstDBInstance("", &name, &id);
  for (auto _ : state) {
    state.PauseTiming();
    // With the table empty, every iteration inserts all its rows instead of updating those of the
    // one before.
    database.admin->Execute("DELETE FROM UDFVALUE");
    std::int16_t connected = 0;
    if (!Succeeded(bridge.Connect(database.databaseId, kUpdateUser, kUpdatePassword, database.remote, "", 1024,
                                  &connected))) {
      state.SkipWithError("the bridge cannot log in");
      break;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::int32_t unused = 0;
    // Runs on across both loops and is not reset for a field: the second field's first activity
    // reads texts[50000].
    std::size_t next = 0;
    for (const MappedField& field : kMappedFields)
      for (int a = 1; a <= kUpdateTasks; ++a) {
        const int type = enterprise::VantryValueType(field.dataType);
        bridge.SetActivityUDFValue(std::to_string(a), field.objectId, texts[next++], type, kUpdateBatch, &unused);
      }
    bridge.UpdateActivitiesBatch();
    // Disconnect commits, so it belongs inside the measured span.
    if (!Succeeded(bridge.Disconnect())) state.SkipWithError("the commit failed");
    // `remote` serves as the index, false for 0 and true for 1. Each iteration overwrites the
    // time, so UpdateNow compares with the last one.
    bridgeOwnMicros[database.remote] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetItemsProcessed(state.iterations() * kUpdateTasks * static_cast<int>(std::size(kMappedFields)));
}

void UpdateNow(benchmark::State& state, WriteBackDatabase& database) {
  UpdatePlan& bench = TheUpdatePlan();
  database.Select();
  if (!UseBenchBridgeRegistration()) {
    state.SkipWithError("the bridge cannot be registered");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    database.admin->Execute("DELETE FROM UDFVALUE");
    // A new client and login for each iteration, made while the timing is paused, so neither
    // counts towards the update.
    enterprise::BridgeClient bridge = enterprise::BridgeClient::Create();
    bridge.Connect(database.databaseId, kUpdateUser, kUpdatePassword, database.remote);
    MallorProgressLog log;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const enterprise::VantryUpdateEnd end = enterprise::RunVantryUpdate(
        {*bench.plan, bridge, log, *bench.profile, "PMDB", bench.taskMappings, {}, kUpdateBatch, 0});
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (end != enterprise::VantryUpdateEnd::kComplete) {
      state.SkipWithError(log.Details().c_str());
      break;
    }
    // Present only when the own write ran earlier in this process on the same engine. For example,
    // 5,000,000 over 2,000,000 microseconds gives 2.5, within the bound.
    if (bridgeOwnMicros[database.remote] > 0) state.counters["ratio"] = micros / bridgeOwnMicros[database.remote];
    state.PauseTiming();
    // Counted over the admin connection, not the bridge's, and outside the timing: 250,000 when
    // every value has its row.
    database.admin->Query("SELECT count(*) FROM UDFVALUE", {}, [&](const enterprise::SqlRow& row) {
      state.counters["written"] = std::stod(row[0].value_or("0"));
    });
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kUpdateTasks * static_cast<int>(std::size(kMappedFields)));
  // The registry is set for the whole process, so it is taken back once the loop is done.
  SetProcessClassRegistry(nullptr);
}

void BM_BridgeOwnWriteOnSqlite(benchmark::State& state) { BridgeOwnWrite(state, SqliteUpdateDatabase()); }
// Registered ahead of the update on the same engine, since benchmarks run in the order of
// registration and the ratio needs this time first.
BENCHMARK(BM_BridgeOwnWriteOnSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_UpdateNowOnSqlite(benchmark::State& state) { UpdateNow(state, SqliteUpdateDatabase()); }
BENCHMARK(BM_UpdateNowOnSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BridgeOwnWriteOnPostgresql(benchmark::State& state) {
  if (WriteBackDatabase* database = PostgresqlUpdateDatabase(state)) BridgeOwnWrite(state, *database);
}
BENCHMARK(BM_BridgeOwnWriteOnPostgresql)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_UpdateNowOnPostgresql(benchmark::State& state) {
  if (WriteBackDatabase* database = PostgresqlUpdateDatabase(state)) UpdateNow(state, *database);
}
BENCHMARK(BM_UpdateNowOnPostgresql)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
