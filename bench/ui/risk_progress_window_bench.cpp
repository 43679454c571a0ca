// A risk run of 1,000 iterations on a plan of 1,000 tasks in chains, 40 %
// of them with a Uniform duration risk: once with the program's progress
// window (offscreen, pumping the Qt event loop and drawing its bar) and
// once headless. The window should add only a few percent.
#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_host.h"
#include "document/risk/ui/risk_progress_window.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {
namespace {

// Times whole risk runs on a plan that each benchmark builds for itself, the two differing only in
// what their WindowHost returns: null for the headless run, a CRiskCancelDlg for the other. The
// host is set on the plan before the timed loop, and RunOnce then makes one complete run per
// iteration. Building the tasks, links and risks and the first time analysis happen in the
// BenchPlan constructor, outside the measured time.
constexpr int kTasks = 1000;
constexpr int kIterations = 1000;

class WindowHost final : public IRiskRunHost {
 public:
  explicit WindowHost(IRiskProgressHost* window) : window_(window) {}
  IRiskProgressHost* GetProgressHost() override { return window_; }

 private:
  // Not owned, and null means there is no window to report to.
  IRiskProgressHost* window_;
};

// The plan, saved in a folder of its own so the run can write its results.
class BenchPlan {
 public:
  // The process ID keeps two benchmark processes out of one folder, which matters because the
  // destructor deletes it whole.
  BenchPlan() : folder_(std::filesystem::temp_directory_path() / ("quel_progress_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    plan_ = std::make_unique<CBrenmoDoc>(context_);
    plan_->OnNewDocument();
    plan_->SetPathName(folder_ / "bench.plan", false);
    for (int t = 0; t < kTasks; ++t) {
      CTask task = plan_->GetRecords().GetDefaultTask();
      task.ID = "T" + std::to_string(t);
      task.RemainingDuration = 5 + t % 10;
      plan_->AppendTask(task, false);
      // Chains of 50 tasks.
      if (t % 50 != 0) plan_->AddLink(t - 1, t, 0, kLinkFinishToStart, false);
      // Remainders 0 and 1 of every five tasks get a risk, 400 in all. Task 6 has 11 days' worth
      // of units remaining, so its range is 9 to 15.
      if (t % 5 < 2) {
        std::unique_ptr<CRisk> risk = plan_->GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeUniform);
        risk->m_nTaskIndex = t;
        risk->SetParam(kRiskParamMin, task.RemainingDuration - 2);
        risk->SetParam(kRiskParamMostLikely, task.RemainingDuration);
        risk->SetParam(kRiskParamMax, task.RemainingDuration + 4);
        // Set on the plan's own task, since the local one was appended already. The risk is filled
        // in before the move, which leaves the local pointer empty.
        plan_->GetTask(t)->DurationRisk = plan_->AddRisk(std::move(risk));
      }
    }
    plan_->Settings().risk.m_bRiskUserSeed = true;
    plan_->RunTimeAnalysis(0, 0);
  }
  ~BenchPlan() {
    // The plan goes first, so nothing of it is still using the folder when that is removed. The
    // error code overload keeps a failed removal from throwing out of the destructor.
    plan_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  CBrenmoDoc& Plan() { return *plan_; }
  ApplicationContext& Context() { return context_; }

 private:
  std::filesystem::path folder_;
  // Declared before the plan, which is built on it, so that it is destroyed after it.
  ApplicationContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

void RunOnce(CBrenmoDoc& plan) {
  // Passed by address, so a fresh local gives each run the full count whatever is written back.
  int iterations = kIterations;
  plan.RunRiskAnalysis(&iterations, false, false);
  plan.SetRiskRunning(false);
}

void BM_RiskRunHeadless(benchmark::State& state) {
  BenchPlan bench;
  WindowHost host(nullptr);
  bench.Plan().SetRiskRunHost(&host);
  for (auto _ : state) RunOnce(bench.Plan());
  // Counts simulated iterations, not benchmark passes: 3 passes taking 6 seconds give 3,000 / 6 =
  // 500. UseRealTime below makes the divisor wall time.
  state.counters["iterations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kIterations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RiskRunHeadless)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RiskRunWithProgressWindow(benchmark::State& state) {
  BenchPlan bench;
  QMainWindow main;
  main.setGeometry(0, 0, 1200, 800);
  main.show();
  CRiskCancelDlg window(bench.Context(), &main);
  WindowHost host(&window);
  bench.Plan().SetRiskRunHost(&host);
  for (auto _ : state) RunOnce(bench.Plan());
  state.counters["iterations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kIterations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RiskRunWithProgressWindow)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quel
