/*
 * Compares each sampled input's distribution with the plan's own value and turns what it finds
 * into texts. CheckRiskInputs splits the list into runs, and for each switched-on input asks
 * CheckRisk for an error and CollectRiskWarnings for warnings. The three public comparisons and
 * CollectRiskWarnings share the same inner tests; the latter passes one derived range and one
 * PlannedValue through them, so neither is worked out twice for an input. Each run fills its own
 * result, and these are joined in list order at the end.
 */
#include "risk/run/checks/prerun_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/parallel_runs.h"
#include "core/text/code_conversions.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/inputs/risk_checks.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/run/checks/risk_warning_mask.h"
#include "risk/sampling/risk_distribution.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// Indexed by the input's kind, 0 to 2: kind 1 whose lowest value is too high takes 2074. A change
// to the order of the kinds must be made in these three tables too.
constexpr unsigned int kStrBelowRange[] = {2073, 2074, 2075};
constexpr unsigned int kStrAboveRange[] = {2076, 2077, 2078};
constexpr unsigned int kStrMostLikely[] = {9101, 9102, 9103};

constexpr double kQuantityTolerance = 0.0001;
constexpr double kNeutralShape = 4.0;

// Relies on the three kinds being consecutive numbers, as the text tables do.
bool IsValueKind(int kind) { return kind >= kRiskKindDuration && kind <= kRiskKindSubResource; }

const CTask* OwnerTask(const CRisk& risk, const PlanRecords& records) {
  return records.TryGetTask(risk.m_nTaskIndex);
}

// A duration input whose task is not Normal: it is never applied, so its
// values are not compared with anything.
bool IsOnTaskNotNormal(const CRisk& risk, const PlanRecords& records) {
  if (risk.m_nKind != kRiskKindDuration) return false;
  const CTask* task = OwnerTask(risk, records);
  return task != nullptr && task->TaskType != kTaskNormal;
}

// `derived`: the input's DerivedRange, worked out once per input.
double LowestValue(const CRisk& risk, const DistributionRange& derived) {
  switch (risk.m_nType) {
    // A Normal has no end of its own, so three deviations stand in: mean 10 and deviation 2 give 4
    // here and 16 in HighestValue.
    case kRiskTypeNormal: return risk.Param(kRiskParamMean) - 3.0 * risk.Param(kRiskParamStdDeviation);
    case kRiskTypeTrigen:
    case kRiskTypeLognormal: return derived.low;
    case kRiskTypeDiscrete: {
      // Starts at the largest double, so if no minimum is filled in, the result lies above the
      // planned value and the range test fails rather than passes.
      double value = std::numeric_limits<double>::max();
      risk.GetMinimum(value);
      return value;
    }
    default: return risk.Param(kRiskParamMin);
  }
}

double HighestValue(const CRisk& risk, const DistributionRange& derived) {
  switch (risk.m_nType) {
    case kRiskTypeNormal: return risk.Param(kRiskParamMean) + 3.0 * risk.Param(kRiskParamStdDeviation);
    case kRiskTypeTrigen:
    case kRiskTypeLognormal: return derived.high;
    case kRiskTypeDiscrete: {
      // Starts at 0, so if no maximum is filled in, a positive planned value counts as above the
      // range.
      double value = 0.0;
      risk.GetMaximum(value);
      return value;
    }
    default: return risk.Param(kRiskParamMax);
  }
}

bool HasMostLikelyToCompare(int type) {
  return type == kRiskTypeTriangle || type == kRiskTypeBetaPert || type == kRiskTypeModifiedBetaPert ||
         type == kRiskTypeTrigen;
}

// A symmetrical Modified BetaPert: its shape changes nothing.
bool IsShapeIgnored(const CRisk& risk) {
  if (risk.m_nType != kRiskTypeModifiedBetaPert) return false;
  const double low = risk.Param(kRiskParamMin);
  const double likely = risk.Param(kRiskParamMostLikely);
  const double high = risk.Param(kRiskParamMax);
  // Min 2, most likely 5 and Max 8 leave 3 on both sides, so a shape of 6 is reported and a shape
  // of 4 is not. The two distances are compared exactly, with no tolerance.
  return high - likely == likely - low && risk.Param(kRiskParamShape) != kNeutralShape;
}

std::string KindText(const unsigned int (&numbers)[3], int kind) {
  // The kind is not checked here: callers must have passed IsValueKind, or the index runs past the
  // table.
  return LoadResString(numbers[static_cast<unsigned>(kind)]);
}

