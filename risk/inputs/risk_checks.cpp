/*
 * Tests a risk's inputs and names the first rule they break. CheckRisk picks the rules by kind
 * and, for kinds without rules of their own, by distribution type; the fuller checks run a simpler
 * one first and rely on what it has established. The text in `message` is written on failure and
 * left as it was on success. The link and branch checks share their sums with PercentLeftText, so
 * the percentage shown and the verdict come from the same count.
 */
#include "risk/inputs/risk_checks.h"

#include <cmath>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "risk/risk.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/texts/risk_text_plan.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// The minimum is point 1.
constexpr int kFirstPointNumber = 2;

// Returning false lets a check store its reason and leave in one statement.
bool Fail(std::string& message, unsigned int stringNumber) {
  message = LoadResString(stringNumber);
  return false;
}

// The resource text serves as the format pattern; the argument is a point or range number, or the
// owner's task ID.
template <typename Arg>
bool Fail(std::string& message, unsigned int stringNumber, const Arg& argument) {
  message = Format(LoadResString(stringNumber), argument);
  return false;
}

double Min(const CRisk& risk) { return risk.Param(kRiskParamMin); }
double Max(const CRisk& risk) { return risk.Param(kRiskParamMax); }

// Cutting off after scaling by 100 gives the tolerance: a sum of 99.995 becomes -0.5, is cut to 0
// and passes, while 99.98 becomes -2 and fails. Fewer than two counted entries pass with any sum,
// so a single entry of 40 is valid.
bool IsSumValid(int counted, double sum) { return counted < 2 || std::trunc((sum - 100.0) * 100.0) == 0.0; }

// The sums count entries only when there is a plan, so a failed sum check finds one here too; the
// empty text covers the call without a plan.
std::string OwnerTaskId(const CRisk& risk) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  return plan ? plan->GetTaskId(risk.m_nTaskIndex) : std::string();
}

}  // namespace

// The first broken rule decides the message: with minimum 10, most likely 5 and maximum 2, the
// minimum is reported, not the maximum.
bool CheckOrder(const CRisk& risk, std::string& message) {
  const double mostLikely = risk.Param(kRiskParamMostLikely);
  if (mostLikely < Min(risk)) return Fail(message, kStrMinAboveMostLikely);
  if (Max(risk) < mostLikely) return Fail(message, kStrMostLikelyAboveMax);
  if (Max(risk) < Min(risk)) return Fail(message, kStrMinAboveMax);
  return true;
}

bool CheckRange(const CRisk& risk, std::string& message) {
  if (Max(risk) < Min(risk)) return Fail(message, kStrMinAboveMax);
  return true;
}

// Covers the percentages alone; CheckRisk runs CheckOrder on the values first. Equal percentages
// pass.
bool CheckTrigenPercentages(const CRisk& risk, std::string& message) {
  if (risk.Param(kRiskParamUpperPcent) < risk.Param(kRiskParamLowerPcent))
    return Fail(message, kStrLowerAboveUpperPcent);
  return true;
}

// The lower percentage is compared before the upper one, and a most likely percentage equal to
// either of them passes.
bool CheckEnhancedPercentages(const CRisk& risk, std::string& message) {
  const double mostLikely = risk.Param(kRiskParamMostLikelyPcent);
  if (mostLikely < risk.Param(kRiskParamLowerPcent)) return Fail(message, kStrLowerAboveMostLikelyPcent);
  if (mostLikely > risk.Param(kRiskParamUpperPcent)) return Fail(message, kStrMostLikelyAboveUpperPcent);
  return true;
}

// Zero fails as well as negative values. When both parameters are wrong, the deviation is the one
// reported.
bool CheckLognormal(const CRisk& risk, std::string& message) {
  if (risk.Param(kRiskParamStdDeviation) <= 0.0) return Fail(message, kStrDeviationNotPositive);
  if (risk.Param(kRiskParamMean) <= 0.0) return Fail(message, kStrMeanNotPositive);
  return true;
}

