// The risk factors module in a risk run: 1,000 iterations of a generated
// 5,000-task plan (chains of 100, a duration risk on every task) with 25
// factors on 3,000 tasks holding 4,000 assignments, seeded, against the same
// run without the module on one thread (a listening module keeps the run on
// one). Counters: `own_share` is the module's own work (its handler's time
// less the rescheduling it asks for, which `reschedule_ms` reports) against
// the run without it; `calls_per_iteration` the object-model calls of one
// iteration, against `call_budget` (3 per factor task, 1 per assignment);
// `bytes_after_first` what the handler allocated after its first
// iteration. Run alone:
//   quel_risk_factors_bench --benchmark_filter='module:0'
//   quel_risk_factors_bench --benchmark_filter='module:1'

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/allocation_counter.h"
#include "bench/risk/chained_risk_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "modules/risk_factors/assignment_text.h"
#include "modules/risk_factors/bound_member.h"
#include "modules/risk_factors/host_plan.h"
#include "modules/risk_factors/risk_factor_analysis.h"
#include "modules/risk_factors/risk_factors_module.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "risk/run/risk_thread_count.h"

namespace quel {
namespace {

using namespace riskfactors;

constexpr int kFactorBenchTasks = 5000;
constexpr int kFactorTasks = 3000;
constexpr int kFactorCount = 25;
constexpr int kFactorBenchIterations = 1000;

struct FactorBenchPlan {
  BenchFolder folder{"risk-factors-bench"};
  ApplicationContext context;
  HeadlessHost host{context};
  CBrenmoDoc* plan = nullptr;
  Ref<CCOMApplication> app;
  Ref<Dispatch> planObject;
  int assignments = 0;

  FactorBenchPlan() {
    host.EventHub().SetStartupComplete(true);
    host.RunNewPlanCommand();
    plan = host.ActivePlanDocument();
    plan->SetPathName(folder.path() / "bench.plan", false);
    FillChainedRiskPlan(*plan, kFactorBenchTasks);
    // Fewer for a profile: QUEL_BENCH_ITERATIONS=10 under callgrind.
    const char* fewer = std::getenv("QUEL_BENCH_ITERATIONS");
    plan->Settings().risk.m_nRiskIterations = fewer != nullptr ? std::atoi(fewer) : kFactorBenchIterations;
    app = CCOMApplication::Create(host);
    planObject = Ref<Dispatch>(&PlanAutomationLink::Of(host, *plan).PlanObject());
    const Ref<Dispatch> resources = GetObjectValue(*planObject, "Resources");
    for (const char* name : {"R1", "R2"}) CallMethod(*resources, "Add", {Variant::Text(name)});
    HostPlan hostPlan(planObject);
    hostPlan.EnsureTextField("RiskFactors");
    const Ref<Dispatch> tasks = GetObjectValue(*planObject, "Tasks");
    for (int t = 0; t < kFactorTasks; ++t) {
      const Ref<Dispatch> task = GetObjectValue(*tasks, "Item", {Variant::I4(t + 1)});
      const Ref<Dispatch> list = GetObjectValue(*task, "ResourceAssignments");
      for (int a = 0; a < (t < 1000 ? 2 : 1); ++a) {
        const Ref<Dispatch> made(CallMethod(*list, "Add", {Variant::Text(a == 0 ? "R1" : "R2")}).ObjectValue());
        PutValue(*made, "Amount", {Variant::R8(1 + t % 3)});
        ++assignments;
      }
      const std::string series = std::to_string(t % kFactorCount + 1);
      const std::string parallel = std::to_string((t * 7 + 3) % kFactorCount + 1);
      hostPlan.SetTaskField(*task, "RiskFactors", BuildAssignmentText(parallel == series ? "" : parallel, series));
    }
    std::vector<clsRiskFactor> factors(kFactorCount);
    for (int f = 0; f < kFactorCount; ++f) {
      clsRiskFactor& factor = factors[static_cast<std::size_t>(f)];
      factor.strDescription = "Factor " + std::to_string(f + 1);
      factor.dblMin = 90;
      factor.dblML = 100;
      factor.dblMax = 130;
      factor.dblCostMin = 95;
      factor.dblCostMax = 120;
      factor.dblProb = 20 + f * 3;
      if (f % 5 == 4) factor.m_nCorrelatedTo = f;
    }
    hostPlan.SaveCustomData("RiskFactors", WriteRiskFactorList(factors, false));
    plan->OnFileSave();
  }
};

double g_plainRunSeconds = 0;

// Heard around the module's handler (one advised before the module, one
// after): the bytes allocated between them.
class AllocationProbe final : public ApplicationEventsSink {
 public:
  explicit AllocationProbe(std::size_t* mark, double* added = nullptr) : mark_(mark), added_(added) {}
  HRESULT PlanAfterRiskIteration(const Ref<Dispatch>&, std::int32_t iteration) override {
    if (added_ == nullptr) {
      *mark_ = bench::AllocatedBytes();
    } else if (iteration > 1) {
      *added_ += static_cast<double>(bench::AllocatedBytes() - *mark_);
    }
    return S_OK;
  }
  bool HearsEvent(DispId event) const override { return event == 10; }

