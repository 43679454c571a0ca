/*
 * Holds the rules for values typed into the run dialogs, apart from any window. The checks return
 * an empty result to accept and a message to refuse, stopping at the first rule broken; the other
 * functions correct or convert values between their stored and shown forms.
 */
#include "risk/run/checks/risk_run_dialog_rules.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// The results file's size limit and the bytes of one record.
constexpr long long kResultsFileLimit = 2140000000;
constexpr long long kResultsRecordBytes = 24;
constexpr int kCashFlowPeriodSubUnit = 7;
constexpr int kCashFlowPeriodLast = 10;

bool InRange(int value, int minimum, int maximum) { return value >= minimum && value <= maximum; }

}  // namespace

std::string IntegerRangeMessage(int minimum, int maximum) {
  return Format("Please enter an integer between %d and %d.", minimum, maximum);
}

int RiskIterationLimit(int taskCount, int resourceCount, bool saveResourceData, bool saveNpvAndIrr) {
  // The count starts at one more than the tasks. With 99 tasks, 20 resources and both options on
  // there are 122 entries of 24 bytes, 2928 per iteration, so the limit is 730874. The task count
  // must not be negative, or the divisor could reach zero.
  long long entries = static_cast<long long>(taskCount) + 1;
  if (saveResourceData) entries += resourceCount;
  if (saveNpvAndIrr) entries += 2;
  return static_cast<int>(kResultsFileLimit / (entries * kResultsRecordBytes));
}

RiskRunDialogRefusal CheckRiskRunDialog(const RiskRunDialogValues& values, int taskCount, int resourceCount) {
  if (values.viewType == kRiskViewProbabilisticCashFlow && !values.createCashFlow)
    return {kStrCashFlowNotCollected, LoadResString(kStrCashFlowNotCollected)};
  // With convergence on, the typed iteration count is not checked at all; the cash flow rule above
  // still applies.
  if (values.convergence) return {};
  // The edit's own range comes first, as the data exchange reads it.
  if (!InRange(values.iterations, kRiskIterationsMinimum, kRiskIterationsMaximum))
    return {0, IntegerRangeMessage(kRiskIterationsMinimum, kRiskIterationsMaximum)};
  const int limit = RiskIterationLimit(taskCount, resourceCount, values.saveResourceData, values.saveNpvAndIrr);
  if (limit < values.iterations)
    return {kStrTooManyIterations, Format(LoadResString(kStrTooManyIterations), limit)};
  return {};
}

void SelectRiskViewType(RiskRunDialogValues& values, int viewType) {
  values.viewType = viewType;
  // Switched on with the view, so CheckRiskRunDialog does not refuse the choice; picking another
  // view later leaves it on.
  if (viewType == kRiskViewProbabilisticCashFlow) values.createCashFlow = true;
}

int CorrectCashFlowCollectionPeriod(int period, int subUnitsPerDay) {
  if (period < 0 || period > kCashFlowPeriodLast) return 1;
  // With 8 sub-units a day period 7 becomes 0; with 24 or more it stays. Numbers outside 0 to 10
  // have already become 1.
  if (period == kCashFlowPeriodSubUnit && subUnitsPerDay < 24) return 0;
  return period;
}

RiskTestRunValues RiskTestRunValuesFromStored(int storedPercentile, int storedThreshold) {
  RiskTestRunValues values;
  values.threshold = storedThreshold;
  // The sign carries the choice: -80 means most likely with 80 kept in the percentile, 80 means
  // the percentile itself, and 0 counts as most likely.
  values.useMostLikely = storedPercentile <= 0;
  values.percentile = storedPercentile <= 0 ? -storedPercentile : storedPercentile;
  return values;
}

int StoredRiskTestRunPercentile(const RiskTestRunValues& values) {
  return values.useMostLikely ? -values.percentile : values.percentile;
}

std::string CheckRiskTestRunValues(const RiskTestRunValues& values) {
  if (!InRange(values.percentile, 0, 100) || !InRange(values.threshold, 0, 100)) return IntegerRangeMessage(0, 100);
  return {};
}

std::string CheckRiskConvergenceValues(const RiskConvergenceValues& values) {
  for (int i = 0; i < 2; ++i) {
    const float tolerance = static_cast<float>(values.tolerance[i]);
    // Both sides are narrowed to float, so a tolerance entered as exactly 0.0001 still meets the
    // bound. Written as a negated test so that NaN, which fails every comparison, is refused.
    if (!(tolerance >= static_cast<float>(kConvergenceToleranceMinimum) &&
          tolerance <= static_cast<float>(kConvergenceToleranceMaximum)))
      return "Please enter a number between 0.0001 and 100.";
    if (!InRange(values.iterations[i], kConvergenceIterationsMinimum, kConvergenceIterationsMaximum))
      return IntegerRangeMessage(kConvergenceIterationsMinimum, kConvergenceIterationsMaximum);
  }
  return {};
}

}  // namespace quel
