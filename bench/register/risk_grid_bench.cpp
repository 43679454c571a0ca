// The register's risk grid over 5,000 risks (three impact types, five user
// fields): listing them all, one edit cycle on a row (check, write into the
// risk, refill the row, snapshot) and a sort by ID. The fill should grow
// linearly with the risks; one edit should stay far below a frame (16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/register_format.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

class RiskGridBenchPlan {
 public:
  explicit RiskGridBenchPlan(int riskCount) {
    plan_->OnNewDocument();
    // Without a profile the load options are not asked (headless default).
    plan_->GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "<none/>");
    register_ = std::make_unique<CRiskRegisterDlg>(plan_.get(), false);
    register_->OnInitDialog();
    for (int r = 0; r < riskCount; ++r) {
      CQualitativeRisk& risk = register_->AddRisk(std::to_string(r * 7919 % riskCount));
      risk.Title = "Risk " + std::to_string(r);
      risk.Owner = "Owner " + std::to_string(r % 40);
    }
    page_ = std::make_unique<CRiskRegisterQual>(*register_);
  }
  CRiskRegisterQual& Page() { return *page_; }

 private:
  ApplicationContext application_;
  std::unique_ptr<CBrenmoDoc> plan_ = std::make_unique<CBrenmoDoc>(application_);
  std::unique_ptr<CRiskRegisterDlg> register_;
  std::unique_ptr<CRiskRegisterQual> page_;
};

void BM_RiskGridLoadRisks(benchmark::State& state) {
  RiskGridBenchPlan plan(static_cast<int>(state.range(0)));
  for (auto _ : state) plan.Page().LoadRisks();
  state.counters["rows"] = plan.Page().Grid().Cells().RowCount();
}

void BM_RiskGridEditCycle(benchmark::State& state) {
  RiskGridBenchPlan plan(static_cast<int>(state.range(0)));
  plan.Page().LoadRisks();
  CGridRisks& grid = plan.Page().Grid();
  const int row = grid.NewRiskRow() / 2;
  const int column = grid.ColumnIndex(risk_column::kTitle);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(grid.Cells().CommitText(row, column, "Edited " + std::to_string(n++)));
}

void BM_RiskGridSortById(benchmark::State& state) {
  RiskGridBenchPlan plan(static_cast<int>(state.range(0)));
  plan.Page().LoadRisks();
  CGridRisks& grid = plan.Page().Grid();
  bool ascending = true;
  for (auto _ : state) {
    grid.SortByColumn(grid.ColumnIndex(risk_column::kId), ascending);
    ascending = !ascending;
  }
}

BENCHMARK(BM_RiskGridLoadRisks)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskGridEditCycle)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RiskGridSortById)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
