// The table readers of a Microsoft Project database after the calendars,
// on a day plan: 5,000 tasks against 50,000, each task with values of 20
// custom fields (Duration1-3, Number1-7, Text1-10), 1.5 links per task, and
// five mapped fields (the three duration limits, the duration function and
// the task existence). Tasks sit in groups of ten under a summary, so the
// outline numbers give a tenth of the tasks as summaries. Each iteration
// reads the tasks, every custom field table, the links and the risk inputs
// into a new plan. Time per task should stay flat: the large run about ten
// times the small one, below twelve.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bench/exchange/msp_database_bench_support.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "model/records/plan_records.h"
#include "tests/exchange/msproject/database/msp_db_tables.h"

namespace quel {
namespace {

constexpr long kDuration1 = 188743783;
constexpr long kNumber1 = 188743767;
constexpr long kText1 = 188743731;

// Task uid u (1-based): every tenth task is the summary of the nine after
// it, "g" and "g.k"; the field values come from recursive counters, so the
// statements stay short whatever the size.
std::string PlanDatabaseSql(int tasks) {
  std::ostringstream sql;
  sql << kMspTasksTableSql
      << "CREATE TABLE MSP_CONVERSIONS (CONV_VALUE INTEGER, CONV_STRING TEXT);\n"
         "CREATE TABLE MSP_NUMBER_FIELDS (PROJ_ID INTEGER, NUM_CATEGORY INTEGER, NUM_REF_UID INTEGER,"
         " NUM_FIELD_ID INTEGER, NUM_VALUE REAL);\n"
         "CREATE TABLE MSP_TEXT_FIELDS (PROJ_ID INTEGER, TEXT_CATEGORY INTEGER, TEXT_REF_UID INTEGER,"
         " TEXT_FIELD_ID INTEGER, TEXT_VALUE TEXT);\n"
         "CREATE TABLE MSP_DURATION_FIELDS (PROJ_ID INTEGER, DUR_CATEGORY INTEGER, DUR_REF_UID INTEGER,"
         " DUR_FIELD_ID INTEGER, DUR_VALUE INTEGER, DUR_FMT INTEGER);\n"
         "CREATE TABLE MSP_LINKS (PROJ_ID INTEGER, LINK_PRED_UID INTEGER, LINK_SUCC_UID INTEGER, LINK_TYPE INTEGER,"
         " LINK_LAG INTEGER, LINK_LAG_FMT INTEGER);\n"
         "BEGIN;\n"
         "CREATE TEMP TABLE n(u INTEGER PRIMARY KEY);\n"
         "WITH RECURSIVE c(u) AS (SELECT 1 UNION ALL SELECT u + 1 FROM c WHERE u < "
      << tasks << ") INSERT INTO n SELECT u FROM c;\n"
      << "CREATE TEMP TABLE f(k INTEGER PRIMARY KEY);\n"
         "WITH RECURSIVE c(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM c WHERE k < 9) INSERT INTO f SELECT k FROM c;\n"
         "INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_OUTLINE_NUM, TASK_REM_DUR, TASK_BASE_DUR,"
         " TASK_DUR_FMT, TASK_IS_SUMMARY) SELECT 1, u, u, 'Task ' || u,"
         " CASE WHEN (u - 1) % 10 = 0 THEN CAST((u - 1) / 10 + 1 AS TEXT)"
         " ELSE ((u - 1) / 10 + 1) || '.' || ((u - 1) % 10) END,"
         " 4800 * (1 + u % 5), 4800 * (1 + u % 5), 7, (u - 1) % 10 = 0 FROM n;\n"
         // Duration1-3: the limits of a triangle around the remaining duration.
         "INSERT INTO MSP_DURATION_FIELDS SELECT 1, 0, u, "
      << kDuration1 << " + k, 4800 * (1 + u % 5) + (k - 1) * 2400, 7 FROM n, f WHERE k < 3;\n"
      << "INSERT INTO MSP_NUMBER_FIELDS SELECT 1, 0, u, CASE WHEN k = 0 THEN " << kNumber1 << " ELSE " << kNumber1
      << " + k END, CASE WHEN k = 0 THEN 90 ELSE u * k END FROM n, f WHERE k < 7;\n"
      << "INSERT INTO MSP_TEXT_FIELDS SELECT 1, 0, u, " << kText1
      << " + 3 * k, CASE WHEN k = 0 THEN '' ELSE 'text ' || u END FROM n, f;\n"
         // Three links for every two tasks: within a group from each child to
         // the next, and from seven children of ten to the same child of the
         // next group.
         "INSERT INTO MSP_LINKS SELECT 1, u, u + 1, 1, 0, 7 FROM n WHERE u < "
      << tasks << " AND u % 10 <> 0 AND u % 10 <> 1;\n"
      << "INSERT INTO MSP_LINKS SELECT 1, u, u + 10, 1, 4800, 7 FROM n WHERE u + 10 <= " << tasks
      << " AND u % 10 > 1 AND u % 10 < 9;\n"
      << "INSERT INTO MSP_CONVERSIONS SELECT " << kDuration1 << " + k, 'Duration' || (k + 1) FROM f WHERE k < 3;\n"
      << "INSERT INTO MSP_CONVERSIONS SELECT " << kNumber1 << " + k, 'Number' || (k + 1) FROM f WHERE k < 7;\n"
      << "INSERT INTO MSP_CONVERSIONS SELECT " << kText1 << " + 3 * k, 'Text' || (k + 1) FROM f;\n"
      << "COMMIT;\n";
  return sql.str();
}

std::string MapRow(long field, const std::string& name, const char* kind) {
  return std::to_string(field) + "|" + name + "|" + kind + "|" + name + "|0";
}

void BM_MspDatabasePlanReaders(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const std::filesystem::path& file = MspBenchDatabase("plan", tasks, [tasks] { return PlanDatabaseSql(tasks); });
  if (file.empty()) {
    state.SkipWithError("database not written");
    return;
  }
  std::unique_ptr<RecordConnection> connection = RecordConnection::Open("Data Source=" + file.string());
  MspImportMappings mappings;
  mappings.durDistribution = true;
  mappings.durMin = MapRow(kDuration1, "Duration1", "DUR");
  mappings.durMl = MapRow(kDuration1 + 1, "Duration2", "DUR");
  mappings.durMax = MapRow(kDuration1 + 2, "Duration3", "DUR");
  mappings.durFunc = MapRow(kText1, "Text1", "TEXT");
  mappings.probExist = MapRow(kNumber1, "Number1", "NUM");
  using Reader = int (CImport::*)(RecordConnection&, MspDatabaseState&);
  const Reader readers[] = {&CImport::ReadMSPCalendars,       &CImport::ReadMSPTasks,
                            &CImport::ReadMSPConversions,     &CImport::ReadMSPTextFields,
                            &CImport::ReadMSPNumberFields,    &CImport::ReadMSPDurationFields,
                            &CImport::ReadMSPLinks,           &CImport::ImportMSPRiskData};
  int planTasks = 0;
  int links = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto made = std::make_unique<MspBenchPlan>(1);
    std::unique_ptr<CBrenmoDoc>& plan = made->plan;
    MspDatabaseState& tables = made->tables;
    tables.mappings = mappings;
    CImport run(made->context, *plan);
    state.ResumeTiming();
    bool read = true;
    for (Reader reader : readers) {
      try {
        // The calendars are not in this file: their reader only adds the
        // elapsed calendar after its error.
        read = (run.*reader)(*connection, tables) == 1 && read;
      } catch (const RecordSourceError&) {
        if (reader != &CImport::ReadMSPCalendars) read = false;
      }
    }
    state.PauseTiming();
    if (!read) state.SkipWithError("a reader stopped");
    planTasks = plan->GetTaskCount();
    links = plan->GetRecords().GetLinkCount();
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["tasks"] = planTasks;
  state.counters["link_records"] = links;
  state.counters["per_task"] =
      benchmark::Counter(static_cast<double>(tasks), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_MspDatabasePlanReaders)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quel
