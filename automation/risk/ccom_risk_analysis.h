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
  HRESULT AddRunError(const std::string& Text) override;
  // A new graph object at each read, only for current results.
  HRESULT get_DistributionGraph(Ref<Dispatch>* result) override;
  HRESULT get_TornadoGraph(Ref<Dispatch>* result) override;

  // Results out (ccom_risk_analysis_results.cpp): percentiles and
  // statistics read or written into user fields, the iteration values as
  // comma-separated text, distributions as XML and into the distribution
  // analyzer. Failures with a text only carry no number.
  HRESULT ExportRiskData(const std::string& csvFileName, const std::string& commaDelimtedTaskNames,
                         const std::string& commaDelimtedResourceNames,
                         const std::string& commaDelimtedDCFNames) override;
  HRESULT SetTaskPercentiles(std::int32_t riskPercentileType, const std::string& UserFieldID, double percentile,
                             std::int16_t bShowProgress) override;
  HRESULT SetPlanPercentiles(std::int32_t riskPercentileType, std::int32_t UserField, std::int32_t Index,
                             double percentile, const std::string& ResourceName) override;
  HRESULT SetTaskStatistics(std::int32_t riskPercentileType, const std::string& UserFieldID,
                            std::int32_t riskStatistic, std::int16_t bShowProgress) override;
  HRESULT SetPlanStatistics(std::int32_t riskPercentileType, std::int32_t UserField, std::int32_t Index,
                            std::int32_t riskStatistic, const std::string& ResourceName) override;
  HRESULT GetPlanPercentile(std::int32_t riskPercentileType, double percentile, const std::string& bstrResourceName,
                            Variant* result) override;
  HRESULT GetPlanStatistic(std::int32_t riskPercentileType, std::int32_t riskStatistic,
                           const std::string& strResourceName, Variant* result) override;
  HRESULT GetTaskPercentile(const std::string& TaskID, std::int32_t riskPercentileType, double percentile,
                            Variant* result) override;
  HRESULT GetTaskStatistic(const std::string& TaskID, std::int32_t riskPercentileType, std::int32_t riskStatistic,
                           Variant* result) override;
  HRESULT AddToDistributionAnalyzer(std::int32_t Type, const std::string& ID, Variant* result) override;
  // Only a one-dimensional list of reals or dates is taken; anything else is
  // a type mismatch and adds nothing.
  HRESULT AddToDistributionAnalyzer2(const Variant& Array, const std::string& Name, std::int32_t Type,
                                     Variant* result) override;
  HRESULT ExportToXML(std::int32_t eType, const std::string& strID, const std::string& strFile,
                      Variant* result) override;
  HRESULT GetCumulativePercentageAtTaskValue(const std::string& TaskID, std::int32_t riskPercentileType,
                                             const Variant& var, double* result) override;
  HRESULT GetCumulativePercentageAtPlanValue(std::int32_t riskPercentileType, const Variant& var,
                                             const std::string& bstrResourceName, double* result) override;

 private:
  using RiskPlanObject::RiskPlanObject;
  // A field-writing member's answer, after the refresh every one of them ends with.
  HRESULT AfterFieldWrites(bool done);
};

}  // namespace quel
