// The Risk Summary dialog's engine half on a plan with one duration risk per
// task, each correlated with its neighbour: copying every risk, building and
// sorting the rows, and OK writing the copies back with one risk in fifty
// deleted. Each step should grow linearly with the risks.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/summary/risk_summary_model.h"
#include "document/task_edit/cell_editor_ports.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

namespace {

class SummaryBenchCalls final : public IDeferredCalls {
 public:
  void Post(std::function<void()> /*call*/) override {}
};

std::unique_ptr<CBrenmoDoc> BuildSummaryBenchPlan(ApplicationContext& context, int risks) {
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  CTask task = plan->GetRecords().GetDefaultTask();
  for (int t = 0; t < risks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 10;
    plan->AppendTask(task, false);
    std::unique_ptr<CRisk> risk = plan->GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    risk->m_nTaskIndex = t;
    plan->GetTask(t)->DurationRisk = plan->AddRisk(std::move(risk));
    if (t > 0) SetCorrelation(*plan->GetRisk(t - 1), *plan->GetRisk(t), 0.3);
  }
  return plan;
}

void BM_RiskSummaryCopyFillSortAndApply(benchmark::State& state) {
  const int risks = static_cast<int>(state.range(0));
  const int deleted = risks / 50;
  for (auto _ : state) {
    state.PauseTiming();
    ApplicationContext context;
    std::unique_ptr<CBrenmoDoc> plan = BuildSummaryBenchPlan(context, risks);
    SummaryBenchCalls calls;
    state.ResumeTiming();
    RiskSummaryModel model(*plan, calls, nullptr);
    model.Initialise(RiskSummaryTab::Details);
    model.SortBy(1);
    model.SortBy(4);
    for (int i = 0; i < deleted; ++i) {
      model.SelectRow(i * 40 % model.GetRowCount());
      model.DeleteSelected();
    }
    model.Apply();
    benchmark::DoNotOptimize(plan->GetRiskList().GetCount());
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * risks);
}
BENCHMARK(BM_RiskSummaryCopyFillSortAndApply)->Arg(5000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
