// Reading every table of a large XER file record by record through the
// table access: one project with 5,000 WBS nodes, 50 calendars, 2,000
// resources, and per activity 1.5 links, 2 assignments, 4 user-field values
// and 3 activity codes; run at 10,000 and 50,000 activities (about 100 MB)
// to show the cost stays linear. Reports MB/s and the bytes allocated by
// one pass (the file is read through one reused buffer, so they do not grow
// with it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "bench/allocation_counter.h"
#include "exchange/xer/xer_table_access.h"

namespace quel {
namespace {

// Puts a tab before every name, so the result can follow a field list directly: prefix "extra_"
// and count 2 give "\textra_0\textra_1".
std::string Columns(const std::string& prefix, int count) {
  std::string line;
  for (int c = 0; c < count; ++c) line += "\t" + prefix + std::to_string(c);
  return line;
}

// Both fields and the string from values(r) must start with a tab and hold the same number of
// columns, because the extra columns are appended straight after them. values receives the row
// number from 0.
void WriteTable(std::ofstream& out, const char* name, const std::string& fields, int rows, int extraColumns,
                const auto& values) {
  out << "%T\t" << name << "\r\n%F" << fields << Columns("extra_", extraColumns) << "\t\r\n";
  std::string extras;
  for (int c = 0; c < extraColumns; ++c) extras += "\tvalue " + std::to_string(c);
  for (int r = 0; r < rows; ++r) out << "%R" << values(r) << extras << "\t\r\n";
}

// The generated files, removed when the program ends.
struct GeneratedFiles {
  std::map<int, std::filesystem::path> paths;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~GeneratedFiles() {
    std::error_code error;
    for (const auto& [count, path] : paths) std::filesystem::remove(path, error);
  }
};

// The generated file for an activity count, written once per run.
const std::filesystem::path& GeneratedFile(int activities) {
  static GeneratedFiles files;
  // The first request inserts an empty path, which marks the file as not yet written. Map entries
  // stay in place when others are added, so the returned reference holds until the program ends.
  auto& path = files.paths[activities];
  if (!path.empty()) return path;
  path = std::filesystem::temp_directory_path() /
         ("quel-xer-bench-" + std::to_string(::getpid()) + "-" + std::to_string(activities) + ".xer");
  std::ofstream out(path, std::ios::binary);
  // Turns a row number from 0 into an id from 1 with its leading tab, so id(0) is "\t1";
  // references built from row numbers thus match the ids of the table they point to.
  const auto id = [](int r) { return "\t" + std::to_string(r + 1); };
  out << "ERMHDR\t6.0.0\t2009-03-01\tProject\tBench\tBench\tdbBench\tProject Management\tUSD\r\n";
  WriteTable(out, "PROJECT", "\tproj_id\tproj_short_name\texport_flag", 1, 60,
             [](int) { return std::string("\t1\tBENCH\tY"); });
  WriteTable(out, "CALENDAR", "\tclndr_id\tclndr_name\tclndr_data", 50, 6, [&](int r) {
    return id(r) + "\tCalendar " + std::to_string(r) + "\t(0||CalendarData()((0||DaysOfWeek()()))";
  });
  WriteTable(out, "PROJWBS", "\twbs_id\tparent_wbs_id\twbs_name", 5000, 20,
             [&](int r) { return id(r) + id(r / 10) + "\tNode " + std::to_string(r); });
  // The name is quoted with inner quotes doubled: row 7 writes "Resource ""7""".
  WriteTable(out, "RSRC", "\trsrc_id\trsrc_short_name\trsrc_name", 2000, 30,
             [&](int r) { return id(r) + "\tR" + std::to_string(r) + "\t\"Resource \"\"" + std::to_string(r) + "\"\"\""; });
  WriteTable(out, "TASK", "\ttask_id\ttask_code\ttask_name\tact_start_date", activities, 55, [&](int r) {
    return id(r) + "\tA" + std::to_string(r) + "\tActivity " + std::to_string(r) + "\t2009-03-02 08:00";
  });
  // The modulo keeps both ids within the written tasks. With 10,000 activities, row 9,999 links
  // task 10000 to predecessor 1, and row 10,000 starts over with task 1.
  WriteTable(out, "TASKPRED", "\ttask_pred_id\ttask_id\tpred_task_id\tlag_hr_cnt", activities * 3 / 2, 4,
             [&](int r) { return id(r) + id(r % activities) + id((r + 1) % activities) + "\t0"; });
  WriteTable(out, "TASKRSRC", "\ttaskrsrc_id\ttask_id\trsrc_id\tremain_qty", activities * 2, 43,
             [&](int r) { return id(r) + id(r / 2) + id(r % 2000) + "\t8.0"; });
  // Four rows in a row share one owner: row 5 gets type 2 and owner 2.
  WriteTable(out, "UDFVALUE", "\tudf_type_id\tfk_id\tudf_text", activities * 4, 4,
             [&](int r) { return id(r % 4) + id(r / 4) + "\ttext " + std::to_string(r); });
  WriteTable(out, "TASKACTV", "\ttask_id\tactv_code_type_id\tactv_code_id", activities * 3, 2,
             [&](int r) { return id(r / 3) + id(r % 3) + id(r % 30); });
  out << "%E\r\n";
  return path;
}

void BM_XerReadEveryTable(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  // Generated before the loop, so writing the file is not timed.
  const std::filesystem::path& file = GeneratedFile(activities);
  const auto bytes = static_cast<double>(std::filesystem::file_size(file));
  std::size_t allocated = 0;
  std::int64_t records = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocatedBytes();
    XerTableAccess access(file);
    access.SetCodePage(1252);
    access.ReadXERHeader();
    std::size_t seen = 0;
    // Numbers whose table is not found are skipped; the generated file holds nine tables.
    for (int table = 1; table <= 18; ++table) {
      if (!access.SeekXERTable(table)) continue;
      access.ReadXERFieldNames();
      // Bound as a reference, so the field names must not change while this table's records are
      // read.
      const std::string& first = access.GetFieldNames().front();
      while (access.ReadXERRecord()) {
        // "task_id" is asked for in every table, so the timing includes lookups where the column
        // does not exist, as in CALENDAR.
        seen += access.GetXERValue(first).size() + access.GetRawXERValue("task_id").size();
        ++records;
      }
    }
    // Keeps the compiler from dropping the reads as unused.
    benchmark::DoNotOptimize(seen);
    // Overwritten on each pass, so the counter reports the last one, including the construction of
    // the access object.
    allocated = bench::AllocatedBytes() - before;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["allocated_MB_per_pass"] = static_cast<double>(allocated) / 1e6;
  // records adds up over all passes, hence the division. For 10,000 activities the file holds
  // 122,051 rows.
  state.counters["records_per_pass"] = static_cast<double>(records) / static_cast<double>(state.iterations());
}
// The first four tables keep their 7,051 rows at both sizes, so five times the activities gives
// about 4.8 times the rows.
BENCHMARK(BM_XerReadEveryTable)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
