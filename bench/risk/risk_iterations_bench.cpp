// Risk iterations side by side: a run of generated plans of 5,000 and
// 50,000 tasks (bench/risk/generated_risk_plan.h) with 1, 2, 4 and every hardware
// thread. The sampler draws on a thread of its own and the ordered consumer
// is the calling thread; each worker schedules its iterations (samples
// applied, then the risk time analysis) on a copy of the plan of its own and
// hands back the task finishes, which the consumer sums in iteration order.
//
// Counters: iterations per second, the speed-up over one thread of the same
// plan (measured in the same program run; 0 before one was), a checksum of
// every finish of every iteration, which must not depend on the thread
// count, the share of its time each role spent waiting on the others
// (sampler, consumer, the workers' mean) and the machine's load average.
// Every run takes 1,000 iterations, so that the copies a run on several
// threads makes are paid for as they are in a real analysis.
//
// BM_PlanRiskRun is the plan document's whole run (results file, task
// statistics, cash flow values) on a saved plan of chained tasks, each with
// a duration risk and a fixed cost (cost_loaded:0), or with a crew whose
// cost follows the sampled duration on every task (cost_loaded:1) or on
// one in ten (cost_loaded:10), whose costs every iteration rolls up again, with the thread count QUEL_RISK_THREADS gives it, of 200
// and of 1,000 iterations, sampled by Monte Carlo (monte_carlo:1, whose
// draws the workers make themselves) or by Latin hypercube (monte_carlo:0,
// one seeded sequence drawn ahead on a thread of its own). Besides the rate it reports the process' CPU
// seconds and the machine's load average, since a shared machine lowers the
// speed-up; the run's fixed cost (what the two lengths of run say a run of
// no iterations costs), the fixed cost on one thread and the ratio of the
// two; the same from each run alone (its time less its iterations at the
// pace of their middle half); where the fixed cost lies (the time before the first iteration is
// taken, and the calling thread's CPU until then, until the first one
// scheduled on a worker's copy, after the last one); on several threads each role's busy share and its CPU per
// iteration on the copies (sampler, consumer, the workers together, the
// writer of the results-file records), which show the serial stage that
// bounds the run; the run's peak memory (resident set growth: the
// highest resident set during the run less the one before it, rss_growth_MB)
// and its ratio to one thread's (rss_growth_vs_one); the time to the first
// iteration and to the first on a copy against one thread's time to its
// first (before_first_vs_one, until_copies_vs_one); and a
// hash of the results file, which must not depend on the thread count (the
// run is reported as an error when it does). BM_PlanRiskRunCancelled is
// such a run on every thread cancelled right after its first iteration,
// while its copies are still being made, or after its 300th: the time from
// the press to the end of the run. BM_RiskWorkerPlanCopy is what such a run pays for its copies: the plan stored in memory
// (store_ms, once per run, before the first iteration) and one worker's copy
// loaded from it (the time, once per worker, while the plan runs the first
// iterations itself). BM_RiskRunInputFingerprint is the plan's input
// fingerprint, which a run computes for its results file before its first
// iteration.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <memory>
#include <utility>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/risk/chained_risk_plan.h"
#include "bench/risk/generated_results_file.h"
#include "bench/risk/generated_risk_plan.h"
#include "bench/scheduling/batched_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_host.h"
#include "document/risk/risk_worker_plan.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/run/iteration_thread_times.h"
#include "risk/run/ordered_iterations.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_thread_count.h"

namespace quel {

namespace {

using bench::GeneratedRiskPlan;

class BenchRun final : public IOrderedIterations {
 public:
  BenchRun(GeneratedRiskPlan& plan, std::vector<std::unique_ptr<GeneratedRiskPlan>>& copies, int slots)
      : plan_(plan), sampler_(plan.MakeSampler()), copies_(copies), slots_(static_cast<std::size_t>(slots)) {}

