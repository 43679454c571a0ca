// The calendar readers of a Microsoft Project database on a quarter-hour
// plan: 20 calendars with 200 exception rows against 200 calendars with
// 2,000 (half base calendars, half resource calendars on them; every
// calendar with a two-shift work week and its share of three-day working
// exceptions, each of which becomes one exception per day). Each iteration
// reads the base calendars, their data, the resource calendars and theirs
// into a new plan whose resources already exist. Time per exception row
// should stay flat: the large run below about 12 times the small one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bench/exchange/msp_database_bench_support.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// OLE day of Monday 1 January 2024, the plan's start.
constexpr double kBenchStartDay = 45292.0;
constexpr int kExceptionDays = 3;

// Calendar uid c (1-based): the first half are base calendars, resource
// calendar c of the second half has base c - half and resource uid c.
std::string CalendarDatabaseSql(int calendars, int exceptionRows) {
  std::ostringstream sql;
  sql << "CREATE TABLE MSP_CALENDARS (PROJ_ID INTEGER, CAL_UID INTEGER, CAL_BASE_UID INTEGER, RES_UID INTEGER,"
         " CAL_NAME TEXT, CAL_IS_BASE_CAL BIT);\n"
         "CREATE TABLE MSP_CALENDAR_DATA (PROJ_ID INTEGER, CAL_UID INTEGER, CD_DAY_OR_EXCEPTION INTEGER,"
         " CD_WORKING BIT, CD_FROM_DATE DATETIME, CD_TO_DATE DATETIME, CD_FROM_TIME1 DATETIME, CD_TO_TIME1 DATETIME,"
         " CD_FROM_TIME2 DATETIME, CD_TO_TIME2 DATETIME);\nBEGIN;\n";
  const int half = calendars / 2;
  for (int c = 1; c <= calendars; ++c) {
    if (c <= half)
      sql << "INSERT INTO MSP_CALENDARS VALUES (1, " << c << ", -1, -1, 'Calendar " << c << "', -1);\n";
    else
      sql << "INSERT INTO MSP_CALENDARS VALUES (1, " << c << ", " << c - half << ", " << c << ", NULL, 0);\n";
    for (int day = 1; day <= 7; ++day) {
      if (day == 1 || day == 7)
        sql << "INSERT INTO MSP_CALENDAR_DATA VALUES (1, " << c << ", " << day << ", 0, NULL, NULL, NULL, NULL, NULL, NULL);\n";
      else
        sql << "INSERT INTO MSP_CALENDAR_DATA VALUES (1, " << c << ", " << day
            << ", -1, NULL, NULL, 0.3333333333, 0.5, 0.5416666667, 0.7083333333);\n";
    }
  }
  for (int row = 0; row < exceptionRows; ++row) {
    const int c = row % calendars + 1;
    const double from = kBenchStartDay + 7.0 * (row / calendars) + 10.0;
    sql << "INSERT INTO MSP_CALENDAR_DATA VALUES (1, " << c << ", 0, -1, " << from << ", "
        << from + (kExceptionDays - 1) << ", 0.3333333333, 0.5, NULL, NULL);\n";
  }
  sql << "COMMIT;\n";
  return sql.str();
}

void BM_MspDatabaseCalendarReaders(benchmark::State& state) {
  const int calendars = static_cast<int>(state.range(0));
  const int exceptionRows = static_cast<int>(state.range(1));
  const std::filesystem::path& file = MspBenchDatabase(
      "calendars", calendars, [=] { return CalendarDatabaseSql(calendars, exceptionRows); });
  if (file.empty()) {
    state.SkipWithError("database not written");
    return;
  }
  std::unique_ptr<RecordConnection> connection = RecordConnection::Open("Data Source=" + file.string());
  long exceptions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto made = std::make_unique<MspBenchPlan>(96);
    std::unique_ptr<CBrenmoDoc>& plan = made->plan;
    MspDatabaseState& readers = made->tables;
    for (int c = calendars / 2 + 1; c <= calendars; ++c) {
      plan->AddResource("R" + std::to_string(c), "Resource " + std::to_string(c), 0, 0.0, -1, false, true, false);
      readers.resourceIndex[c] = plan->GetRecords().GetResourceCount() - 1;
    }
    CImport run(made->context, *plan);
    state.ResumeTiming();
    const bool read = run.ReadMSPCalendars(*connection, readers) == 1 &&
                      run.ReadMSPCalendarData(*connection, readers) == 1 &&
                      run.ReadMSPResourceCalendars(*connection, readers) == 1 &&
                      run.ReadMSPResourceCalendarData(*connection, readers) == 1;
    state.PauseTiming();
    if (!read) state.SkipWithError("a reader stopped");
    exceptions = 0;
    for (int c = 0; c < plan->GetCalendars().GetCalendarCount(); ++c)
      exceptions += static_cast<long>(plan->GetCalendars().GetCalendar(c)->Exceptions.size());
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["calendars"] = calendars;
  state.counters["exception_rows"] = exceptionRows;
  state.counters["plan_exceptions"] = static_cast<double>(exceptions);
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(exceptionRows),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_MspDatabaseCalendarReaders)->Args({20, 200})->Args({200, 2000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
