// Importing a generated XER file into a new plan through the import run:
// one project, 20 calendars, a WBS of one node per ten activities (a tree
// eight wide), activities with 1.5 links each (every link from an earlier
// activity, so the network has no loop), in day planning (the choices a
// run without a user takes), organised by WBS or not.
// Reports the wall time of each table reader and of the whole import
// (choices, readers, the driver's finishing and the time analysis) at
// 10,000 and 50,000 activities; the time per activity should stay flat.
// Every reader's phase is named by its place in the driver's order.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "bench/import_bench_support.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_table_readers.h"
#include "platform/profile.h"

namespace quel {
namespace {

constexpr int kCalendars = 20;
constexpr int kActivitiesPerWbsNode = 10;
constexpr int kWbsWidth = 8;

std::filesystem::path WriteXerFile(int activities) {
  const int wbsNodes = activities / kActivitiesPerWbsNode + 1;
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("quel-xer-import-bench-" + std::to_string(::getpid()) + ".xer");
  std::ofstream out(path, std::ios::binary);
  out << "ERMHDR\t6.0.0\t2009-03-01\tProject\tBench\tBench\tdbBench\tProject Management\tUSD\r\n";
  out << "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\tlast_recalc_date\tclndr_id\r\n"
         "%R\t1\tBENCH\tY\t2009-03-02 08:00\t2009-03-02 08:00\t1\r\n";
  out << "%T\tCALENDAR\r\n%F\tclndr_id\tproj_id\tclndr_name\tday_hr_cnt\tweek_hr_cnt\tclndr_data\r\n";
  const std::string week =
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
      "(0||3()((0||0(s|08:00|f|16:00)())))(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
      "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))(0||Exceptions()((0||0(d|39814)())(0||1(d|39904)())))))";
  for (int c = 1; c <= kCalendars; ++c) out << "%R\t" << c << "\t\tCalendar " << c << "\t8\t40\t" << week << "\r\n";
  out << "%T\tPROJWBS\r\n%F\twbs_id\tproj_id\tparent_wbs_id\tproj_node_flag\tseq_num\twbs_short_name\twbs_name\r\n";
  out << "%R\t1\t1\t0\tY\t0\tBENCH\tBench project\r\n";
  for (int n = 2; n <= wbsNodes; ++n)
    out << "%R\t" << n << "\t1\t" << (n - 2) / kWbsWidth + 1 << "\tN\t" << n << "\tW" << n << "\tNode " << n << "\r\n";
  out << "%T\tSCHEDOPTIONS\r\n%F\tproj_id\tsched_retained_logic\tsched_calendar_on_relationship_lag"
         "\tsched_lag_early_start_flag\r\n%R\t1\tY\trcal_Successor\tN\r\n";
  out << "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
         "\ttarget_drtn_hr_cnt\tact_start_date\tcstr_type\tcstr_date\tearly_start_date\tearly_end_date\r\n";
  for (int a = 0; a < activities; ++a) {
    out << "%R\t" << a + 1 << "\t1\t" << a % wbsNodes + 1 << "\t" << a % kCalendars + 1 << "\t"
        << (a % 25 == 0 ? "TT_Mile" : "TT_Task")
        << "\tA" << a << "\tActivity " << a << "\t" << 8 * (a % 5 + 1) << "\t40\t"
        << (a % 10 == 0 ? "2009-03-02 08:00" : "") << "\t" << (a % 50 == 7 ? "CS_MSOA\t2009-04-01 08:00" : "\t")
        << "\t2009-03-02 08:00\t2009-03-06 17:00\r\n";
  }
  out << "%T\tTASKPRED\r\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\r\n";
  for (int l = 0; l < activities * 3 / 2; ++l) {
    // A chain, then a second, earlier predecessor for every other activity.
    const int successor = l < activities - 1 ? l + 2 : l - activities + 4;
    int predecessor = successor - 1;
    if (l >= activities - 1) predecessor = (successor * 7919) % (successor - 2) + 1;
    out << "%R\t" << l + 1 << "\t" << successor << "\t" << predecessor << "\t1\t1\t" << (l % 3 == 0 ? "PR_SS" : "PR_FS")
        << "\t" << (l % 4) * 8 << "\r\n";
  }
  out << "%E\r\n";
  return path;
}

void BM_XerImport(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  const bool byWbs = state.range(1) != 0;
  TemporaryRuntimeFolder runtime;
  const std::filesystem::path file = WriteXerFile(activities);
  ApplicationContext context;
  const auto profile = std::make_shared<Profile>(file.parent_path() / (file.stem().string() + ".ini"));
  profile->WriteProfileInt(kXerSection, kXerImportWbsKey, byWbs ? 1 : 0);
  context.SetProfile(profile);
  BenchImportHost host(context);
  std::map<std::string, double> phaseSeconds;
  const std::vector<std::string> phaseNames{"projects_s", "calendars_s", "wbs_s",
                                            "options_s",  "activities_s", "links_s"};
  XerReaderOptions options;
  const auto readers = XerTableReaders();
  for (std::size_t r = 0; r < readers.size(); ++r) {
    options.tableReaders.push_back([&, r](XerImport& xer) {
      const auto start = std::chrono::steady_clock::now();
      readers[r](xer);
      const std::string name = r < phaseNames.size() ? phaseNames[r] : "reader" + std::to_string(r) + "_s";
      phaseSeconds[name] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  }
  ImportReaders table;
  RegisterXerReader(table, options);
  for (auto _ : state) {
    CImport run(context, host, table);
    benchmark::DoNotOptimize(run.Import(file, false));
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
  std::filesystem::remove(profile->File());
  for (const auto& [name, seconds] : phaseSeconds)
    state.counters[name] = seconds / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["us_per_activity"] = benchmark::Counter(
      static_cast<double>(activities) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Organised by WBS the links go in one at a time beside the summary tree
// (each moving the link table), so those runs stay small for now.
BENCHMARK(BM_XerImport)
    ->ArgNames({"activities", "wbs"})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace quel
