// The Safran reader on generated exports of 5,000 and 50,000 activities
// with two links each, read from a file into a new plan. Link ends are
// found by their import number through one map, so time per activity
// should stay flat: the 50k/5k ratio below about 12.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/safran/safran_import.h"

namespace quel {
namespace {

// Activity t lasts 1-9 days from March 2008; its links come from t-1 (FS)
// and t-2 (SS with a day's lag): about two links an activity.
std::string GenerateSafranExport(int activities) {
  std::ostringstream out;
  out << "Generated\r\n0\r\n1.5\r\nNV\tBIG\tLarge plan\t\t03.03.2008 08:00\r\nWP\t1\t8\tStandard\r\nRE1\t6\r\nRE1\t7\r\n";
  for (int t = 1; t <= activities; ++t) {
    out << "AC" << t << '\t' << 1 + t % 9 << "\t\t1";
    for (int f = 5; f <= 11; ++f) out << '\t';
    out << "\t03/03/2008\t\t\t";
    for (int f = 15; f <= 20; ++f) out << '\t';
    out << "\tA" << t << "\t\"Activity " << t << "\"\t\t\t\t\t0\r\n";
  }
  for (int t = 2; t <= activities; ++t) {
    out << "CO" << t - 1 << '\t' << t << "\t3\t0\r\n";
    if (t > 2) out << "CO" << t - 2 << '\t' << t << "\t1\t1\r\n";
  }
  return out.str();
}

const std::filesystem::path& SafranExportFile(int activities) {
  static const auto write = [](int count) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quel-safran-bench-" + std::to_string(count) + ".spp");
    std::ofstream(path, std::ios::binary) << GenerateSafranExport(count);
    return path;
  };
  static const std::filesystem::path small = write(5000);
  static const std::filesystem::path large = write(50000);
  return activities == 5000 ? small : large;
}

void BM_SafranImport(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  const std::filesystem::path& file = SafranExportFile(activities);
  TimeImportsIntoNewPlans(state, [&file](ApplicationContext& context, CBrenmoDoc& plan) {
    CImport run(context, plan);
    return ImportSafran(run, file);
  });
  state.counters["activities"] = activities;
}

BENCHMARK(BM_SafranImport)->Arg(5000)->Arg(50000)->MinTime(3.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
