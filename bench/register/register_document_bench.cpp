// The register window storing and reading its document in a plan of 50,000
// tasks, for 1,000 and 5,000 risks (each with one snapshot), and handing out
// a new risk id after 5,000 dense ones. Each should grow linearly with the
// risks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "register/register_format.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr int kRegisterBenchTasks = 50000;

class RegisterDocumentBenchPlan {
 public:
  explicit RegisterDocumentBenchPlan(int riskCount) {
    plan_->OnNewDocument();
    for (int t = 0; t < kRegisterBenchTasks; ++t) {
      CTask task;
      task.ID = "T" + std::to_string(t);
      task.CalculatedDuration = 10 * plan_->SubUnitsPerDay();
      task.RemainingCost = 10.0;
      plan_->AppendTask(task, false);
    }
    // Without a profile the load options are not asked (headless default).
    plan_->GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "<none/>");
    register_ = std::make_unique<CRiskRegisterDlg>(plan_.get(), false);
    register_->OnInitDialog();
    for (int r = 0; r < riskCount; ++r) register_->AddRisk("").Title = "Risk " + std::to_string(r);
  }

  CRiskRegisterDlg& Register() { return *register_; }
  CBrenmoDoc& Plan() { return *plan_; }

 private:
  ApplicationContext application_;
  std::unique_ptr<CBrenmoDoc> plan_ = std::make_unique<CBrenmoDoc>(application_);
  std::unique_ptr<CRiskRegisterDlg> register_;
};

void BM_RegisterDocumentSave(benchmark::State& state) {
  RegisterDocumentBenchPlan plan(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(plan.Register().SaveRegister());
  state.counters["bytes"] = static_cast<double>(plan.Plan().GetPlanTexts().GetPlanData(kRiskRegisterPlanData).size());
}

void BM_RegisterDocumentLoad(benchmark::State& state) {
  RegisterDocumentBenchPlan plan(static_cast<int>(state.range(0)));
  plan.Register().SaveRegister();
  const std::string text = plan.Plan().GetPlanTexts().GetPlanData(kRiskRegisterPlanData);
  std::size_t read = 0;
  for (auto _ : state) {
    plan.Register().ClearRisks();
    plan.Register().LoadRegisterXml(text);
    read = plan.Register().m_listRisks.size();
  }
  state.counters["risks"] = static_cast<double>(read);
}

void BM_RegisterNextRiskIdOverDenseIds(benchmark::State& state) {
  RegisterDocumentBenchPlan plan(static_cast<int>(state.range(0)));
  CRiskRegisterDlg& dlg = plan.Register();
  for (auto _ : state) {
    // Back to the first number: every id up to the last one is taken.
    dlg.m_nRiskIDNum = 1;
    benchmark::DoNotOptimize(dlg.NextRiskID());
  }
}

BENCHMARK(BM_RegisterDocumentSave)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterDocumentLoad)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterNextRiskIdOverDenseIds)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
