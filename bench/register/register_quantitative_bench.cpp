// The Quantitative page on a plan of 50,000 tasks: recalculating every
// impact of the register (risks x 3 impacts x both plans), one untick
// (which recalculates them all) and listing the impacts on one task.
// Run with risk counts 500 and 5,000 to see the time grow with the impacts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/register_format.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// Builds a 50,000-task plan with an open risk register and times three operations of its
// quantitative page. Each benchmark constructs its own QuantitativeBenchPlan before the timing
// loop, so filling the plan and the register is not counted. The constructor leaves the register
// on the quantitative tab, and the benchmarks then drive the page through Page(). The counters
// written after the loops give the amount of work behind a time, as impacts or as grid rows.
constexpr int kQuantBenchTasks = 50000;
constexpr int kQuantBenchImpacts = 3;

class QuantitativeBenchPlan {
 public:
  explicit QuantitativeBenchPlan(int riskCount) {
    plan_->OnNewDocument();
    for (int t = 0; t < kQuantBenchTasks; ++t) {
      CTask task;
      task.ID = "T" + std::to_string(t);
      task.CalculatedDuration = 10 * plan_->SubUnitsPerDay();
      plan_->AppendTask(task, false);
    }
    // Without a profile the load options are not asked (headless default).
    plan_->GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "<none/>");
    register_ = std::make_unique<CRiskRegisterDlg>(plan_.get(), false);
    register_->OnInitDialog();
    CRiskRegisterQnt& page = Page();
    for (int r = 0; r < riskCount; ++r) {
      // The impacts below keep &risk as their back pointer. The register holds its risks through
      // smart pointers, so a risk stays at its address while more are added.
      CQualitativeRisk& risk = register_->AddRisk("");
      risk.Status = kRiskOpen;
      page.SetActiveRisk(&risk);
      for (int i = 0; i < kQuantBenchImpacts; ++i) {
        // The factors 7 and 13 spread the impacts: risk 2 gets tasks 14, 27 and 40. Up to 5,000
        // risks the largest index is 4999 * 7 + 26 = 35,019, so nothing wraps and no task is hit
        // twice within one assessment. The modulo keeps larger registers inside the plan.
        const int task = (r * 7 + i * 13) % kQuantBenchTasks;
        risk.PreMitigation.TaskImpacts.emplace_back(&risk, *plan_->GetTask(task), kShapeTriangle);
        risk.PostMitigation.TaskImpacts.emplace_back(&risk, *plan_->GetTask(task), kShapeTriangle);
      }
    }
    register_->ShowTab(kRegisterQuantitativePage);
  }

  CRiskRegisterQnt& Page() { return *register_->m_pQuant; }
  CRiskRegisterDlg& Register() { return *register_; }
  // The 2 stands for the pre- and post-mitigation lists, which the constructor fills alike: 500
  // risks give 500 * 3 * 2 = 3,000 impacts. Change this together with the constructor's loop.
  int Impacts() const { return static_cast<int>(register_->m_listRisks.size()) * kQuantBenchImpacts * 2; }

 private:
  // The plan is built from application_ and the register from the plan. Members are destroyed in
  // reverse order, so the register goes first and this order must stay.
  ApplicationContext application_;
  std::unique_ptr<CBrenmoDoc> plan_ = std::make_unique<CBrenmoDoc>(application_);
  std::unique_ptr<CRiskRegisterDlg> register_;
};

void BM_QuantRecalcAllImpacts(benchmark::State& state) {
  QuantitativeBenchPlan plan(static_cast<int>(state.range(0)));
  for (auto _ : state) plan.Page().RecalcAllImpacts();
  state.counters["impacts"] = plan.Impacts();
}

void BM_QuantUntickAndTickTask(benchmark::State& state) {
  QuantitativeBenchPlan plan(static_cast<int>(state.range(0)));
  CRiskRegisterQnt& page = plan.Page();
  CQualitativeRisk* risk = plan.Register().m_listRisks.front().get();
  page.SelectRisk(risk);
  // Copied as a string, so the ID does not depend on the impact staying in the list while its task
  // is unticked.
  const std::string task = risk->PreMitigation.TaskImpacts.front().TaskID;
  for (auto _ : state) {
    // One iteration is an untick followed by a tick, so the reported time covers both calls, and
    // the task is ticked again when the next iteration starts.
    page.OnImpactSelectorTick(task, false);
    page.OnImpactSelectorTick(task, true);
  }
  state.counters["impacts"] = plan.Impacts();
}

void BM_QuantRefreshTaskImpacts(benchmark::State& state) {
  QuantitativeBenchPlan plan(static_cast<int>(state.range(0)));
  CRiskRegisterQnt& page = plan.Page();
  page.ShowView(kQuantTaskView);
  // Task 13 is impact i = 1 of risk 0 (0 * 7 + 1 * 13). No other risk reaches it at these sizes,
  // so it has one impact before and one after mitigation however large the register is.
  page.SetSelectedTask("T13");
  for (auto _ : state) page.RefreshTaskImpacts();
  state.counters["rows"] = page.TaskImpactsGrid().ImpactRowCount();
}

BENCHMARK(BM_QuantRecalcAllImpacts)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantUntickAndTickTask)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantRefreshTaskImpacts)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
