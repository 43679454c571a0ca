// Automation round trips and walks over a collection: in process (typed and
// by dispatch id) and through the C++ proxy against the headless server and
// the real program, each a second process on a real socket. Counters give p50/p99 of single round
// trips and the ratio of the proxy's batched read to the in-process reads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/headless/headless_server_objects.h"
#include "bench/automation/bench_server.h"
#include "core/application_context.h"
#include "platform/automation/ipc/automation_client.h"
#include "quellarion8_proxies.h"

namespace quel {
namespace {

// With ten fields an element, one full walk makes 500,000 reads.
constexpr int kBenchElements = 50000;
const std::vector<std::string> kBenchFields = {"ID",   "Description",     "WBS",  "Duration", "Priority",
                                               "TotalFloat", "PercentComplete", "Cost", "Critical", "Start"};

using BenchClock = std::chrono::steady_clock;

// Sorts the caller's samples in place and picks by index: of 200 samples, p50 is element 100 and
// p99 element 198. A single sample serves as both.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// The host takes a reference to the context, so the context must stay declared first: it is then
// built before the host and destroyed after it.
struct InProcessBench {
  ApplicationContext context;
  HeadlessHost host{context};
};

void BM_VersionMajorInProcessTyped(benchmark::State& state) {
  InProcessBench bench;
  Ref<CCOMApplication> app = CCOMApplication::Create(bench.host);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    std::int32_t version = 0;
    app->get_VersionMajor(&version);
    // Keeps the compiler from discarding a result that nothing else reads.
    benchmark::DoNotOptimize(version);
    // The clock is read before push_back runs, so growth of the vector is left out of the
    // percentiles, though it still counts in the framework's own time per iteration.
    micros.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_VersionMajorInProcessTyped);

void BM_VersionMajorInProcessByDispId(benchmark::State& state) {
  InProcessBench bench;
  Ref<CCOMApplication> app = CCOMApplication::Create(bench.host);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    // Built after the clock starts, so the cost of an argument list is part of the sample.
    CallArguments none;
    InvokeResult result = app->Invoke(12, InvokeKind::PropertyGet, none);
    benchmark::DoNotOptimize(result.value);
    micros.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_VersionMajorInProcessByDispId);

// Shared body for both servers. Connecting and creating the Application happen before the loop, so
// start-up time is not in the samples.
void VersionMajorThroughProxy(benchmark::State& state, BenchServer& server) {
  auto connection = server.Connection();
  Ref<Dispatch> app;
  if (!connection || Failed(connection->CreateObject("Quellarion8.Application", app))) {
    // A connection that exists means that CreateObject failed; otherwise there was no server to
    // ask.
    state.SkipWithError(connection ? "the server refused the Application" : "the server did not start");
    return;
  }
  ApplicationProxy proxy(app);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    std::int32_t version = 0;
    proxy.get_VersionMajor(&version);
    benchmark::DoNotOptimize(version);
    micros.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}

// The server is fetched when the benchmark runs, not when it is registered, so a filter that
// leaves out its benchmarks also avoids starting the process.
void BM_VersionMajorThroughProxy(benchmark::State& state) { VersionMajorThroughProxy(state, BenchServer::Headless()); }
BENCHMARK(BM_VersionMajorThroughProxy);

// The same against the program itself, whose calls run on its event loop.
void BM_VersionMajorThroughProxyRealProgram(benchmark::State& state) {
  VersionMajorThroughProxy(state, BenchServer::Program());
}
BENCHMARK(BM_VersionMajorThroughProxyRealProgram);

// Ten fields of every element, the way each client reads them.
double InProcessWalkSeconds() {
  InProcessBench bench;
  // Filled before the clock starts; only the walk is timed.
  BenchItems items(kBenchElements);
  std::vector<DispId> ids;
  const auto start = BenchClock::now();
  std::size_t cells = 0;
  for (long i = 0; i < items.GetCount(); ++i) {
    Dispatch& element = *items.GetAt(static_cast<std::size_t>(i));
    // The names are resolved on the first element alone and the ids reused for the rest, which
    // takes 10 lookups instead of 500,000. This relies on the elements sharing one set of ids.
    if (ids.empty()) {
      for (const std::string& field : kBenchFields) ids.push_back(element.Interface().FindName(field));
    }
    for (DispId id : ids) {
      CallArguments none;
      InvokeResult value = element.Invoke(id, InvokeKind::PropertyGet, none);
      // Counting the successful reads gives the loop a result that depends on each of them.
      cells += Succeeded(value.hr) ? 1u : 0u;
    }
  }
  benchmark::DoNotOptimize(cells);
  // The time is taken before the collection is destroyed, so its teardown is not counted.
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

void BM_TenFieldsInProcess(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(InProcessWalkSeconds());
  state.counters["elements"] = kBenchElements;
}
// Manual time makes the framework report what SetIterationTime is given, which leaves out building
// the collection. The fixed count stops it from choosing the number of walks itself.
BENCHMARK(BM_TenFieldsInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Passes the same element count as the in-process walk uses, so that the ratios compare like with
// like. Returns null when the control object cannot be created; the callers then skip their
// benchmark.
Ref<Dispatch> RemoteBenchItems(AutomationConnection& connection) {
  Ref<Dispatch> control;
  if (Failed(connection.CreateObject("Quellarion8.HeadlessControl", control))) return nullptr;
  CallArguments count;
  count.positional.push_back(Variant::I4(kBenchElements));
  return control->Invoke(5, InvokeKind::Method, count).value.ObjectRef();
}

void BM_TenFieldsThroughProxyBatched(benchmark::State& state) {
  auto connection = BenchServer::Headless().Connection();
  Ref<Dispatch> items = connection ? RemoteBenchItems(*connection) : nullptr;
  if (!items) {
    state.SkipWithError("no headless server");
    return;
  }
  // The reference is measured once, before the loop, and so stays outside the reported time.
  double inProcess = InProcessWalkSeconds();
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    std::vector<std::vector<Variant>> rows;
    // One request names all ten fields for the whole collection. The cast is unchecked and relies
    // on the items having come through this connection. The rows are declared after the clock
    // starts, so filling them is timed, but freeing them is not.
    connection->ReadProperties(static_cast<RemoteObject&>(*items).Handle(), kBenchFields, rows);
    benchmark::DoNotOptimize(rows);
    const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
  // Mean time over the in-process time: 6 s in 3 runs against 0.5 s gives 4.
  state.counters["ratio_to_in_process"] = total / runs / inProcess;
}
BENCHMARK(BM_TenFieldsThroughProxyBatched)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TenFieldsThroughProxyPerCall(benchmark::State& state) {
  auto connection = BenchServer::Headless().Connection();
  Ref<Dispatch> items = connection ? RemoteBenchItems(*connection) : nullptr;
  if (!items) {
    state.SkipWithError("no headless server");
    return;
  }
  // Per call over 2,000 elements, scaled to the whole collection.
  constexpr int kSampled = 2000;
  double inProcess = InProcessWalkSeconds();
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    std::vector<Variant> elements;
    CallArguments none;
    const Ref<Dispatch> walker = items->Invoke(DISPID_NEWENUM, InvokeKind::PropertyGet, none).value.ObjectRef();
    // Fetches the sampled elements together, so the calls made one by one below are the property
    // reads.
    connection->EnumNext(static_cast<RemoteObject&>(*walker).Handle(), kSampled, elements);
    std::vector<DispId> ids;
    for (const Variant& element : elements) {
      Dispatch& item = *element.ObjectValue();
      if (ids.empty()) {
        for (const std::string& field : kBenchFields) ids.push_back(item.Interface().FindName(field));
      }
      for (DispId id : ids) {
        CallArguments args;
        // Runs 20,000 times in an iteration: 2,000 elements with ten fields each.
        benchmark::DoNotOptimize(item.Invoke(id, InvokeKind::PropertyGet, args).value);
      }
    }
    // Scales by 50,000 / 2,000, so 0.4 s measured is reported as 10 s. The seconds are a double
    // and are multiplied first, so no integer division takes place. The single enumerator fetch
    // and the name lookups are scaled up as well.
    const double seconds =
        std::chrono::duration<double>(BenchClock::now() - start).count() * kBenchElements / kSampled;
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
  state.counters["ratio_to_in_process"] = total / runs / inProcess;
}
BENCHMARK(BM_TenFieldsThroughProxyPerCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quel

// The servers are function-local statics, so their child processes are shared by the benchmarks
// and killed by the destructors at normal program exit.
BENCHMARK_MAIN();