  bool Draw(int iteration, int slot) override {
    sampler_.Draw(iteration, plan_.Generator(), slots_[static_cast<std::size_t>(slot)].samples);
    return true;
  }
  void Run(int worker, int slot) override {
    GeneratedRiskPlan& copy = *copies_[static_cast<std::size_t>(worker)];
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    copy.Schedule(s.samples);
    const PlanRecords& records = copy.Records();
    s.finishes.resize(static_cast<std::size_t>(records.GetTaskCount()));
    for (int t = 0; t < records.GetTaskCount(); ++t)
      s.finishes[static_cast<std::size_t>(t)] = records.GetTask(t)->Finish;
    s.planFinish = copy.PlanFinish();
  }
  bool Consume(int /*iteration*/, int slot) override {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    for (const std::int32_t finish : s.finishes) checksum_ = checksum_ * 31 + static_cast<std::uint64_t>(finish);
    checksum_ = checksum_ * 31 + static_cast<std::uint64_t>(s.planFinish);
    return true;
  }
  std::uint64_t Checksum() const { return checksum_; }

 private:
  struct Slot {
    IterationSamples samples;
    std::vector<std::int32_t> finishes;
    int planFinish = 0;
  };
  GeneratedRiskPlan& plan_;
  RiskIterationSampler sampler_;
  std::vector<std::unique_ptr<GeneratedRiskPlan>>& copies_;
  std::vector<Slot> slots_;
  std::uint64_t checksum_ = 0;
};

// Iterations per second of one thread, by task count, for the speed-up.
std::map<int, double>& OneThreadRates() {
  static std::map<int, double> rates;
  return rates;
}

void BM_RiskIterations(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  // 0: every hardware thread, or what QUEL_RISK_THREADS leaves of them.
  const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : RiskThreadCount(nullptr);
  const int iterations = 1000;
  std::vector<std::unique_ptr<GeneratedRiskPlan>> copies;
  for (int w = 0; w < threads; ++w) copies.push_back(std::make_unique<GeneratedRiskPlan>(tasks));
  double seconds = 0.0;
  std::uint64_t checksum = 0;
  OrderedIterationsTimes times;
  for (auto _ : state) {
    // Every run starts from the same seed and plans, so runs compare.
    GeneratedRiskPlan plan(tasks);
    for (auto& copy : copies) copy->ApplyRisksOf(plan);
    BenchRun run(plan, copies, 3 * threads);
    const auto start = std::chrono::steady_clock::now();
    RunOrderedIterations(run, iterations, threads, 3 * threads, 0, &times);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    checksum = run.Checksum();
  }
  const double rate = static_cast<double>(iterations) * static_cast<double>(state.iterations()) / seconds;
  if (threads == 1) OneThreadRates()[tasks] = rate;
  state.counters["threads"] = threads;
  state.counters["iterations_per_s"] = rate;
  const auto one = OneThreadRates().find(tasks);
  state.counters["speed_up"] = one != OneThreadRates().end() ? rate / one->second : 0.0;
  state.counters["checksum_low"] = static_cast<double>(checksum % 1000000007ULL);
  const auto waitShare = [](const OrderedIterationsTimes::Thread& t) { return t.span > 0 ? t.wait / t.span : 0.0; };
  double workersWait = 0.0;
  for (const OrderedIterationsTimes::Thread& worker : times.workers) workersWait += waitShare(worker);
  state.counters["sampler_wait"] = waitShare(times.sampler);
  state.counters["consumer_wait"] = waitShare(times.consumer);
  state.counters["workers_wait"] = times.workers.empty() ? 0.0 : workersWait / static_cast<double>(times.workers.size());
  double load[1] = {0.0};
  getloadavg(load, 1);
  state.counters["load_1min"] = load[0];
}
BENCHMARK(BM_RiskIterations)
    ->ArgsProduct({{5000, 50000}, {1, 2, 4, 0}})
    ->ArgNames({"tasks", "threads"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A saved plan of FillChainedRiskPlan's shape.
struct RiskRunPlan {
  // `riskEvery`: a duration risk on every such task (1: on all of them);
  // `costs`: every task has a cost.
  explicit RiskRunPlan(int tasks, int crewEvery = 0, int riskEvery = 1, bool costs = true)
      : folder("risk-run-bench"), plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    plan->SetPathName(folder.path() / "bench.plan", false);
    FillChainedRiskPlan(*plan, tasks, crewEvery, riskEvery, costs);
  }

  ApplicationContext context;
  BenchFolder folder;
  std::unique_ptr<CBrenmoDoc> plan;
};

// A hash of the file's bytes, read a block at a time: a large plan's
// results file is gigabytes, which a copy in memory would fault in twice.
std::size_t FileHash(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string block(std::size_t{1} << 20, '\0');
  std::size_t hash = 0;
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    hash = hash * 1000003U ^ std::hash<std::string_view>()(std::string_view(block.data(), got));
  }
  return hash;
}

// Notes when the run takes its first iteration, its first one scheduled on
// a worker's copy and its last one, which split a run's fixed cost into
// what comes before the iterations, the time the document runs them alone
// while the copies are made, and what comes after them.
class IterationClock final : public IRiskRunHost {
 public:
  explicit IterationClock(const CBrenmoDoc& plan) : plan_(plan) {}
  void AfterRiskIteration(CBrenmoDoc& plan, int /*iterationNumber*/) override {
    last = std::chrono::steady_clock::now();
    if (!first) {
      first = last;
      // The consumer that takes the first iteration is the calling thread.
      firstCpu = ThreadCpuSeconds();
    }
    if (&plan != &plan_) {
      if (!firstOnCopy) firstOnCopy = last;
      ++onCopies;
    }
    taken.push_back(last);
  }
  OrderedIterationsTimes* IterationTimes() override { return &times; }
  // The seconds an iteration costs once the run is under way: the middle
  // half of the iterations, past the copies and before the end.
  double SteadySecondsPerIteration() const {
    const std::size_t from = taken.size() / 4;
    const std::size_t to = 3 * taken.size() / 4;
    if (to <= from) return 0.0;
    return std::chrono::duration<double>(taken[to] - taken[from]).count() / static_cast<double>(to - from);
  }

