// CRiskFile: statistics, percentiles, confidences, bars and value texts of
// the loaded item.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ole_date_time.h"
#include "core/text_format.h"
#include "model/dates/time_axis.h"
#include "risk/engine/results/risk_results_file.h"

namespace quel {

namespace {

// A value as a whole number of sub-units or a plan time, within int range.
int ToWholeUnits(double value) {
  // NaN needs its own test: std::fmax returns the other operand for a NaN, so the clamp below
  // would turn it into the smallest int.
  if (!(value == value)) return 0;  // NaN
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  // The clamp comes before the cast because converting an out-of-range double to int is undefined.
  // The fraction is cut toward zero, 2.7 to 2 and -2.7 to -2, so callers that want rounding or a
  // floor apply it first.
  return static_cast<int>(std::trunc(std::fmin(std::fmax(value, kLow), kHigh)));
}

}  // namespace

// Most values are read from the distribution, but the two confidences are computed on each call
// from the reference values. An unknown index gives 0, which a caller can't tell from a real 0.
double CRiskFile::GetStatistic(int index) const {
  switch (index) {
    case kMinimum:
      return distribution_.minimum;
    case kMaximum:
      return distribution_.maximum;
    case kMean:
      return distribution_.mean;
    case kMedian:
      return distribution_.median;
    case kMode:
      return distribution_.mode;
    case kStdDeviation:
      return distribution_.stdDeviation;
    case kVariance:
      return distribution_.variance;
    case kSkewness:
      return distribution_.skewness;
    case kKurtosis:
      return distribution_.kurtosis;
    case kDeterministicConfidence:
      return GetDeterministicConfidence(false);
    case kTargetConfidence:
      return GetTargetConfidence(false);
    case kMaxHits:
      return distribution_.maxHits;
    case kIterationTotal:
      return iterationTotal_;
    default:
      return 0.0;
  }
}

void CRiskFile::GetStatisticText(std::string& text, int index) const {
  text.clear();
  if (plan_ == nullptr) return;
  const double value = GetStatistic(index);
  switch (index) {
    case kMinimum:
    case kMaximum:
    case kMean:
    case kMedian:
    case kMode:
      text = FormatValue(value, type_);
      break;
    case kStdDeviation:
    case kVariance:
    case kSkewness:
    case kKurtosis:
      text = plan_->FormatMagnitudeNumber(value);
      break;
    case kMaxHits:
      // The two counts are formatted from their own fields, not from the double that GetStatistic
      // returned.
      text = Format("%d", distribution_.maxHits);
      break;
    case kIterationTotal:
      text = Format("%d", iterationTotal_);
      break;
    default:
      // Reached by the two confidences, which are percentages; an unknown index also lands here
      // and shows 0 as a percentage.
      text = plan_->FormatPercent(value, plan_->GetCurrencyDecimals());
      break;
  }
}

// A type of -1 stands for the type of the loaded item. Without a plan, or with a type outside the
// known range, the text is empty. Analyzer data holds times in days and is converted to sub-units
// first; other values go straight to the formatter for their type.
std::string CRiskFile::FormatValue(double value, int type) const {
  if (type == -1) type = type_;
  if (plan_ == nullptr || type < 0 || type >= kResultTypeCount) return {};
  if (analyzerData_ && IsTimeResultType(type)) {
    const int perDay = std::max(1, constants_.subUnitsPerDay);
    // Days become sub-units, and adding 0.5 before the cut rounds a non-negative value to the
    // nearest one: with 8 sub-units per day, 2.3 days give 18.4, then 18.9, then 18.
    if (!IsDateResultType(type)) return plan_->FormatDuration(ToWholeUnits(value * perDay + 0.5), true, -1);
    // A calendar day number as the plan time of the sub-unit it falls in.
    const double axisDay = OleDateTime(constants_.axisStartYear, constants_.axisStartMonth, 1).GetValue();
    const double minutes = (value - axisDay) * static_cast<double>(kMinutesPerDay) - startTimeMinutes_;
    // The 1e-9 keeps a quotient that rounding error left just below a whole number, such as
    // 3.9999999999, from dropping to 3. The floor must precede ToWholeUnits, since for a time
    // before the axis start, -0.25 belongs to sub-unit -1 while cutting toward zero would give 0.
    return plan_->FormatDate(ToWholeUnits(std::floor(minutes * perDay / static_cast<double>(kMinutesPerDay) + 1e-9)),
                             type == kResultFinish);
  }
  switch (type) {
    case kResultResources:
      return plan_->FormatMagnitudeNumber(value);
    case kResultDuration:
    case kResultFloat: {
      // The value is already in sub-units here, so it is only rounded, 12.6 to 13. A whole-plan
      // result passes -1 in place of a task entry.
      return plan_->FormatDuration(ToWholeUnits(value + 0.5), wholePlan_, wholePlan_ ? -1 : taskEntry_);
    }
    case kResultStart:
      // Unlike durations, plan times are cut and not rounded, so 12.6 stays in sub-unit 12.
      return plan_->FormatDate(ToWholeUnits(value), false);
    case kResultFinish:
      return plan_->FormatDate(ToWholeUnits(value), true);
    case kResultIrr:
      return plan_->FormatPercent(value, 2);
    default:  // Cost, NPV
      return plan_->FormatCurrency(value);
  }
}

double CRiskFile::GetPercentileValue(double probability, bool interpolate, bool fromTop) const {
  return GetResultPercentile(distribution_, probability, interpolate, fromTop);
}

double CRiskFile::GetConfidence(double value) const { return GetResultConfidence(distribution_, value); }

double CRiskFile::GetDeterministicConfidence(bool complement) const {
  const double confidence = GetDeterministicResultConfidence(distribution_, reference_.deterministic);
  // The complement is the remaining share in percent: a confidence of 30 gives 70.
  return complement ? 100.0 - confidence : confidence;
}

double CRiskFile::GetTargetConfidence(bool complement) const {
  const double confidence = GetTargetResultConfidence(distribution_, reference_.target);
  return complement ? 100.0 - confidence : confidence;
}

// Works on copies, so constants_ keeps the real sub-units per day that FormatValue needs.
// BuildBars and GetBarWidth both take their settings from here and therefore count in the same
// unit.
ResultBarSettings CRiskFile::BarSettings() const {
  ResultBarSettings settings;
  settings.constants = constants_;
  settings.wholePlan = wholePlan_;
  // Analyzer data holds whole days: bars are counted in days.
  if (analyzerData_) {
    settings.constants.subUnitsPerDay = 1;
    settings.wholePlan = true;
  }
  return settings;
}

void CRiskFile::BuildBars(double unitsPerBar) { BuildResultBars(distribution_, unitsPerBar, BarSettings(), bars_); }

double CRiskFile::GetBarWidth(double unitsPerBar) const { return GetResultBarWidth(type_, unitsPerBar, BarSettings()); }

}  // namespace quel
