// Automation round trips and walks over a collection: in process (typed and
// by dispatch id) and through the C++ proxy against the headless server and
// the real program, each a second process on a real socket. Counters give p50/p99 of single round
// trips and the ratio of the proxy's batched read to the in-process reads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/headless/headless_server_objects.h"
#include "core/application_context.h"
#include "platform/automation/ipc/automation_client.h"
#include "quellarion8_proxies.h"

namespace quel {
namespace {

constexpr int kBenchElements = 50000;
const std::vector<std::string> kBenchFields = {"ID",   "Description",     "WBS",  "Duration", "Priority",
                                               "TotalFloat", "PercentComplete", "Cost", "Critical", "Start"};

using BenchClock = std::chrono::steady_clock;

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// A server in a child process, shared by the benchmarks: the headless server
// on a socket of its own, or the real program started for automation
// (offscreen, with its XDG folders in a temporary folder).
class BenchServer {
 public:
  static BenchServer& Headless() {
    static BenchServer server(false);
    return server;
  }
  static BenchServer& Program() {
    static BenchServer server(true);
    return server;
  }
  std::shared_ptr<AutomationConnection> Connection() const { return connection_; }
  ~BenchServer() {
    keeper_ = nullptr;
    connection_.reset();
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

 private:
  explicit BenchServer(bool program) {
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_automation_bench_" + std::to_string(::getpid()) + (program ? "_program" : ""));
    const std::filesystem::path runtime = folder_ / "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::filesystem::path socket =
        program ? runtime / "quellarion" / "QUELLARION8.7.0012.socket" : folder_ / "bench.socket";
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error).parent_path() /
                                             (program ? "VarendelRiskAnalysis" : "AutomationHeadlessServer");
    if (!std::filesystem::exists(executable)) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
      ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      if (program)
        ::execl(executable.c_str(), executable.c_str(), "-Automation", static_cast<char*>(nullptr));
      else
        ::execl(executable.c_str(), executable.c_str(), "--socket", socket.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The program takes a few seconds to start.
    for (int tries = 0; tries < 1500 && !connection_; ++tries) {
      connection_ = AutomationConnection::Connect(socket);
      if (!connection_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A program started for automation ends after its last client lets go,
    // which a benchmark's object does between its runs.
    if (connection_ && Failed(connection_->CreateObject("Quellarion8.Application", keeper_))) connection_.reset();
  }
  Ref<Dispatch> keeper_;
  std::filesystem::path folder_;
  pid_t child_ = -1;
  std::shared_ptr<AutomationConnection> connection_;
};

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
    benchmark::DoNotOptimize(version);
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
    CallArguments none;
    InvokeResult result = app->Invoke(12, InvokeKind::PropertyGet, none);
    benchmark::DoNotOptimize(result.value);
    micros.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_VersionMajorInProcessByDispId);

void VersionMajorThroughProxy(benchmark::State& state, BenchServer& server) {
  auto connection = server.Connection();
  Ref<Dispatch> app;
  if (!connection || Failed(connection->CreateObject("Quellarion8.Application", app))) {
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
  BenchItems items(kBenchElements);
  std::vector<DispId> ids;
  const auto start = BenchClock::now();
  std::size_t cells = 0;
  for (long i = 0; i < items.GetCount(); ++i) {
    Dispatch& element = *items.GetAt(static_cast<std::size_t>(i));
    if (ids.empty()) {
      for (const std::string& field : kBenchFields) ids.push_back(element.Interface().FindName(field));
    }
    for (DispId id : ids) {
      CallArguments none;
      InvokeResult value = element.Invoke(id, InvokeKind::PropertyGet, none);
      cells += Succeeded(value.hr) ? 1u : 0u;
    }
  }
  benchmark::DoNotOptimize(cells);
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

void BM_TenFieldsInProcess(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(InProcessWalkSeconds());
  state.counters["elements"] = kBenchElements;
}
BENCHMARK(BM_TenFieldsInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
  double inProcess = InProcessWalkSeconds();
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    std::vector<std::vector<Variant>> rows;
    connection->ReadProperties(static_cast<RemoteObject&>(*items).Handle(), kBenchFields, rows);
    benchmark::DoNotOptimize(rows);
    const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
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
    connection->EnumNext(static_cast<RemoteObject&>(*walker).Handle(), kSampled, elements);
    std::vector<DispId> ids;
    for (const Variant& element : elements) {
      Dispatch& item = *element.ObjectValue();
      if (ids.empty()) {
        for (const std::string& field : kBenchFields) ids.push_back(item.Interface().FindName(field));
      }
      for (DispId id : ids) {
        CallArguments args;
        benchmark::DoNotOptimize(item.Invoke(id, InvokeKind::PropertyGet, args).value);
      }
    }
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

BENCHMARK_MAIN();
