// The plan's probabilistic cash flow: its input fingerprint, the default
// analysis settings of a new plan, the collection during a risk run and the
// net present value of each iteration.
#include "document/cashflow/document_cash_flow.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/input_fingerprint_cache.h"
#include "document/document_messages.h"
#include "document/document_parts.h"
#include "risk/inputs/plan_risk_list.h"

namespace quel {

PlanCashFlow& CBrenmoDoc::GetCashFlow() {
  if (!cashFlow_)
    cashFlow_ = std::make_unique<quel::DocumentCashFlow>(MakePlanCashFlowParts(*this, GetPlanTexts(), &parts_->riskPlan_));
  return cashFlow_->services;
}

double CBrenmoDoc::ComputeInputFingerprint() { return GetCashFlow().ComputeInputFingerprint(); }

double CBrenmoDoc::CurrentInputFingerprint() {
  // A run moves the plan's inputs from iteration to iteration.
  if (riskRunning_) {
    if (fingerprintCache_) fingerprintCache_->Forget();
    return ComputeInputFingerprint();
  }
  if (!fingerprintCache_) fingerprintCache_ = std::make_unique<InputFingerprintCache>();
  // Read through the const accessors, which count no change.
  const CBrenmoDoc& plan = *this;
  const int risks = plan.GetRiskList().GetCount();
  double value = 0.0;
  if (fingerprintCache_->Lookup(plan.GetRecords(), changeCount_, risks, value)) return value;
  value = ComputeInputFingerprint();
  fingerprintCache_->Keep(plan.GetRecords(), changeCount_, risks, value);
  return value;
}

bool CBrenmoDoc::BuildDefaultCashFlowSettings() { return GetCashFlow().CreateDefaultPcfSettings(); }

bool CBrenmoDoc::BeginCashFlowCollection(const std::string& settings, const std::filesystem::path& resultsFile) {
  auto run = std::make_unique<CPCFData>(GetCashFlow(), resultsFile);
  if (!run->LoadSettings(settings)) {
    cashFlow_->services.SetRunCollection(nullptr);
    cashFlow_->run.reset();
    return false;
  }
  cashFlow_->run = std::move(run);
  cashFlow_->services.SetRunCollection(cashFlow_->run.get());
  return true;
}

void CBrenmoDoc::CollectCashFlowIteration(int iteration) {
  if (cashFlow_ && cashFlow_->run) cashFlow_->run->CollectIteration(iteration);
}

void CBrenmoDoc::FinishCashFlowCollection() {
  if (!cashFlow_ || !cashFlow_->run) return;
  const std::unique_ptr<CPCFData> run = std::move(cashFlow_->run);
  cashFlow_->services.SetRunCollection(nullptr);
  // The risk results stand without the cash-flow data; the planner is told
  // why the data file is missing or old.
  if (!run->Close()) ShowDocumentMessage(context_, run->GetSaveError());
}

int CBrenmoDoc::ComputeRiskCashFlow(double& npv, double& irr) {
  GetCashFlow().ComputeNetPresentValue(cashFlow_->iteration);
  npv = cashFlow_->iteration.netPresentValue;
  irr = cashFlow_->iteration.irr;
  return cashFlow_->iteration.irrResult;
}

}  // namespace quel
