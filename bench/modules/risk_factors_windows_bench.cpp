// The risk factors module's windows on large plans: one commit of the
// editor's row rules over 500 factors (target 10 ms: the rows tied to each
// row are counted once, not every row for every row), and the combined
// assignments of 25 factors over a summary task of 10,000 normal tasks
// (target 0.5 s: each task's text is read once). Run alone:
//   quel_risk_factors_windows_bench --benchmark_filter=Editor
//   quel_risk_factors_windows_bench --benchmark_filter=Summary

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/risk/generated_results_file.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "modules/risk_factors/assign/assign_risk_dialog.h"
#include "modules/risk_factors/assignment_text.h"
#include "modules/risk_factors/editor/risk_factor_editor.h"
#include "modules/risk_factors/editor/silent_grid_host.h"
#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "modules/risk_factors/risk_factors_xml.h"

namespace quel {
namespace {

using namespace riskfactors;

constexpr int kEditorFactors = 500;
constexpr int kSummaryTasks = 10000;
constexpr int kSummaryFactors = 25;

// A new plan of the headless program, reached through its object model.
struct WindowsBenchPlan {
  BenchFolder folder{"risk-factors-windows-bench"};
  ApplicationContext context;
  HeadlessHost host{context};
  Ref<CCOMApplication> app;
  Ref<Dispatch> planObject;
  std::unique_ptr<HostPlan> plan;
  std::unique_ptr<ModuleSettings> settings;
  HeadlessRiskFactorsUi ui;
  RiskFactorsContext lists;
  std::unique_ptr<PlanRiskFactors> store;

  WindowsBenchPlan() {
    host.EventHub().SetStartupComplete(true);
    host.RunNewPlanCommand();
    CBrenmoDoc* document = host.ActivePlanDocument();
    document->SetPathName(folder.path() / "bench.plan", false);
    app = CCOMApplication::Create(host);
    planObject = Ref<Dispatch>(&PlanAutomationLink::Of(host, *document).PlanObject());
    plan = std::make_unique<HostPlan>(planObject);
    settings = std::make_unique<ModuleSettings>(*app);
    store = std::make_unique<PlanRiskFactors>(lists, *plan, ui);
  }
  void StoreFactors(int count) {
    std::vector<clsRiskFactor> factors(static_cast<std::size_t>(count));
    for (int f = 0; f < count; ++f) {
      clsRiskFactor& factor = factors[static_cast<std::size_t>(f)];
      factor.strDescription = "Factor " + std::to_string(f + 1);
      factor.dblMin = 90;
      factor.dblMax = 130;
      factor.dblProb = 50;
      // Every fifth follows the one before it.
      if (f % 5 == 4) factor.m_nCorrelatedTo = f;
    }
    plan->SaveCustomData(kRiskFactorsData, WriteRiskFactorList(factors, false));
  }
};

void BM_EditorCommitOf500Factors(benchmark::State& state) {
  WindowsBenchPlan bench;
  bench.StoreFactors(kEditorFactors);
  SilentGridHost gridHost;
  QuelGrid grid(gridHost);
  RiskFactorEditor editor({bench.ui, *bench.plan, *bench.settings, *bench.store, bench.lists, true});
  editor.Attach(grid);
  editor.Activate();
  grid.CurrentPos(kEditorFactors / 2, 3);
  int round = 0;
  for (auto _ : state) {
    // A new value each time, so the commit writes its cell.
    grid.SetText(kEditorFactors / 2, 3, std::to_string(110 + round++ % 20));
    editor.CommitCurrentRow();
  }
  state.counters["rows"] = grid.Rows();
}
BENCHMARK(BM_EditorCommitOf500Factors)->Unit(benchmark::kMillisecond);

void BM_SummaryAssignmentsOf10000Tasks(benchmark::State& state) {
  WindowsBenchPlan bench;
  bench.StoreFactors(kSummaryFactors);
  bench.plan->EnsureTextField(kRiskFactorsField);
  const Ref<Dispatch> tasks = GetObjectValue(*bench.planObject, "Tasks");
  const Ref<Dispatch> summary(CallMethod(*tasks, "Add").ObjectValue());
  PutValue(*summary, "ID", {Variant::Text("S")});
  PutValue(*summary, "TaskType", {Variant::I4(1)});
  for (int t = 0; t < kSummaryTasks; ++t) {
    const Ref<Dispatch> task(CallMethod(*tasks, "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text("T" + std::to_string(t + 1))});
    CallMember(*task, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Bool(false), Variant::Object(summary)});
    const std::string series = std::to_string(t % kSummaryFactors + 1);
    const std::string parallel = std::to_string((t * 7 + 3) % kSummaryFactors + 1);
    bench.plan->SetTaskField(*task, kRiskFactorsField, BuildAssignmentText(parallel == series ? "" : parallel, series));
  }
  bench.store->LoadPlanRiskFactors();
  AssignRiskDialog dialog({bench.ui, *bench.plan, *bench.settings, *bench.store, bench.lists});
  std::size_t factors = 0;
  for (auto _ : state) {
    const std::vector<SummaryAssignment> states = dialog.GetSummaryAssignments(*summary);
    factors = states.size();
    benchmark::DoNotOptimize(states.data());
  }
  state.counters["factors"] = static_cast<double>(factors);
  state.counters["tasks"] = GetLong(*GetObjectValue(*summary, "SubTasks"), "Count");
}
BENCHMARK(BM_SummaryAssignmentsOf10000Tasks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
BENCHMARK_MAIN();