  std::optional<std::chrono::steady_clock::time_point> first;
  // The calling thread's CPU seconds when the first iteration was taken.
  double firstCpu = 0.0;
  std::optional<std::chrono::steady_clock::time_point> firstOnCopy;
  std::chrono::steady_clock::time_point last;
  std::vector<std::chrono::steady_clock::time_point> taken;
  // The iterations scheduled on the copies, and where the threads that ran
  // them spent their time.
  int onCopies = 0;
  OrderedIterationsTimes times;

 private:
  const CBrenmoDoc& plan_;
};

// What the threads of the iterations on the copies did (the draws made
// ahead: over the whole run, since they start with it): each role's share
// of its span spent busy (not waiting on the others) and its CPU
// milliseconds per iteration. A loaded machine stretches the spans but
// hardly the CPU per iteration, so the serial stages (sampler, consumer)
// show what bounds the run whatever the load.
struct IterationThreadUse {
  double samplerBusy = 0.0;
  double consumerBusy = 0.0;
  double workersBusy = 0.0;
  double samplerCpuMs = 0.0;
  double drawAheadBusy = 0.0;
  double drawAheadCpuMs = 0.0;  // over the whole run's iterations
  double consumerCpuMs = 0.0;
  double workerCpuMs = 0.0;  // all workers together
  double recordWriterBusy = 0.0;
  double recordWriterCpuMs = 0.0;
  int iterations = 0;
  int runIterations = 0;