 private:
  std::size_t* mark_;
  double* added_;
};

void BM_RiskFactorsRun(benchmark::State& state) {
  const bool withModule = state.range(0) != 0;
  setenv(kRiskThreadsVariable, "1", 1);
  FactorBenchPlan bench;
  Ref<clsRiskFactorsModule> module;
  double seconds = 0;
  double handler = 0;
  double reschedule = 0;
  double calls = 0;
  double bytesAfterFirst = 0;
  std::size_t mark = 0;
  Ref<AllocationProbe> before = MakeRef<AllocationProbe>(&mark);
  Ref<AllocationProbe> after = MakeRef<AllocationProbe>(&mark, &bytesAfterFirst);
  std::uint32_t cookies[2] = {0, 0};
  if (withModule) {
    bench.app->Events()->Advise(Ref<Dispatch>(before), cookies[0]);
    module = MakeRef<clsRiskFactorsModule>(Ref<Dispatch>(bench.app));
    module->LaunchStartQuellarion();
    bench.app->Events()->Advise(Ref<Dispatch>(after), cookies[1]);
  }
  bool completed = true;
  for (auto _ : state) {
    const std::uint64_t callsBefore = BoundMember::CallCount();
    const auto start = std::chrono::steady_clock::now();
    // As a script's Analyse runs it: the run's events reach the module.
    completed = bench.host.RunRiskAnalysis(*bench.plan) && completed;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bench.plan->SetRiskRunning(false);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    if (withModule && module->Analysis() != nullptr) {
      const RiskFactorIterationCosts& costs = module->Analysis()->Costs();
      handler += costs.handlerSeconds;
      reschedule += costs.rescheduleSeconds;
      calls += static_cast<double>(BoundMember::CallCount() - callsBefore) /
               static_cast<double>(bench.plan->Settings().risk.m_nRiskIterations);
    }
  }
  if (withModule) {
    for (std::uint32_t cookie : cookies) bench.app->Events()->Unadvise(cookie);
    module->LaunchStopQuellarion();
  }
  unsetenv(kRiskThreadsVariable);
  if (!completed) state.SkipWithError("the run did not complete");
  const double runs = static_cast<double>(state.iterations());
  state.counters["run_ms"] = 1e3 * seconds / runs;
  state.counters["assignments"] = bench.assignments;
  if (!withModule) {
    g_plainRunSeconds = seconds / runs;
    return;
  }
  const double own = (handler - reschedule) / runs;
  state.counters["handler_ms"] = 1e3 * handler / runs;
  state.counters["reschedule_ms"] = 1e3 * reschedule / runs;
  state.counters["own_ms"] = 1e3 * own;
  if (g_plainRunSeconds > 0) state.counters["own_share"] = own / g_plainRunSeconds;
  state.counters["calls_per_iteration"] = calls / runs;
  state.counters["call_budget"] = 3.0 * kFactorTasks + bench.assignments;
  state.counters["bytes_after_first"] = bytesAfterFirst / runs;
}
// The run without the module first: the module's is measured against it.
BENCHMARK(BM_RiskFactorsRun)->Arg(0)->Arg(1)->ArgName("module")->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
