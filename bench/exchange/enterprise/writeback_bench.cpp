// The bridge's write-back: 250,000 user-field values (50,000 activities × 5
// text fields) set through the bridge's members with batch size 512 and
// committed by Disconnect, against a plain prepared upsert loop of the same
// rows in one transaction on the same engine (counter "ratio": the
// write-back's time over the plain loop's; bound: 2; both update a value's
// row, else insert it). On SQLite and on a
// database of the throwaway PostgreSQL cluster. The cost of one value
// through the C++ proxy against the bridge process is reported per value.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/exchange/enterprise/enterprise_bench_support.h"
#include "bench/exchange/enterprise/writeback_bench_databases.h"
#include "companions/vantry_bridge/bridge_process.h"
#include "companions/vantry_bridge/vantry_jlink.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/postgres_connection.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"

namespace quel {
namespace {

constexpr int kWriteActivities = 50000;
// The field numbers f run from 0 to 4 and become the udf_type_ids 900 to 904. The fill and both
// write loops derive them by the same sum, so they must change together.
constexpr int kFieldsPerActivity = 5;
constexpr int kWriteBatch = 512;
constexpr const char* kBenchUser = "bench";
constexpr const char* kBenchPassword = "bench password";

// Makes the rows that the values refer to: one project, five text fields and the activities with
// ids 1 to 50,000. No values are written here.
void FillWriteBackProject(enterprise::SqlConnection& db) {
  enterprise::SqlTransaction transaction(db);
  db.Execute("INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ('1', 'BENCH')");
  for (int f = 0; f < kFieldsPerActivity; ++f)
    db.Execute("INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, udf_type_label, logical_data_type) "
               "VALUES ($1, 'TASK', $2, $2, 'FT_TEXT')",
               {std::to_string(900 + f), "Result " + std::to_string(f)});
  const auto insert = db.Prepare("INSERT INTO TASK (task_id, proj_id, task_code, task_name) VALUES ($1, '1', $2, $3)");
  for (int a = 1; a <= kWriteActivities; ++a)
    insert->Execute({std::to_string(a), "A" + std::to_string(a), "Activity " + std::to_string(a)});
  transaction.Commit();
}

// Activity 7 and field 2 give "2024-05-12 17:00 P80 of 7". Both sides of the ratio form the text
// inside their timed loops, so its cost falls on each of them alike.
std::string ValueText(int activity, int field) {
  return "2024-05-" + std::to_string(10 + field) + " 17:00 P80 of " + std::to_string(activity);
}

// Installed and filled on the first call, then shared by all the SQLite benchmarks here, those
// through the bridge process included. The calls come before the measured loops.
WriteBackDatabase& SqliteWriteBackDatabase() {
  static WriteBackDatabase made =
      MakeSqliteWriteBackDatabase("writeback_sqlite", FillWriteBackProject, {kBenchUser, kBenchPassword});
  return made;
}

// `ready` is set only on success, so after a failure each further benchmark asks for the cluster
// again and has its own state skipped.
WriteBackDatabase* PostgresqlWriteBackDatabase(benchmark::State& state) {
  static WriteBackDatabase made;
  static bool ready = false;
  if (!ready)
    ready = MakeClusterWriteBackDatabase(state, "writeback", "writeback_pg", FillWriteBackProject,
                                         {kBenchUser, kBenchPassword}, made);
  return ready ? &made : nullptr;
}

// The plain loop's last time by engine, indexed by `remote` (0 SQLite, 1 PostgreSQL); 0 means not
// measured yet.
double plainMicros[2] = {0, 0};

// The baseline writes over the admin connection directly, so it needs neither Select nor a login
// through the bridge.
void PlainUpsertLoop(benchmark::State& state, WriteBackDatabase& database) {
  enterprise::SqlConnection& db = *database.admin;
  for (auto _ : state) {
    state.PauseTiming();
    db.Execute("DELETE FROM UDFVALUE");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    db.Begin();
    {
      // The tables have no key for ON CONFLICT: an update, else an insert.
      const auto update = db.Prepare("UPDATE UDFVALUE SET udf_text = $3 WHERE fk_id = $2 AND udf_type_id = $1");
      // Takes its parameters in the same numbering as the update, $1 the field, $2 the activity
      // and $3 the text, so that one parameter list serves both statements.
      const auto insert =
          db.Prepare("INSERT INTO UDFVALUE (udf_type_id, fk_id, proj_id, udf_text) VALUES ($1, $2, '1', $3)");
      for (int a = 1; a <= kWriteActivities; ++a)
        for (int f = 0; f < kFieldsPerActivity; ++f) {
          const enterprise::SqlParams params{std::to_string(900 + f), std::to_string(a), ValueText(a, f)};
          // An update that changes no row means the value has none yet. As the table was just
          // emptied, each value here costs both statements, 500,000 in all.
          if (update->Execute(params) == 0) insert->Execute(params);
        }
    }
    // The block has closed, so both prepared statements are gone before the commit.
    db.Commit();
    plainMicros[database.remote] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetItemsProcessed(state.iterations() * kWriteActivities * kFieldsPerActivity);
}

void BridgeWriteBack(benchmark::State& state, WriteBackDatabase& database) {
  // The benchmarks' installations share the profile's connection settings, so each run has to
  // choose its own before the bridge looks for a database.
  database.Select();
  const Ref<CVantryJLink> object = MakeRef<CVantryJLink>();
  CVantryJLink& bridge = *object;
  std::string name, id;
  bridge.GetFirstDBInstance("", &name, &id);
  for (auto _ : state) {
    state.PauseTiming();
    database.admin->Execute("DELETE FROM UDFVALUE");
    std::int16_t connected = 0;
    // Logging in comes before the timing resumes and is not measured. On failure the loop must be
    // left, as there is no session to write through.
    if (!Succeeded(bridge.Connect(database.databaseId, kBenchUser, kBenchPassword, database.remote, "", 1024,
                                  &connected))) {
      state.SkipWithError("the bridge cannot log in");
      break;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::int32_t unused = 0;
    // Goes activity by activity with its five fields in turn, the same order as the plain loop, so
    // both sides touch the rows alike.
    for (int a = 1; a <= kWriteActivities; ++a) {
      const std::string activity = std::to_string(a);
      for (int f = 0; f < kFieldsPerActivity; ++f)
        bridge.SetActivityUDFValue(activity, std::to_string(900 + f), ValueText(a, f), 0, kWriteBatch, &unused);
    }
    // 250,000 values make 488 full batches of 512 and leave 144, hence this call before Disconnect
    // commits.
    bridge.UpdateActivitiesBatch();
    if (!Succeeded(bridge.Disconnect())) state.SkipWithError("the commit failed");
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // Left out when the plain loop has not run before on this engine. Three seconds against two
    // would give 1.5, within the bound of 2.
    if (plainMicros[database.remote] > 0) state.counters["ratio"] = micros / plainMicros[database.remote];
  }
  state.SetItemsProcessed(state.iterations() * kWriteActivities * kFieldsPerActivity);
}

void BM_PlainUpsertLoopOnSqlite(benchmark::State& state) { PlainUpsertLoop(state, SqliteWriteBackDatabase()); }
// Must stay registered before the bridge's write on the same engine, which divides by the time
// this one stores.
BENCHMARK(BM_PlainUpsertLoopOnSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_BridgeWriteBackOnSqlite(benchmark::State& state) { BridgeWriteBack(state, SqliteWriteBackDatabase()); }
BENCHMARK(BM_BridgeWriteBackOnSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainUpsertLoopOnPostgresql(benchmark::State& state) {
  // A null database means the state is already marked as skipped, so there is nothing left to do.
  if (WriteBackDatabase* database = PostgresqlWriteBackDatabase(state)) PlainUpsertLoop(state, *database);
}
BENCHMARK(BM_PlainUpsertLoopOnPostgresql)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_BridgeWriteBackOnPostgresql(benchmark::State& state) {
  if (WriteBackDatabase* database = PostgresqlWriteBackDatabase(state)) BridgeWriteBack(state, *database);
}
BENCHMARK(BM_BridgeWriteBackOnPostgresql)->Unit(benchmark::kMillisecond)->Iterations(2);

// Values set one at a time through the proxy against the bridge process (a
// session on the SQLite installation; the batch sends into its
// transaction): `setValue` sets the values of the state's iterations.
template <typename SetValue>
void WriteBackValuesThroughTheProcess(benchmark::State& state, SetValue setValue) {
  SqliteWriteBackDatabase().Select();
  if (!UseBenchBridgeRegistration()) {
    state.SkipWithError("the bridge cannot be registered");
    return;
  }
  {
    // The inner block destroys the client before the class registry it was created under is taken
    // back below.
    enterprise::BridgeClient bridge = enterprise::BridgeClient::Create();
    const auto databases = bridge.ListDatabases();
    bridge.Connect(databases.front().id, kBenchUser, kBenchPassword, false);
    // The callable runs the state's loop itself, so the login before it and the last batch and
    // commit after it stay out of the time per value. UDFVALUE is not emptied here, so a value may
    // meet a row that an earlier benchmark left.
    setValue(bridge);
    bridge.Call(&IVantryJLinkInterface::UpdateActivitiesBatch);
    bridge.Disconnect();
  }
  state.SetItemsProcessed(state.iterations());
  SetProcessClassRegistry(nullptr);
}

void BM_WriteBackValueThroughTheProcess(benchmark::State& state) {
  WriteBackValuesThroughTheProcess(state, [&](enterprise::BridgeClient& bridge) {
    std::int32_t unused = 0;
    int activity = 0;
    for (auto _ : state) {
      ++activity;
      // The id wraps within 1 to 50,000: a count of 49,999 gives 50000 and a count of 50,000 gives
      // 1. The text uses the unwrapped count, so a later pass writes a different value to the same
      // row.
      bridge.Call(&IVantryJLinkInterface::SetActivityUDFValue, std::to_string(1 + activity % kWriteActivities),
                  std::string("900"), ValueText(activity, 0), 0, kWriteBatch, &unused);
    }
  });
}
BENCHMARK(BM_WriteBackValueThroughTheProcess)->Unit(benchmark::kMicrosecond);

// The same, with the values sent a batch at a time without waiting for each
// answer (the answers taken in order, as the update takes them).
void BM_WriteBackValuePipelinedThroughTheProcess(benchmark::State& state) {
  WriteBackValuesThroughTheProcess(state, [&](enterprise::BridgeClient& bridge) {
    // Declared ahead of the pipeline, so the address passed with each value stays valid until the
    // last answer has been taken.
    std::int32_t unused = 0;
    int activity = 0;
    CallPipeline values(bridge.Object(), kWriteBatch);
    for (auto _ : state) {
      ++activity;
      // Makes room before sending: once the pipeline is full, an answer is taken before the next
      // value goes out. The answers left after the loop are taken before the helper makes its own
      // calls on the same bridge.
      if (values.Full()) enterprise::BridgeClient::TakeAnswer(values);
      enterprise::BridgeClient::Send(values, &IVantryJLinkInterface::SetActivityUDFValue,
                                     std::to_string(1 + activity % kWriteActivities), std::string("900"),
                                     ValueText(activity, 0), 0, kWriteBatch, &unused);
    }
    while (values.Waiting()) enterprise::BridgeClient::TakeAnswer(values);
  });
}
// One iteration is one value, so the reported time is the cost per value, directly comparable with
// the benchmark that waits for each answer.
BENCHMARK(BM_WriteBackValuePipelinedThroughTheProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
