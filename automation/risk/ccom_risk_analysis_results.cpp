// The RiskAnalysis object's members that take results out of the plan: they
// hand the script's arguments to the plan wrapper and turn its refusals into
// this object's errors.
#include "automation/binding/ccom_helper.h"
#include "automation/risk/ccom_risk_analysis.h"
#include "document/brenmo_doc.h"
#include "platform/automation/variant.h"

namespace quel {

// Common ending of the four Set members below. Each passes its wrapper call as the argument, so
// the writes are over before the refresh starts. Without a plan the refresh is skipped, but the
// script still gets its answer.
HRESULT CCOMRiskAnalysis::AfterFieldWrites(bool done) {
  // Refused or not, the views show the fields as they now are.
  if (CBrenmoDoc* plan = GetDocument(); plan != nullptr) CCOMHelper::RefreshAfterChange(*plan);
  return Answer(done);
}

// Goes straight to Answer with no refresh, unlike the Set members, which write into the plan's
// fields. The three name lists are handed on as single strings; nothing is split here.
HRESULT CCOMRiskAnalysis::ExportRiskData(const std::string& csvFileName, const std::string& commaDelimtedTaskNames,
                                         const std::string& commaDelimtedResourceNames,
                                         const std::string& commaDelimtedDCFNames) {
  return Answer(
      Wrapper().ExportRiskData(csvFileName, commaDelimtedTaskNames, commaDelimtedResourceNames, commaDelimtedDCFNames));
}

// The progress flag is compared with 0 rather than with 1, because an automation true arrives as
// -1. Both -1 and 1 therefore show progress.
HRESULT CCOMRiskAnalysis::SetTaskPercentiles(std::int32_t riskPercentileType, const std::string& UserFieldID,
                                             double percentile, std::int16_t bShowProgress) {
  return AfterFieldWrites(Wrapper().SetTaskPercentiles(riskPercentileType, UserFieldID, percentile, bShowProgress != 0));
}

// The wrapper counts from 0, so a script's Index 1 goes down as 0 and Index 3 as 2. Keep the shift
// here and in SetPlanStatistics alike, or the two would write to different user values for the
// same Index.
HRESULT CCOMRiskAnalysis::SetPlanPercentiles(std::int32_t riskPercentileType, std::int32_t UserField,
                                             std::int32_t Index, double percentile, const std::string& ResourceName) {
  // Scripts count the plan's user values from 1.
  return AfterFieldWrites(Wrapper().SetPlanPercentiles(riskPercentileType, UserField, Index - 1, percentile, ResourceName));
}

// Same path as SetTaskPercentiles, with a statistic code in place of the percentile.
HRESULT CCOMRiskAnalysis::SetTaskStatistics(std::int32_t riskPercentileType, const std::string& UserFieldID,
                                            std::int32_t riskStatistic, std::int16_t bShowProgress) {
  return AfterFieldWrites(
      Wrapper().SetTaskStatistics(riskPercentileType, UserFieldID, riskStatistic, bShowProgress != 0));
}

HRESULT CCOMRiskAnalysis::SetPlanStatistics(std::int32_t riskPercentileType, std::int32_t UserField,
                                            std::int32_t Index, std::int32_t riskStatistic,
                                            const std::string& ResourceName) {
  return AfterFieldWrites(
      Wrapper().SetPlanStatistics(riskPercentileType, UserField, Index - 1, riskStatistic, ResourceName));
}

// The four Get members only read, so they end in Answer and leave the views alone. The wrapper
// writes directly into *result, which must therefore point to a Variant.
HRESULT CCOMRiskAnalysis::GetPlanPercentile(std::int32_t riskPercentileType, double percentile,
                                            const std::string& bstrResourceName, Variant* result) {
  return Answer(Wrapper().GetPlanPercentile(riskPercentileType, percentile, bstrResourceName, *result));
}

HRESULT CCOMRiskAnalysis::GetPlanStatistic(std::int32_t riskPercentileType, std::int32_t riskStatistic,
                                           const std::string& strResourceName, Variant* result) {
  return Answer(Wrapper().GetPlanStatistic(riskPercentileType, riskStatistic, strResourceName, *result));
}

HRESULT CCOMRiskAnalysis::GetTaskPercentile(const std::string& TaskID, std::int32_t riskPercentileType,
                                            double percentile, Variant* result) {
  return Answer(Wrapper().GetTaskPercentile(TaskID, riskPercentileType, percentile, *result));
}

HRESULT CCOMRiskAnalysis::GetTaskStatistic(const std::string& TaskID, std::int32_t riskPercentileType,
                                           std::int32_t riskStatistic, Variant* result) {
  return Answer(Wrapper().GetTaskStatistic(TaskID, riskPercentileType, riskStatistic, *result));
}

// The Variant parameter is unnamed and never written, so the caller learns the outcome from the
// HRESULT alone.
HRESULT CCOMRiskAnalysis::AddToDistributionAnalyzer(std::int32_t Type, const std::string& ID, Variant*) {
  return Answer(Wrapper().AddToDistributionAnalyzer(Type, ID));
}

// Has two ways to fail: the wrapper may supply a failing HRESULT of its own, which goes to the
// script unchanged, or just return false, which becomes this object's usual error.
HRESULT CCOMRiskAnalysis::AddToDistributionAnalyzer2(const Variant& Array, const std::string& Name, std::int32_t Type,
                                                     Variant*) {
  // Starts as S_OK so that a refusal for which the wrapper sets no code can be told apart below.
  HRESULT refusal = S_OK;
  if (Wrapper().AddToDistributionAnalyzer2(Array, Name, Type, refusal)) return S_OK;
  // The Failed test matters: if the call returned false and refusal were still S_OK, returning
  // refusal would report success. That case goes to Answer(false) instead.
  return Failed(refusal) ? refusal : Answer(false);
}

HRESULT CCOMRiskAnalysis::ExportToXML(std::int32_t eType, const std::string& strID, const std::string& strFile,
                                      Variant*) {
  return Answer(Wrapper().ExportToXML(eType, strID, strFile));
}

// The reverse question to GetTaskPercentile: a value goes in and a percentage comes out. The value
// stays a Variant on its way to the wrapper, so no conversion happens here, while the answer is a
// plain double.
HRESULT CCOMRiskAnalysis::GetCumulativePercentageAtTaskValue(const std::string& TaskID,
                                                             std::int32_t riskPercentileType, const Variant& var,
                                                             double* result) {
  return Answer(Wrapper().GetCumulativePercentageAtTaskValue(TaskID, riskPercentileType, var, *result));
}

HRESULT CCOMRiskAnalysis::GetCumulativePercentageAtPlanValue(std::int32_t riskPercentileType, const Variant& var,
                                                             const std::string& bstrResourceName, double* result) {
  return Answer(Wrapper().GetCumulativePercentageAtPlanValue(riskPercentileType, var, bstrResourceName, *result));
}

}  // namespace quel
