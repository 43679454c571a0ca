// CRiskFile: statistics, percentiles, confidences, bars and value texts of
// the loaded item.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/dates/ole_date_time.h"
#include "core/text_format.h"
#include "model/dates/time_axis.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// A value as a whole number of sub-units or a plan time, within int range.
int ToWholeUnits(double value) {
  // Needed ahead of the clamp: fmax passes over a NaN and returns the other argument, so without
  // this test a NaN would come out as the lowest int instead of 0.
  if (!(value == value)) return 0;  // NaN
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  // Clamped before the cast, since converting a double outside the int range is undefined. 1e12
  // becomes 2147483647, and -2.7 is cut towards zero to -2.
  return static_cast<int>(std::trunc(std::fmin(std::fmax(value, kLow), kHigh)));
}

}  // namespace

// Most statistics are read from the distribution computed at loading; the two confidences are
// worked out on each call from the current reference values. An unknown index gives 0.
double CRiskFile::GetStatistic(int index) const {
  switch (index) {
    case kMinimum:
      return selection_.distribution.minimum;
    case kMaximum:
      return selection_.distribution.maximum;
    case kMean:
      return selection_.distribution.mean;
    case kMedian:
      return selection_.distribution.median;
    case kMode:
      return selection_.distribution.mode;
    case kStdDeviation:
      return selection_.distribution.stdDeviation;
    case kVariance:
      return selection_.distribution.variance;
    case kSkewness:
      return selection_.distribution.skewness;
    case kKurtosis:
      return selection_.distribution.kurtosis;
    case kDeterministicConfidence:
      return GetDeterministicConfidence(false);
    case kTargetConfidence:
      return GetTargetConfidence(false);
    case kMaxHits:
      return selection_.distribution.maxHits;
    case kIterationTotal:
      return selection_.iterationTotal;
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
      // These five are values of the item itself and take its format, such as a date or a currency
      // amount. The spread and shape figures below are plain numbers.
      text = FormatValue(value, selection_.type);
      break;
    case kStdDeviation:
    case kVariance:
    case kSkewness:
    case kKurtosis:
      text = plan_->FormatMagnitudeNumber(value);
      break;
    case kMaxHits:
      text = Format("%d", selection_.distribution.maxHits);
      break;
    case kIterationTotal:
      text = Format("%d", selection_.iterationTotal);
      break;
    // The two confidences arrive here, already on a scale of 0 to 100, and so does an unknown
    // index, which shows as zero percent.
    default:
      text = plan_->FormatPercent(value, plan_->GetCurrencyDecimals());
      break;
  }
}

// Type -1 stands for the type of the selected item. Whole plan and task are taken from the
// selection in either case.
std::string CRiskFile::FormatValue(double value, int type) const {
  return FormatValueAs(value, type == -1 ? selection_.type : type, selection_.wholePlan, selection_.taskEntry);
}

std::string CRiskFile::FormatTaskValue(double value, int type, int entry) const {
  // Independent of the selection. The whole-plan entry is recognised through header_.tasks, which
  // is consulted only once the layout is loaded.
  return FormatValueAs(value, type, layoutLoaded_ && entry == header_.tasks, entry);
}

std::string CRiskFile::FormatValueAs(double value, int type, bool wholePlan, int taskEntry) const {
  if (plan_ == nullptr || type < 0 || type >= kResultTypeCount) return {};
  if (analyzerData_ && IsTimeResultType(type)) {
    const int perDay = std::max(1, constants_.subUnitsPerDay);
    // Analyzer durations are in days and are brought to sub-units first: 2.5 days at 480 sub-units
    // per day make 1200.
    if (!IsDateResultType(type)) return plan_->FormatDuration(ToWholeUnits(value * perDay + 0.5), true, -1);
    // A calendar day number as the plan time of the sub-unit it falls in.
    const double axisDay = OleDateTime(constants_.axisStartYear, constants_.axisStartMonth, 1).GetValue();
    // Days since the axis start become minutes, less the minutes before the working day starts.
    // With axis day 45000, value 45001.5 and a start at minute 480, this is 1.5 * 1440 - 480 =
    // 1680. At 480 sub-units per day that gives plan time 1680 * 480 / 1440 = 560.
    const double minutes = (value - axisDay) * static_cast<double>(kMinutesPerDay) - startTimeMinutes_;
    // The tiny addition keeps a quotient that rounding left just below a whole number, such as
    // 559.9999999999, from falling into the sub-unit before.
    return plan_->FormatDate(ToWholeUnits(std::floor(minutes * perDay / static_cast<double>(kMinutesPerDay) + 1e-9)),
                             type == kResultFinish);
  }
  switch (type) {
    case kResultResources:
      return plan_->FormatMagnitudeNumber(value);
    case kResultDuration:
    case kResultFloat: {
      return plan_->FormatDuration(ToWholeUnits(value + 0.5), wholePlan, wholePlan ? -1 : taskEntry);
    }
    case kResultStart:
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
  return GetResultPercentile(selection_.distribution, probability, interpolate, fromTop);
}

double CRiskFile::GetConfidence(double value) const { return GetResultConfidence(selection_.distribution, value); }

// Confidences are percentages, so the complement of 35 is 65. The reference value used is the one
// set by the latest ReadItemValues.
double CRiskFile::GetDeterministicConfidence(bool complement) const {
  const double confidence = GetDeterministicResultConfidence(selection_.distribution, selection_.reference.deterministic);
  return complement ? 100.0 - confidence : confidence;
}

double CRiskFile::GetTargetConfidence(bool complement) const {
  const double confidence = GetTargetResultConfidence(selection_.distribution, selection_.reference.target);
  return complement ? 100.0 - confidence : confidence;
}

ResultBarSettings CRiskFile::BarSettings() const {
  ResultBarSettings settings;
  settings.constants = constants_;
  settings.wholePlan = selection_.wholePlan;
  // Analyzer data holds whole days: bars are counted in days.
  if (analyzerData_) {
    // Changes the copy in settings only; constants_ keeps the real sub-units per day, which
    // FormatValueAs still needs.
    settings.constants.subUnitsPerDay = 1;
    settings.wholePlan = true;
  }
  return settings;
}

// Bars are built only on request and cleared by each new load. BuildBars and GetBarWidth both take
// their settings from BarSettings, so the width reported matches the bars built for the same
// unitsPerBar.
void CRiskFile::BuildBars(double unitsPerBar) { BuildResultBars(selection_.distribution, unitsPerBar, BarSettings(), bars_); }

double CRiskFile::GetBarWidth(double unitsPerBar) const { return GetResultBarWidth(selection_.type, unitsPerBar, BarSettings()); }

}  // namespace quel
