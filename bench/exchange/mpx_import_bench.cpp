// The MPX reader on generated files of 5,000 and 50,000 tasks (two links
// per task, 2,000 resources, two assignments per task), read into a new
// plan from the bytes; and the native read of the 50,000-task plan the
// import built. Time per task should stay flat (the 50k/5k ratio well
// below 15) and the import within about three times the native read.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "bench/document/native_load_bench_support.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/plan_file_open.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/framework/import.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "platform/archive.h"

namespace quel {
namespace {

constexpr int kResources = 2000;
constexpr int kBlock = 50;

std::string GenerateMpx(int tasks) {
  std::ostringstream out;
  out << "MPX,Generator,4.0,ANSI\r\n10,$,0,2,\",\",.\r\n11,2,1,0,8,40\r\n12,1,1,480,/,:,am,pm,1\r\n";
  out << "20,Standard,0,1,1,1,1,1,0\r\n26,25/12/09,26/12/09,0\r\n30,Large plan,,,Standard,02/03/09\r\n";
  out << "41,40,1,48,41,42\r\n";
  for (int r = 1; r <= kResources; ++r) out << "50," << r << ",Resource " << r << ",Standard,2,$" << 10 + r % 50 << ".00/h\r\n";
  out << "61,90,1,40,3,70,46,47,48\r\n";
  for (int t = 1; t <= tasks; ++t) {
    const bool summary = (t - 1) % kBlock == 0;
    out << "70," << t << ",Task " << t << "," << (summary ? 0 : 1 + t % 9) << "d," << (summary ? 1 : 2) << ",";
    if (!summary && (t - 1) % kBlock > 2) out << "\"" << t - 1 << "," << t - 2 << "SS+1d\"";
    if (!summary) out << "," << 1 + t % 9 << "d," << 2 + t % 9 << "d," << 4 + t % 9 << "d";
    out << "\r\n";
    if (summary) continue;
    out << "75," << 1 + t % kResources << ",1\r\n75," << 1 + (t * 7) % kResources << ",0.5\r\n";
  }
  return out.str();
}

const std::string& MpxBytes(int tasks) {
  static std::string small = GenerateMpx(5000);
  static std::string large = GenerateMpx(50000);
  return tasks == 5000 ? small : large;
}

int ReadInto(CBrenmoDoc& plan, ApplicationContext& context, const std::string& bytes) {
  CImport run(context, plan);
  CMPXImport mpx(run, "large.mpx");
  mpx.SetText(bytes);
  return ReadMpxFile(mpx);
}

void BM_MpxImport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const std::string& bytes = MpxBytes(tasks);
  TimeImportsIntoNewPlans(state, [&bytes](ApplicationContext& context, CBrenmoDoc& plan) {
    return ReadInto(plan, context, bytes);
  });
  state.counters["tasks"] = tasks;
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
// Several imports of each size: the first import of a size pays for memory
// the process has never touched (page faults of the fresh task chunks), so
// one 50,000-task import against many 5,000-task ones would compare a cold
// run with warm ones.
BENCHMARK(BM_MpxImport)->Arg(5000)->Arg(50000)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The same 50,000-task plan stored natively, made once.
const std::string& NativeBytes() {
  static const std::string bytes = [] {
    TemporaryRuntimeFolder runtime;
    ApplicationContext context;
    CBrenmoDoc plan(context);
    plan.OnNewDocument();
    ReadInto(plan, context, MpxBytes(50000));
    PlanFileParts parts = BindPlanFileParts(plan);
    CArchive archive = CArchive::ForStoring("large.plan");
    StorePlan(archive, parts);
    return archive.GetBuffer();
  }();
  return bytes;
}

void BM_NativeReadOfTheImportedPlan(benchmark::State& state) {
  const std::string& bytes = NativeBytes();
  TimeNativePlanLoads(state, bytes);
}
BENCHMARK(BM_NativeReadOfTheImportedPlan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