// The input's planned value, read from the plan once per check: an
// assignment's or sub-resource's is looked up through its owner.
class PlannedValue {
 public:
  // Keeps a reference, so the risk must outlive this object.
  explicit PlannedValue(const CRisk& risk) : risk_(risk) {}
  double Get() {
    // Read on first use only: an input whose tests all return early never asks for the value.
    if (!read_) value_ = risk_.GetDeterministicValue();
    read_ = true;
    return value_;
  }

 private:
  const CRisk& risk_;
  double value_ = 0.0;
  bool read_ = false;
};

bool IsLowestBelowPlanned(const CRisk& risk, const PlanRecords& records, const DistributionRange& derived,
                          PlannedValue& planned) {
  // Tested before the planned value is asked for, so these inputs pass without a lookup.
  if (IsOnTaskNotNormal(risk, records)) return true;
  // Equality passes: a lowest value of 10 against a planned 10 gives no warning.
  return LowestValue(risk, derived) <= planned.Get();
}

bool IsHighestAbovePlanned(const CRisk& risk, const PlanRecords& records, const DistributionRange& derived,
                           PlannedValue& planned) {
  if (IsOnTaskNotNormal(risk, records)) return true;
  return HighestValue(risk, derived) >= planned.Get();
}

bool IsMostLikelyAsPlannedValue(const CRisk& risk, const PlanRecords& records, PlannedValue& planned) {
  if (IsOnTaskNotNormal(risk, records)) return true;
  const double likely = risk.Param(kRiskParamMostLikely);
  switch (risk.m_nKind) {
    // The fraction is dropped, not rounded: 12.9 matches a planned 12 and does not match 13.
    case kRiskKindDuration: return std::trunc(likely) == planned.Get();
    case kRiskKindAssignment:
    // Quantities are fractional, so a small difference is let through: 1.50005 matches 1.5, 1.5002
    // does not.
    case kRiskKindSubResource: return std::fabs(likely - planned.Get()) < kQuantityTolerance;
    default: return false;
  }
}

}  // namespace

bool IsMostLikelyAsPlanned(const CRisk& risk, const PlanRecords& records) {
  PlannedValue planned(risk);
  return IsMostLikelyAsPlannedValue(risk, records, planned);
}

bool IsMinimumBelowPlanned(const CRisk& risk, const PlanRecords& records) {
  PlannedValue planned(risk);
  // Works out the range and the planned value afresh on each call; a caller that needs several
  // comparisons for many inputs does better with the shared form in CollectRiskWarnings.
  return IsLowestBelowPlanned(risk, records, DerivedRange(risk), planned);
}

bool IsMaximumAbovePlanned(const CRisk& risk, const PlanRecords& records) {
  PlannedValue planned(risk);
  return IsHighestAbovePlanned(risk, records, DerivedRange(risk), planned);
}

void AddRiskWarning(const CRisk& risk, const std::string& message, std::vector<std::string>& list) {
  switch (risk.m_nKind) {
    case kRiskKindDuration:
      list.push_back(Format(LoadResString(kStrWarnDuration), GetTaskText(risk), message));
      break;
    case kRiskKindAssignment:
      list.push_back(
          Format(LoadResString(kStrWarnAssignment), GetTaskText(risk), GetAssignmentResourceText(risk), message));
      break;
    case kRiskKindSubResource:
      list.push_back(
          Format(LoadResString(kStrWarnSubResource), GetResourceText(risk), GetSubResourceText(risk), message));
      break;
    default: break;
  }
}

bool CollectRiskWarnings(const CRisk& risk, const PlanRecords& records, int warningMask,
                         std::vector<std::string>& list) {
  const int kind = risk.m_nKind;
  // Must stay ahead of the KindText calls below, which index by kind without a check.
  if (!IsValueKind(kind)) return true;
  const CTask* task = OwnerTask(risk, records);
  // A sub-resource input has no owner task, so the ignored flag is not consulted for it. An input
  // whose task is not found is still compared.
  if (kind != kRiskKindSubResource && task != nullptr && task->IgnoreTask) return true;

  const DistributionRange derived = DerivedRange(risk);
  PlannedValue planned(risk);

  // The type is tested first because only these four types have a most likely value to read.
  if (HasMostLikelyToCompare(risk.m_nType) && !IsMostLikelyAsPlannedValue(risk, records, planned) &&
      IsRiskWarningOn(warningMask, kRiskWarningMostLikelyNotSame) != 0)
    AddRiskWarning(risk, KindText(kStrMostLikely, kind), list);
  // One switch covers both ends. With a planned 10, a range of 12 to 20 gives only the "below"
  // text and a range of 2 to 8 only the "above" text.
  const bool rangeWarnings = IsRiskWarningOn(warningMask, kRiskWarningOutOfRange) != 0;
  if (rangeWarnings && !IsLowestBelowPlanned(risk, records, derived, planned))
    AddRiskWarning(risk, KindText(kStrBelowRange, kind), list);
  if (rangeWarnings && !IsHighestAbovePlanned(risk, records, derived, planned))
    AddRiskWarning(risk, KindText(kStrAboveRange, kind), list);

  // A duration input on a non-normal task passed the comparisons above, so this is where it gets
  // its warning.
  if (kind == kRiskKindDuration && task != nullptr) {
    if (task->TaskType != kTaskNormal && IsRiskWarningOn(warningMask, kRiskWarningTaskComplete) != 0) {
      list.push_back(Format(LoadResString(kStrNotNormalTask), GetTaskText(risk),
                            GetTaskTypeName(TaskTypeForDisplay(task->TaskType))));
    }
    // A completed task's risk is never applied: always said.
    if (task->ActualFinish != 0) list.push_back(Format(LoadResString(kStrCompletedTask), GetTaskText(risk)));
  }
  if (IsShapeIgnored(risk) && IsRiskWarningOn(warningMask, kRiskWarningPertShape) != 0) {
    // A sub-resource input has no task: its resource stands in.
    const std::string owner = kind == kRiskKindSubResource ? GetResourceText(risk) : GetTaskText(risk);
    list.push_back(Format(LoadResString(kStrPertShapeIgnored), owner));
  }
  return true;
}