  void Add(const OrderedIterationsTimes& times, int onCopies, int taken) {
    iterations += onCopies;
    runIterations += taken;
    const auto busy = [](const OrderedIterationsTimes::Thread& t) { return t.span > 0 ? 1.0 - t.wait / t.span : 0.0; };
    samplerBusy = busy(times.sampler);
    consumerBusy = busy(times.consumer);
    double workers = 0.0;
    double workerCpu = 0.0;
    for (const OrderedIterationsTimes::Thread& worker : times.workers) {
      workers += busy(worker);
      workerCpu += worker.cpu;
    }
    workersBusy = times.workers.empty() ? 0.0 : workers / static_cast<double>(times.workers.size());
    samplerCpuMs += 1000.0 * times.sampler.cpu;
    drawAheadCpuMs += 1000.0 * times.drawAhead.cpu;
    drawAheadBusy = busy(times.drawAhead);
    consumerCpuMs += 1000.0 * times.consumer.cpu;
    workerCpuMs += 1000.0 * workerCpu;
    recordWriterBusy = busy(times.recordWriter);
    recordWriterCpuMs += 1000.0 * times.recordWriter.cpu;
  }
  void Report(benchmark::State& state) const {
    const double n = iterations > 0 ? iterations : 1;
    const double taken = runIterations > 0 ? runIterations : 1;
    state.counters["sampler_busy"] = samplerBusy;
    state.counters["consumer_busy"] = consumerBusy;
    state.counters["workers_busy"] = workersBusy;
    state.counters["sampler_cpu_ms_per_it"] = samplerCpuMs / n;
    state.counters["draw_ahead_busy"] = drawAheadBusy;
    state.counters["draw_ahead_cpu_ms_per_it"] = drawAheadCpuMs / taken;
    state.counters["consumer_cpu_ms_per_it"] = consumerCpuMs / n;
    state.counters["workers_cpu_ms_per_it"] = workerCpuMs / n;
    // The results-file records written beside the consumer.
    state.counters["record_writer_busy"] = recordWriterBusy;
    state.counters["record_writer_cpu_ms_per_it"] = recordWriterCpuMs / n;
  }
};

// The process' resident set and its high-water mark, in bytes, from
// /proc/self/status (0 where it cannot be read).
std::pair<double, double> ResidentSetBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  double resident = 0.0;
  double peak = 0.0;
  while (std::getline(status, line)) {
    const auto kilobytes = [&line] { return 1024.0 * std::strtod(line.c_str() + line.find(':') + 1, nullptr); };
    if (line.rfind("VmRSS:", 0) == 0) resident = kilobytes();
    if (line.rfind("VmHWM:", 0) == 0) peak = kilobytes();
  }
  return {resident, peak};
}

// Lowers the process' resident high-water mark to its resident set now, so
// that the next peak read is the peak of what follows; false where the
// system cannot.
bool ResetResidentPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// Sets the run's thread count through its variable, whatever the
// machine's environment says (0: every hardware thread), and puts the
// variable back as it was when it goes.
class RiskThreadsForRun {
 public:
  explicit RiskThreadsForRun(int wanted) {
    const char* kept = std::getenv(kRiskThreadsVariable);
    if (kept != nullptr) kept_ = kept;
    const int hardware = RiskThreadCount(std::thread::hardware_concurrency(), std::nullopt, 0);
    setenv(kRiskThreadsVariable, std::to_string(wanted > 0 ? wanted : hardware).c_str(), 1);
  }
  RiskThreadsForRun(const RiskThreadsForRun&) = delete;
  RiskThreadsForRun& operator=(const RiskThreadsForRun&) = delete;
  ~RiskThreadsForRun() {
    if (kept_) {
      setenv(kRiskThreadsVariable, kept_->c_str(), 1);
    } else {
      unsetenv(kRiskThreadsVariable);
    }
  }
  // The count the run takes.
  int Threads() const { return RiskThreadCount(nullptr); }

