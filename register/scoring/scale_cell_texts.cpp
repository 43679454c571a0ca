/*
 * Turns the limits of a scoring scale into band texts and typed texts back into numbers. Numbers
 * and durations go through the document's own forms when there is a plan, and are read or written
 * as plain numbers when the pointer is null. Schedule limits count plan time units, so a duration
 * is first read as sub-units and then divided by the sub-units of one unit.
 */
#include "register/scoring/scale_cell_texts.h"

#include <cmath>

#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"
#include "register/register_numbers.h"
#include "register/risk_pid.h"

namespace quel {

namespace {

std::string DecimalText(const CBrenmoDoc* document, double value) {
  return document != nullptr ? document->FormatDecimalTrimmed(value) : RegisterPointText(value);
}

// Sub-units of one plan time unit; 0 without a plan or when it does not read.
int SubUnitsPerPlanUnit(const CBrenmoDoc* document) {
  if (document == nullptr) return 0;
  std::string one = "1";
  // A duration that does not read gives 0, which both callers take as "no unit known" and so do
  // not divide by it.
  return document->DurationTextToSubUnits(one, false, false).value_or(0);
}

}  // namespace

std::string WithoutSigns(std::string_view text, std::string_view signs) {
  std::string kept;
  for (const char c : text)
    if (signs.find(c) == std::string_view::npos) kept += c;
  return kept;
}

// Neighbouring bands share a border: with a level 2 limit of 10, level 1 reads "<=10%" and level 2
// reads ">10%".
std::string ProbabilityBandText(const CRiskPID& scheme, int level) {
  const CBrenmoDoc* document = scheme.probability.GetDocument();
  if (level == 1) return "<=" + DecimalText(document, scheme.probability.GetThresholdValue(2)) + "%";
  return ">" + DecimalText(document, scheme.probability.GetThresholdValue(level)) + "%";
}

std::string ImpactBandText(const CRiskScore& impactType, int level) {
  if (impactType.type != RiskScoreType::Cost && impactType.type != RiskScoreType::Schedule)
    return impactType.GetThresholdText(level, true);
  if (level == 1) return "<=" + impactType.GetThresholdText(2, true);
  return ">" + impactType.GetThresholdText(level, true);
}

double ProbabilityFromBandText(const CBrenmoDoc* document, std::string_view text) {
  const std::string number = WithoutSigns(text, "<>=%");
  // Only leading spaces are skipped, so "> 25%" becomes " 25" and then "25". `digits` points into
  // `number`, which must live until the parse is done.
  std::size_t start = 0;
  while (start < number.size() && number[start] == ' ') ++start;
  const std::string_view digits = std::string_view(number).substr(start);
  return document != nullptr ? document->ParseNumber(digits, true) : ParseDoublePrefix(digits);
}

double ScheduleValueFromText(const CBrenmoDoc* document, std::string_view text) {
  const int perUnit = SubUnitsPerPlanUnit(document);
  // A positive unit also proves that `document` is not null, which the call below relies on.
  if (perUnit <= 0) return ParseDoublePrefix(text);
  std::string duration(text);
  const std::optional<int> subUnits = document->DurationTextToSubUnits(duration, false, false);
  // With 480 sub-units to the unit, a text that reads as 720 gives 1.5.
  return subUnits ? static_cast<double>(*subUnits) / perUnit : 0.0;
}

int ScheduleValueToSubUnits(const CBrenmoDoc* document, double value) {
  const int perUnit = SubUnitsPerPlanUnit(document);
  // The cast cuts the fraction off toward zero; without a known unit the value itself is taken as
  // sub-units.
  return static_cast<int>(perUnit > 0 ? value * perUnit : value);
}

void SetImpactBandFromText(CRiskScore& impactType, int level, std::string_view text) {
  const CBrenmoDoc* document = impactType.GetDocument();
  if (impactType.type == RiskScoreType::Cost) {
    const std::string money = WithoutSigns(text, ">");
    impactType.SetThresholdValue(level, document != nullptr ? document->ParseNumber(money, true)
                                                            : ParseDoublePrefix(money));
  } else if (impactType.type == RiskScoreType::Schedule) {
    impactType.SetThresholdValue(level, ScheduleValueFromText(document, WithoutSigns(text, ">")));
  } else {
    impactType.SetThresholdText(level, text);
  }
}

}  // namespace quel