std::string RiskInputErrorText(const CRisk& risk, const std::string& message) {
  switch (risk.m_nKind) {
    case kRiskKindDuration: return Format(LoadResString(kStrErrorDuration), GetTaskText(risk), message);
    case kRiskKindAssignment:
      return Format(LoadResString(kStrErrorAssignment), GetTaskText(risk), GetAssignmentResourceText(risk), message);
    case kRiskKindSubResource:
      return Format(LoadResString(kStrErrorSubResource), GetResourceText(risk), GetSubResourceText(risk), message);
    // Unlike AddRiskWarning, other kinds still get a text: a failed check must reach the error
    // list, since an empty one lets the run start.
    default: return Format(LoadResString(kStrErrorOther), GetDescription(risk), message);
  }
}

std::vector<std::string> RiskInputCheckResult::ListToShow() const {
  // Copies the errors, so the result itself stays unchanged and can be listed again.
  std::vector<std::string> list = errors;
  list.insert(list.end(), warnings.begin(), warnings.end());
  return list;
}

RiskInputCheckResult CheckRiskInputs(PlanRiskList& risks, const PlanRecords& records, int warningMask) {
  // Each input is checked on its own, reading the plan and the inputs only:
  // a large plan's in runs on several threads, whose lists are then taken in
  // list order.
  constexpr std::size_t kRisksPerRun = 2048;
  const auto count = static_cast<std::size_t>(std::max(risks.GetCount(), 0));
  // Rounds up, so a last, shorter run has its own result: 5000 inputs give 3 runs, 4096 give 2,
  // none gives 0. The vector is sized before the threads start and must not grow while they hold
  // references into it.
  std::vector<RiskInputCheckResult> runs((count + kRisksPerRun - 1) / kRisksPerRun);
  const PlanRiskList& list = risks;
  ForEachRunInParallel(count, kRisksPerRun, [&](std::size_t first, std::size_t last) {
    // The run starting at input 2048 gets result 1. Each result belongs to one run, so no lock is
    // needed; this depends on the run length here being the one passed to ForEachRunInParallel.
    RiskInputCheckResult& run = runs[first / kRisksPerRun];
    for (std::size_t i = first; i < last; ++i) {
      const CRisk* risk = list.GetRisk(static_cast<int>(i));
      // A missing or switched-off input leaves anyOn alone, so a list of only such inputs cannot
      // run.
      if (risk == nullptr || risk->m_bRiskOn == 0) continue;
      run.anyOn = true;
      std::string message;
      if (!CheckRisk(*risk, message)) run.errors.push_back(RiskInputErrorText(*risk, message));
      // Called after a failed check as well, so one input can add both an error and warnings.
      CollectRiskWarnings(*risk, records, warningMask, run.warnings);
    }
  });
  RiskInputCheckResult result;
  // Joined by run number, not by which thread finished first, so the lists come out the same on
  // every run.
  for (RiskInputCheckResult& run : runs) {
    result.anyOn = result.anyOn || run.anyOn;
    result.errors.insert(result.errors.end(), std::make_move_iterator(run.errors.begin()),
                         std::make_move_iterator(run.errors.end()));
    result.warnings.insert(result.warnings.end(), std::make_move_iterator(run.warnings.begin()),
                           std::make_move_iterator(run.warnings.end()));
  }
  return result;
}

}  // namespace quel