bool CheckDiscrete(const CRisk& risk, std::string& message) {
  if (risk.m_lstPoints.empty()) return Fail(message, kStrNoPoints);
  return true;
}

// Also the first stage of CheckCumulative, which is why the test for missing points looks at the
// type: a Cumulative risk may have none.
bool CheckGeneral(const CRisk& risk, std::string& message) {
  if (risk.m_nType == kRiskTypeGeneral && risk.m_lstPoints.empty()) return Fail(message, kStrNotDefined);
  if (!CheckRange(risk, message)) return false;
  // CheckRange lets equal limits pass, but a range of zero width is refused here.
  if (Min(risk) == Max(risk)) return Fail(message, kStrMinEqualsMax);
  int number = kFirstPointNumber;
  // Starting at the minimum gives the first point something to compare with. Equal neighbours
  // pass: in a range of 0 to 10, the values 2, 2, 5 are accepted, while 2, 5, 4 fails at point 4,
  // the third in the list.
  double previous = Min(risk);
  for (const CRiskPoints& point : risk.m_lstPoints) {
    if (point.m_dValue < Min(risk)) return Fail(message, kStrPointBelowMin, number);
    if (point.m_dValue > Max(risk)) return Fail(message, kStrPointAboveMax, number);
    if (point.m_dValue < previous) return Fail(message, kStrPointOutOfSequence, number);
    previous = point.m_dValue;
    ++number;
  }
  return true;
}

bool CheckCumulative(const CRisk& risk, std::string& message) {
  // Must come first: it proves that the points lie in order between the limits, so the loop below
  // needs only equality tests to keep them strictly inside.
  if (!CheckGeneral(risk, message)) return false;
  int number = kFirstPointNumber;
  double previous = 0.0;
  for (const CRiskPoints& point : risk.m_lstPoints) {
    if (point.m_dValue == Min(risk)) return Fail(message, kStrPointAtMin, number);
    if (point.m_dValue == Max(risk)) return Fail(message, kStrPointAtMax, number);
    // Starting from 0, this also refuses a negative first probability. Equal neighbours pass: 20,
    // 20, 60 is accepted, while 20, 60, 50 fails at point 4.
    if (point.m_dPercent < previous) return Fail(message, kStrProbabilityOutOfSequence, number);
    if (point.m_dPercent >= 100.0) return Fail(message, kStrProbabilityAbove100, number);
    previous = point.m_dPercent;
    ++number;
  }
  return true;
}

bool CheckLinkSum(const CRisk& risk, std::string& message) {
  bool valid = true;
  // Only the verdict matters here; the percentage left is dropped.
  LinkPercentLeft(risk, valid);
  if (!valid) return Fail(message, kStrLinkSum, OwnerTaskId(risk));
  return true;
}

bool CheckBranchSum(const CRisk& risk, std::string& message) {
  bool valid = true;
  BranchPercentLeft(risk, valid);
  if (!valid) return Fail(message, kStrBranchSum, OwnerTaskId(risk));
  return true;
}

bool CheckDateRanges(const CRisk& risk, std::string& message) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  if (plan == nullptr) return true;  // no plan to read the dates with
  int position = 1;
  for (const CRiskCalendar& entry : risk.m_lstCalendar) {
    // Receives the parsed value only because ParseDate needs a target; whether the text can be
    // read is all that counts.
    int date = 0;
    if (!plan->ParseDate(entry.m_strFromDate, date)) return Fail(message, kStrStartDateInvalid, position);
    if (!plan->ParseDate(entry.m_strToDate, date)) return Fail(message, kStrFinishDateInvalid, position);
    ++position;
  }
  return true;
}

