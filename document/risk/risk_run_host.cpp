/*
 * Supplies the default outputs of a run by forwarding each step to the plan document, so a host
 * that overrides nothing still gets a cash flow. A collection is begun, filled one iteration at a
 * time, either from the plan itself or from values a worker has read, and then either finished or
 * abandoned.
 */
#include "document/risk/risk_run_host.h"

#include "document/brenmo_doc.h"
#include "document/cashflow/discounting.h"
#include "document/cashflow/pcf_data.h"
#include "document/cashflow/plan_cash_flow.h"

namespace quel {

bool IRiskRunHost::BeginCashFlow(CBrenmoDoc& plan, const std::string& settings,
                                 const std::filesystem::path& resultsFile) {
  return plan.BeginCashFlowCollection(settings, resultsFile);
}

void IRiskRunHost::CollectCashFlowIteration(CBrenmoDoc& plan, int iteration) {
  plan.CollectCashFlowIteration(iteration);
}

void IRiskRunHost::RecordCashFlowIteration(CBrenmoDoc& plan, const CashFlowIterationValues& values,
                                           int /*iteration*/) {
  // Without a collection in progress the values are dropped silently. The iteration number is
  // unused, so the order of calls alone decides the order of recording.
  if (CPCFData* collection = plan.GetCashFlow().GetRunCollection()) collection->RecordIteration(values);
}

void IRiskRunHost::FinishCashFlow(CBrenmoDoc& plan, int /*iterations*/) { plan.FinishCashFlowCollection(); }

void IRiskRunHost::AbandonCashFlow(CBrenmoDoc& plan) {
  // A collection whose settings are refused leaves none behind, and
  // nothing is written: that drops the one in progress.
  plan.BeginCashFlowCollection(std::string(), std::filesystem::path());
}

int IRiskRunHost::ComputeCashFlow(CBrenmoDoc& plan, double& npv, double& irr) {
  return plan.ComputeRiskCashFlow(npv, irr);
}

std::string IRiskRunHost::GetIrrFailureReason(int code) { return GetIrrResultText(code); }

}  // namespace quel