 private:
  std::optional<std::string> kept_;
};

void BM_PlanRiskRun(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const int wanted = static_cast<int>(state.range(1));
  const bool monteCarlo = state.range(3) != 0;
  const int crewEvery = static_cast<int>(state.range(4));
  const RiskThreadsForRun runThreads(wanted);
  const int threads = runThreads.Threads();
  int iterations = static_cast<int>(state.range(2));
  RiskRunPlan source(tasks, crewEvery);
  source.plan->Settings().risk.m_bUseLHS = !monteCarlo;
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  double rssGrowth = 0.0;
  bool peakKnown = true;
  double beforeFirst = 0.0;
  double beforeFirstCpu = 0.0;
  double untilCopies = 0.0;
  double afterLast = 0.0;
  double fixedInRun = 0.0;
  bool completed = true;
  IterationThreadUse threadUse;
  for (auto _ : state) {
    IterationClock clock(*source.plan);
    clock.taken.reserve(static_cast<std::size_t>(iterations));
    source.plan->SetRiskRunHost(&clock);
    // The heap's free memory goes back first, or the earlier runs' would
    // hide this run's growth.
    malloc_trim(0);
    peakKnown = ResetResidentPeak() && peakKnown;
    const double residentBefore = ResidentSetBytes().first;
    const std::clock_t cpuStart = std::clock();
    const double threadCpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    completed = source.plan->RunRiskAnalysis(&iterations, false, false) && completed;
    const auto end = std::chrono::steady_clock::now();
    rssGrowth = std::max(rssGrowth, ResidentSetBytes().second - residentBefore);
    const double elapsed = std::chrono::duration<double>(end - start).count();
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    source.plan->SetRiskRunHost(nullptr);
    source.plan->SetRiskRunning(false);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    if (clock.first) {
      beforeFirst += std::chrono::duration<double>(*clock.first - start).count();
      beforeFirstCpu += clock.firstCpu - threadCpuStart;
      afterLast += std::chrono::duration<double>(end - clock.last).count();
    }
    fixedInRun += elapsed - static_cast<double>(clock.taken.size()) * clock.SteadySecondsPerIteration();
    if (clock.firstOnCopy) untilCopies += std::chrono::duration<double>(*clock.firstOnCopy - start).count();
    threadUse.Add(clock.times, clock.onCopies, static_cast<int>(clock.taken.size()));
  }
  if (!completed) state.SkipWithError("the run did not complete");
  // The one-thread figures each run is compared with: by plan (the
  // cost-loaded one apart), iterations and sampling.
  const int planKey = tasks * 100 + crewEvery;
  const double rate = static_cast<double>(iterations) * static_cast<double>(state.iterations()) / seconds;
  // By task count, iterations and sampling: the rate and results of one
  // thread.
  static std::map<std::tuple<int, int, bool>, std::pair<double, std::size_t>> oneThread;
  // By task count, threads and sampling: the seconds of the shorter run.
  static std::map<std::tuple<int, int, bool>, std::pair<int, double>> shorterRuns;
  const std::size_t hash = FileHash(source.plan->GetRiskFilePath());
  if (threads == 1) oneThread[{planKey, iterations, monteCarlo}] = {rate, hash};
  const auto one = oneThread.find({planKey, iterations, monteCarlo});
  if (one != oneThread.end() && one->second.second != hash) state.SkipWithError("the results differ from one thread's");
  const double runSeconds = seconds / static_cast<double>(state.iterations());
  static std::map<std::pair<int, bool>, double> oneThreadFixed;
  double fixed = 0.0;
  const auto shorter = shorterRuns.find({planKey, threads, monteCarlo});
  if (shorter != shorterRuns.end() && shorter->second.first < iterations) {
    const auto [n, t] = shorter->second;
    const double perIteration = (runSeconds - t) / (iterations - n);
    fixed = t - n * perIteration;
    if (threads == 1) oneThreadFixed[{planKey, monteCarlo}] = fixed;
  }
  shorterRuns[{planKey, threads, monteCarlo}] = {iterations, runSeconds};
  double load[1] = {0.0};
  getloadavg(load, 1);
  state.counters["threads"] = threads;
  state.counters["iterations_per_s"] = rate;
  state.counters["speed_up"] = one != oneThread.end() ? rate / one->second.first : 0.0;
  state.counters["fixed_s"] = fixed;
  const auto oneFixed = oneThreadFixed.find({planKey, monteCarlo});
  state.counters["fixed_vs_one"] = fixed != 0.0 && oneFixed != oneThreadFixed.end() ? fixed / oneFixed->second : 0.0;
  state.counters["fixed_one_s"] = oneFixed != oneThreadFixed.end() ? oneFixed->second : 0.0;
  // The same from this run alone, less exposed to a load that changes
  // between runs: the run's time less its iterations at the pace of its
  // middle half.
  static std::map<std::pair<int, bool>, double> oneThreadFixedInRun;
  const double fixedHere = fixedInRun / static_cast<double>(state.iterations());
  if (threads == 1) oneThreadFixedInRun[{planKey, monteCarlo}] = fixedHere;
  const auto oneHere = oneThreadFixedInRun.find({planKey, monteCarlo});
  state.counters["fixed_in_run_s"] = fixedHere;
  state.counters["fixed_in_run_one_s"] = oneHere != oneThreadFixedInRun.end() ? oneHere->second : 0.0;
  state.counters["fixed_in_run_vs_one"] =
      oneHere != oneThreadFixedInRun.end() && oneHere->second > 0.0 ? fixedHere / oneHere->second : 0.0;
  // Where the fixed cost lies: before the first iteration is taken, until
  // the first one scheduled on a copy (0 on one thread), after the last.
  const double runs = static_cast<double>(state.iterations());
  state.counters["before_first_s"] = beforeFirst / runs;
  // The calling thread's CPU seconds to the first iteration: its serial
  // preparation, which a loaded machine hardly stretches.
  state.counters["before_first_cpu_s"] = beforeFirstCpu / runs;
  state.counters["until_copies_s"] = untilCopies / runs;
  state.counters["after_last_s"] = afterLast / runs;
  // Against one thread of the same plan and sampling: the time to the first
  // iteration, to the first on a copy, and the peak memory.
  struct OneThreadStart {
    double beforeFirst = 0.0;
    double rssGrowth = 0.0;
  };
  static std::map<std::pair<int, bool>, OneThreadStart> oneThreadStart;
  if (threads == 1) oneThreadStart[{planKey, monteCarlo}] = {beforeFirst / runs, rssGrowth};
  const auto oneStart = oneThreadStart.find({planKey, monteCarlo});
  const bool haveOne = oneStart != oneThreadStart.end() && oneStart->second.beforeFirst > 0.0;
  state.counters["before_first_vs_one"] = haveOne ? beforeFirst / runs / oneStart->second.beforeFirst : 0.0;
  state.counters["until_copies_vs_one"] =
      haveOne && untilCopies > 0.0 ? untilCopies / runs / oneStart->second.beforeFirst : 0.0;
  if (peakKnown) {
    state.counters["rss_growth_MB"] = rssGrowth / 1e6;
    state.counters["rss_growth_vs_one"] =
        oneStart != oneThreadStart.end() && oneStart->second.rssGrowth > 0.0 ? rssGrowth / oneStart->second.rssGrowth
                                                                             : 0.0;
  }
  state.counters["results_hash"] = static_cast<double>(hash % 1000003);
  if (threads > 1) threadUse.Report(state);
  state.counters["cpu_s"] = cpuSeconds;
  state.counters["wall_s"] = seconds;
  state.counters["load_1min"] = load[0];
}
// A progress window whose Cancel is pressed at the first look after the
// iteration `after` (the first: the run is then still making its copies;
// a later one: every worker is busy).
class CancelAfterIteration final : public IRiskRunHost, public IRiskProgressHost {
 public:
  explicit CancelAfterIteration(int after) : after_(after) {}
  void AfterRiskIteration(CBrenmoDoc& /*plan*/, int iterationNumber) override {
    if (iterationNumber >= after_) armed_ = true;
  }
  IRiskProgressHost* GetProgressHost() override { return this; }
  void Open(CRiskCancel& progress, bool /*stepButtons*/) override { progress_ = &progress; }
  void Close() override {}
  void ShowText(const std::string& /*text*/) override {}
  void ShowRange(int /*lower*/, int /*upper*/) override {}
  void ShowPosition(int /*position*/) override {}
  void ShowProgressBar(bool /*show*/) override {}
  void ShowGoCaption(const std::string& /*caption*/) override {}
  void EnableStepButtons(bool /*enable*/) override {}
  void ShowGoOrCompleteInfo() override {}
  bool DispatchPendingEvent() override {
    if (!armed_ || pressed_ || progress_ == nullptr) return false;
    pressed_ = true;
    pressedAt = std::chrono::steady_clock::now();
    progress_->OnCancel();
    return true;
  }
  bool WaitForEvent() override { return false; }
  bool Pressed() const { return pressed_; }