bool CheckRisk(const CRisk& risk, std::string& message) {
  // These kinds return before the distribution type is looked at, so their m_nType has no
  // influence on the result.
  switch (risk.m_nKind) {
    case kRiskKindLinks: return CheckLinkSum(risk, message);
    case kRiskKindBranch: return CheckBranchSum(risk, message);
    case kRiskKindCalendar: return CheckDateRanges(risk, message);
    default: break;
  }
  switch (risk.m_nType) {
    case kRiskTypeTriangle:
    case kRiskTypeBetaPert:
    case kRiskTypeModifiedBetaPert: return CheckOrder(risk, message);
    case kRiskTypeUniform: return CheckRange(risk, message);
    case kRiskTypeNormal: return true;
    case kRiskTypeGeneral: return CheckGeneral(risk, message);
    // CheckTrigenPercentages runs only when the order is right, so it cannot replace the message
    // of a failed CheckOrder.
    case kRiskTypeTrigen: return CheckOrder(risk, message) && CheckTrigenPercentages(risk, message);
    case kRiskTypeLognormal: return CheckLognormal(risk, message);
    case kRiskTypeCumulative: return CheckCumulative(risk, message);
    case kRiskTypeDiscrete: return CheckDiscrete(risk, message);
    case kRiskTypeEnhanced: return CheckOrder(risk, message) && CheckEnhancedPercentages(risk, message);
    default: return Fail(message, kStrUnsupportedDistribution);
  }
}

// `valid` is set on every call, whatever it held before. Entries of 30 and 60 leave 10 and are
// invalid; 70 and 50 leave -20, also invalid. An entry at 100 or more is left out of both the sum
// and the count.
double LinkPercentLeft(const CRisk& risk, bool& valid) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  int counted = 0;
  double sum = 0.0;
  for (const CRiskLinkExist& entry : risk.m_lstLinkExist) {
    // Without a plan no entry counts, which yields 100 left and a valid sum.
    if (entry.m_dProbability >= 100.0 || entry.m_nTask == -1 || plan == nullptr ||
        !plan->FindLinkPair(risk.m_nTaskIndex, entry.m_nTask, entry.m_nLinkType))
      continue;
    sum += entry.m_dProbability;
    ++counted;
  }
  valid = IsSumValid(counted, sum);
  return 100.0 - sum;
}

double BranchPercentLeft(const CRisk& risk, bool& valid) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  valid = true;
  // Leaves before any entry is added, so the entries of an ignored task cannot make the risk
  // invalid.
  if (plan != nullptr && plan->IsTaskIgnored(risk.m_nTaskIndex)) return 0.0;
  int counted = 0;
  double sum = 0.0;
  for (const CRiskTaskExist& entry : risk.m_lstTaskExist) {
    if (entry.m_dProbability >= 100.0 || entry.m_nTask < 0 || plan == nullptr ||
        !plan->IsBranchTarget(risk.m_nTaskIndex, entry.m_nTask))
      continue;
    sum += entry.m_dProbability;
    ++counted;
  }
  // Works as for links: targets of 25 and 75 leave 0 and are valid, while a lone target of 25
  // leaves 75 and is valid too.
  valid = IsSumValid(counted, sum);
  return 100.0 - sum;
}

std::string PercentLeftText(const CRisk& risk, bool& valid) {
  valid = true;
  double left = 0.0;
  if (risk.m_nKind == kRiskKindLinks)
    left = LinkPercentLeft(risk, valid);
  else if (risk.m_nKind == kRiskKindBranch)
    left = BranchPercentLeft(risk, valid);
  else
    return {};
  const std::string number = RiskDecimalText(risk.m_pDoc, left);
  // Compares the formatted text, not the number, so whatever is shown as 100 is suppressed.
  // `valid` keeps its verdict even when the text is empty.
  return number == "100" ? std::string() : number + "%";
}

bool HasLink(const CRisk& risk, int task, int linkType) {
  const IRiskTextPlan* plan = RiskTextPlanOf(risk);
  // An index of -1 marks an entry without a task, so the plan is not asked about it.
  if (plan == nullptr || task == -1) return false;
  return plan->HasPredecessorLink(risk.m_nTaskIndex, task, linkType);
}

bool HasLinkEntry(const CRisk& risk, const CRiskLinkExist& entry) {
  return HasLink(risk, entry.m_nTask, entry.m_nLinkType);
}

}  // namespace quel
