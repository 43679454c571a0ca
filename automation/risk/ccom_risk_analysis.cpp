/*
 * Answers a script's risk analysis calls on one plan by passing them to the wrapper and turning
 * its result into an HRESULT. The option, sensitivity and graph members create a new object on
 * each read, bound to the same document reference. AddRunError is the exception to the wrapper
 * route, as it writes straight into the state of the run in progress.
 */
#include "automation/risk/ccom_risk_analysis.h"

#include "automation/graphs/ccom_histogram.h"
#include "automation/graphs/ccom_tornado_graph.h"
#include "automation/risk/ccom_risk_analysis_options.h"
#include "automation/risk/ccom_sensitivity_settings.h"
#include "document/brenmo_doc.h"
#include "risk/run/monte_carlo_state.h"
#include "platform/string_ids.h"

namespace quel {

bool IsPlanRiskRunning(const CGhostPlan& ghost) {
  const CBrenmoDoc* plan = ghost.GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

Ref<CCOMRiskAnalysis> CCOMRiskAnalysis::Create(AutomationHost& host, PlanDocumentRef document) {
  return Ref<CCOMRiskAnalysis>(new CCOMRiskAnalysis(host, std::move(document)));
}

HRESULT CCOMRiskAnalysis::get_Options(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMRiskAnalysisOptions::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMRiskAnalysis::get_SensitivitySettings(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMSensitivitySettings::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMRiskAnalysis::Analyse() {
  if (Wrapper().Analyse()) return S_OK;
  // A number of 0 means there is no numbered problem to report, so the text is left empty as well.
  const int number = Wrapper().GetErrorNumber();
  return ReportObjectError(Interface(), number, number != 0 ? Wrapper().GetErrorText() : std::string());
}

HRESULT CCOMRiskAnalysis::RiskResult(std::int32_t Iteration, std::int32_t eDataType,
                                     const std::string& TaskOrResourceName, Variant* result) {
  return Answer(Wrapper().RiskResult(Iteration, eDataType, TaskOrResourceName, *result));
}

HRESULT CCOMRiskAnalysis::GetRand(double* result) {
  *result = Wrapper().GetRand();
  return S_OK;
}

HRESULT CCOMRiskAnalysis::SampleFromDistribution(std::int32_t RiskId, double rand, double* result) {
  // Scripts count risks from 1 and the wrapper from 0, so risk 1 is passed as 0. No range test is
  // made here; a refusal by the wrapper comes back through Answer.
  return Answer(Wrapper().SampleFromDistribution(RiskId - 1, rand, *result));
}

HRESULT CCOMRiskAnalysis::AddRunError(const std::string& Text) {
  CBrenmoDoc* plan = GetDocument();
  // The error list belongs to the run state, so text is taken only while a run is going on;
  // otherwise the call fails with a bare E_FAIL.
  if (plan == nullptr || !plan->IsRiskRunning()) return E_FAIL;
  plan->GetRiskRunState().m_arrRiskRunErrors.push_back(Text);
  return S_OK;
}

// Results that are not valid are a normal answer here, with S_OK; the graph members below treat
// the same state as an error.
HRESULT CCOMRiskAnalysis::RskFileIsValid(std::int16_t* result) {
  *result = Wrapper().RskFileIsValid() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CCOMRiskAnalysis::get_DistributionGraph(Ref<Dispatch>* result) {
  // The check has to come first, as the error text is read from the wrapper after it. It is made
  // when the graph is requested.
  if (!Wrapper().RskFileIsValid()) return ReportUnnumberedError(Interface(), Wrapper().GetErrorText());
  *result = Ref<Dispatch>(CCOMHistogram::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMRiskAnalysis::get_TornadoGraph(Ref<Dispatch>* result) {
  if (!Wrapper().RskFileIsValid()) return ReportUnnumberedError(Interface(), Wrapper().GetErrorText());
  *result = Ref<Dispatch>(CCOMTornadoGraph::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}

}  // namespace quel