  std::chrono::steady_clock::time_point pressedAt;

 private:
  int after_ = 1;
  CRiskCancel* progress_ = nullptr;
  bool armed_ = false;
  bool pressed_ = false;
};

void BM_PlanRiskRunCancelled(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const RiskThreadsForRun runThreads(0);
  RiskRunPlan source(tasks);
  int iterations = 1000;
  bool pressed = true;
  for (auto _ : state) {
    CancelAfterIteration host(static_cast<int>(state.range(1)));
    source.plan->SetRiskRunHost(&host);
    source.plan->RunRiskAnalysis(&iterations, false, false);
    const auto ended = std::chrono::steady_clock::now();
    source.plan->SetRiskRunHost(nullptr);
    source.plan->SetRiskRunning(false);
    pressed = pressed && host.Pressed();
    state.SetIterationTime(host.Pressed() ? std::chrono::duration<double>(ended - host.pressedAt).count() : 0.0);
  }
  if (!pressed) state.SkipWithError("the run was never cancelled");
  double load[1] = {0.0};
  getloadavg(load, 1);
  state.counters["load_1min"] = load[0];
}
BENCHMARK(BM_PlanRiskRunCancelled)
    ->Args({5000, 1})
    ->Args({50000, 1})
    ->Args({50000, 300})
    ->ArgNames({"tasks", "after"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The page faults the calling thread has taken (memory it touched first).
long ThreadPageFaults() {
  rusage used{};
  getrusage(RUSAGE_THREAD, &used);
  return used.ru_minflt + used.ru_majflt;
}

// What a run on several threads pays first: the plan stored in memory once,
// and one worker's copy loaded from it.
void BM_RiskWorkerPlanCopy(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  RiskRunPlan source(tasks);
  double storeSeconds = 0.0;
  double storeCpuSeconds = 0.0;
  double copyCpuSeconds = 0.0;
  long copyFaults = 0;
  std::size_t copyBytes = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const RiskWorkerStream stream = StorePlanForRiskWorkers(*source.plan);
    const auto stored = std::chrono::steady_clock::now();
    const double cpuStored = ThreadCpuSeconds();
    const std::size_t allocatedBefore = bench::AllocatedBytes();
    const long faultsBefore = ThreadPageFaults();
    std::unique_ptr<RiskWorkerPlan> copy = RiskWorkerPlan::Make(*source.plan, stream);
    const auto loaded = std::chrono::steady_clock::now();
    copyCpuSeconds += ThreadCpuSeconds() - cpuStored;
    copyFaults += ThreadPageFaults() - faultsBefore;
    copyBytes += bench::AllocatedBytes() - allocatedBefore;
    storeCpuSeconds += cpuStored - cpuStart;
    if (!copy) state.SkipWithError("the copy did not load");
    storeSeconds += std::chrono::duration<double>(stored - start).count();
    state.SetIterationTime(std::chrono::duration<double>(loaded - stored).count());
    bytes = stream.Size();
    benchmark::DoNotOptimize(copy);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["store_ms"] = 1000.0 * storeSeconds / runs;
  // CPU time of this thread: on a loaded machine the wall times above
  // include the time the thread waited for a core.
  state.counters["store_cpu_ms"] = 1000.0 * storeCpuSeconds / runs;
  state.counters["copy_cpu_ms"] = 1000.0 * copyCpuSeconds / runs;
  // What a copy takes from the heap, and the pages it touches first: each
  // first touch is a fault that holds the process' memory map.
  state.counters["copy_allocated_MB"] = static_cast<double>(copyBytes) / 1e6 / runs;
  state.counters["copy_page_faults"] = static_cast<double>(copyFaults) / runs;
  double load[1] = {0.0};
  getloadavg(load, 1);
  state.counters["load_1min"] = load[0];
  // The stream's bytes and the task records kept aside with it.
  state.counters["stream_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_RiskWorkerPlanCopy)
    ->Arg(5000)
    ->Arg(50000)
    ->ArgName("tasks")
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The plan's input fingerprint, which a run writes into its results file:
// wall and CPU time of the process (the bytes of a large plan are made on
// several threads), and the part a run waits for before it goes on
// (inputs_read_ms: until the plan's inputs are read, the digest then going
// on beside the run).
void BM_RiskRunInputFingerprint(benchmark::State& state) {
  RiskRunPlan source(static_cast<int>(state.range(0)));
  double cpuSeconds = 0.0;
  double readSeconds = 0.0;
  for (auto _ : state) {
    const std::clock_t cpuStart = std::clock();
    benchmark::DoNotOptimize(source.plan->CurrentInputFingerprint());
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.PauseTiming();
    const auto begun = std::chrono::steady_clock::now();
    PendingNumber beside = source.plan->GetCashFlow().BeginInputFingerprint();
    readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    benchmark::DoNotOptimize(beside.Get());
    state.ResumeTiming();
  }
  state.counters["cpu_ms"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
  state.counters["inputs_read_ms"] = 1000.0 * readSeconds / static_cast<double>(state.iterations());
  double load[1] = {0.0};
  getloadavg(load, 1);
  state.counters["load_1min"] = load[0];
}
BENCHMARK(BM_RiskRunInputFingerprint)->Arg(1000)->Arg(5000)->Arg(50000)->ArgName("tasks")->Unit(benchmark::kMillisecond);

// A plan whose risks touch few of its tasks (a duration risk on one task
// in 500, no costs), sampled by Monte Carlo: the copies read the task
// records they do not write from one set kept for them all, so a run on
// many threads grows its memory by far less than a copy of the plan each.
// Reports the resident set growth against one thread's (rss_growth_vs_one)
// and the time to the first iteration against one thread's.
void BM_PlanRiskRunFewRisks(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const int wanted = static_cast<int>(state.range(1));
  const RiskThreadsForRun runThreads(wanted);
  const int threads = runThreads.Threads();
  int iterations = 200;
  RiskRunPlan source(tasks, 0, 500, false);
  double rssGrowth = 0.0;
  double beforeFirst = 0.0;
  double seconds = 0.0;
  bool completed = true;
  for (auto _ : state) {
    IterationClock clock(*source.plan);
    source.plan->SetRiskRunHost(&clock);
    malloc_trim(0);
    ResetResidentPeak();
    const double residentBefore = ResidentSetBytes().first;
    const auto start = std::chrono::steady_clock::now();
    completed = source.plan->RunRiskAnalysis(&iterations, false, false) && completed;
    const auto end = std::chrono::steady_clock::now();
    rssGrowth = std::max(rssGrowth, ResidentSetBytes().second - residentBefore);
    source.plan->SetRiskRunHost(nullptr);
    source.plan->SetRiskRunning(false);
    const double elapsed = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    if (clock.first) beforeFirst += std::chrono::duration<double>(*clock.first - start).count();
  }
  if (!completed) state.SkipWithError("the run did not complete");
  const double runs = static_cast<double>(state.iterations());
  const std::size_t hash = FileHash(source.plan->GetRiskFilePath());
  struct One {
    double rssGrowth = 0.0;
    double beforeFirst = 0.0;
    std::size_t hash = 0;
  };
  static std::map<int, One> oneThread;
  if (threads == 1) oneThread[tasks] = {rssGrowth, beforeFirst / runs, hash};
  const auto one = oneThread.find(tasks);
  if (one != oneThread.end() && one->second.hash != hash) state.SkipWithError("the results differ from one thread's");
  double load[1] = {0.0};
  getloadavg(load, 1);
  state.counters["threads"] = threads;
  state.counters["iterations_per_s"] = static_cast<double>(iterations) * runs / seconds;
  state.counters["rss_growth_MB"] = rssGrowth / 1e6;
  state.counters["rss_growth_vs_one"] =
      one != oneThread.end() && one->second.rssGrowth > 0.0 ? rssGrowth / one->second.rssGrowth : 0.0;
  state.counters["before_first_s"] = beforeFirst / runs;
  state.counters["before_first_vs_one"] =
      one != oneThread.end() && one->second.beforeFirst > 0.0 ? beforeFirst / runs / one->second.beforeFirst : 0.0;
  state.counters["load_1min"] = load[0];
}
BENCHMARK(BM_PlanRiskRunFewRisks)
    ->ArgsProduct({{50000}, {1, 4, 0}})
    ->ArgNames({"tasks", "threads"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlanRiskRun)
    ->ArgsProduct({{1000, 5000, 50000}, {1, 4, 0}, {200, 1000}, {1, 0}, {0}})
    ->ArgNames({"tasks", "threads", "iterations", "monte_carlo", "cost_loaded"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Costs that follow the sampled durations of every task or of one in ten:
// every iteration rolls them up, all or those tasks'.
BENCHMARK(BM_PlanRiskRun)
    ->ArgsProduct({{5000, 50000}, {1, 0}, {200, 1000}, {1}, {1, 10}})
    ->ArgNames({"tasks", "threads", "iterations", "monte_carlo", "cost_loaded"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
