// Loading a version-7 plan of 50,000 tasks, 100,000 links and 1,000
// resources, against the native load of the same plan once converted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/document/native_load_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "tests/document/files/v7/v7_plan_writer.h"

namespace quel {
namespace {

constexpr int kV7BenchTasks = 50000;
constexpr int kV7BenchResources = 1000;

// The plan is written to bytes once, on the first call, and kept in a function-local static; both
// benchmarks read that same string, so the cost of building it stays out of their timed loops.
const std::string& LargeV7PlanBytes() {
  static const std::string bytes = [] {
    V7PlanSample p;
    p.tasks.resize(kV7BenchTasks);
    for (int t = 0; t < kV7BenchTasks; ++t) p.tasks[static_cast<std::size_t>(t)].id = "T" + std::to_string(t);
    p.links.reserve(2 * kV7BenchTasks);
    // The loop stops two short of the end so that t + 2 stays a valid task: the last round links
    // 49,997 to 49,998 and 49,999. It adds 99,996 links.
    for (int t = 0; t + 2 < kV7BenchTasks; ++t) {
      p.links.push_back({t, t + 1, 2, 0});
      p.links.push_back({t, t + 2, 0, 1});
    }
    // The neighbour pair 49,998 to 49,999, which the loop leaves out, and one link spanning the
    // whole plan bring the total to 99,998.
    p.links.push_back({kV7BenchTasks - 2, kV7BenchTasks - 1, 3, 0});
    p.links.push_back({0, kV7BenchTasks - 1, 2, 0});
    p.resources.resize(kV7BenchResources);
    for (int r = 0; r < kV7BenchResources; ++r) p.resources[static_cast<std::size_t>(r)].id = "R" + std::to_string(r);
    // Every tenth task gets one assignment, 5,000 in all, and the modulo deals them round the
    // resources five times: tasks 0, 10,000 and 20,000 all go to resource 0.
    for (int t = 0; t < kV7BenchTasks; t += 10) p.assignments.push_back({(t / 10) % kV7BenchResources, t, 1.0f});
    return WriteV7Plan(p);
  }();
  return bytes;
}

void BM_LoadV7Plan50kTasks(benchmark::State& state) {
  const std::string& bytes = LargeV7PlanBytes();
  for (auto _ : state) {
    state.PauseTiming();
    ApplicationContext context;
    auto document = std::make_unique<CBrenmoDoc>(context);
    CArchive archive = CArchive::ForLoading(bytes, "large.pln");
    // Read after the document and archive exist, so load_MB leaves out what creating them
    // allocated.
    const std::size_t before = bench::AllocatedBytes();
    state.ResumeTiming();
    if (!document->LoadPlan(archive)) state.SkipWithError(document->GetLastLoadResult().failure.c_str());
    benchmark::DoNotOptimize(document->GetTaskCount());
    state.PauseTiming();
    state.counters["load_MB"] = static_cast<double>(bench::AllocatedBytes() - before) / 1e6;
    // The document is destroyed while the clock is stopped, which keeps its teardown out of the
    // load time.
    document.reset();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_LoadV7Plan50kTasks)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same plan in the current format.
void BM_LoadV7PlanAsNative(benchmark::State& state) {
  // Converted once, before any timing: the version-7 bytes are loaded into a document, stored
  // again, and the resulting buffer is what gets timed.
  static const std::string native = [] {
    ApplicationContext context;
    CBrenmoDoc document(context);
    CArchive in = CArchive::ForLoading(LargeV7PlanBytes(), "large.pln");
    document.LoadPlan(in);
    CArchive out = CArchive::ForStoring("large.plan");
    document.StorePlan(out);
    return out.TakeBuffer();
  }();
  TimeNativePlanLoads(state, native);
}
BENCHMARK(BM_LoadV7PlanAsNative)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quel
