#pragma once
// The RiskAnalysis object of a plan (a new one at every Plan.RiskAnalysis
// read): the run, one iteration's results, the plan's random generator,
// samples of a risk's distribution, the results file's state and the
// option and sensitivity objects.
#include "automation/risk/risk_plan_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMRiskAnalysis final : public RiskPlanObject<RiskAnalysisStub> {
 public:
  static Ref<CCOMRiskAnalysis> Create(AutomationHost& host, PlanDocumentRef document);

  HRESULT get_Options(Ref<Dispatch>* result) override;
  HRESULT get_SensitivitySettings(Ref<Dispatch>* result) override;
  // A run that did not complete fails with the after-change step's problem
  // (5620) or with no number and no text.
  HRESULT Analyse() override;
  HRESULT RiskResult(std::int32_t Iteration, std::int32_t eDataType, const std::string& TaskOrResourceName,
                     Variant* result) override;
  HRESULT GetRand(double* result) override;
  // Risks count from 1 in the plan's risk list.
  HRESULT SampleFromDistribution(std::int32_t RiskId, double rand, double* result) override;
  HRESULT RskFileIsValid(std::int16_t* result) override;
  // Only for current results; the graph objects are not there yet (5003).
  HRESULT get_DistributionGraph(Ref<Dispatch>* result) override;
  HRESULT get_TornadoGraph(Ref<Dispatch>* result) override;

 private:
  using RiskPlanObject::RiskPlanObject;
  HRESULT GraphOfCurrentResults();
};

}  // namespace quel
