// The plan wrapper's risk analysis options and convergence options: each
// setter checks its value, stores it, and only then lets the plan react, so
// an analysis started by the change already sees the new value.
#include <cmath>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

// Gives scripts read and write access to the risk settings held in the plan's Settings().risk. A
// getter opens the document and hands back one option, returning false with its output untouched
// when no plan is there. A setter works out its range check while building the arguments and
// passes StoreRiskOption the verdict, a flag for how the plan must react, and a small function
// that writes the field. The setters share no state beyond those settings and errorNumber_, so
// none needs another to have run first.
constexpr int kErrorValueOutOfRange = 5001;
// Bounds the iteration count and both convergence iteration settings, so changing it moves the
// limit of three setters at once.
constexpr int kIterationsMost = 1000000;
// Lies below 2147483647, the top of a signed 32-bit int, so a seed stored by SetRandomNumberSeed
// comes back unchanged through the narrowing in GetRandomNumberSeed.
constexpr std::int64_t kSeedMost = 999999999;
constexpr int kConvergenceIterationsLeast = 2;
constexpr double kConvergenceChangeLeast = 0.0001;
constexpr double kConvergenceChangeMost = 100.0;
// The two convergence tests: [0] the mean plan finish, [1] the mean plan cost.
constexpr int kFinish = 0;
constexpr int kCost = 1;

// Returns a reference into the settings, so GetRiskFlag and SetRiskFlag share one mapping from
// flag to field. A flag added to the enum needs its own case: without one it would reach the
// return after the switch and read or write m_bRestoreIgnoredTasks.
bool& FlagOf(PlanRiskSettings& risk, RiskOptionFlag flag) {
  switch (flag) {
    case RiskOptionFlag::kResourceLevelAfterEachIteration: return risk.m_bResLevel;
    case RiskOptionFlag::kCalculateSensitivityForTaskCosts: return risk.m_bCalcCrucialCost;
    case RiskOptionFlag::kCalculateSensitivityForTaskDurations: return risk.m_bCalcCrucialDur;
    case RiskOptionFlag::kCreateProbabilisticCashFlowValues: return risk.m_bNPVRiskCashFlow;
    case RiskOptionFlag::kSaveNpvAndIrrValues: return risk.m_bGenerateNPVRiskInfo;
    case RiskOptionFlag::kSaveResourceData: return risk.m_bSaveResInfo;
    case RiskOptionFlag::kIgnoreCorrelationBetweenRisks: return risk.m_bIgnoreCorrelation;
    case RiskOptionFlag::kRestoreIgnoredTasks: break;
  }
  return risk.m_bRestoreIgnoredTasks;
}

// Both ends are included: 0.0001 and 100 pass, 0.00009 and 100.5 do not. NaN and the infinities
// fail too.
bool ConvergenceChangeInRange(double value) {
  return std::isfinite(value) && value >= kConvergenceChangeLeast && value <= kConvergenceChangeMost;
}

}  // namespace

// The verdict in inRange is computed by the caller, yet a missing document is dealt with before
// it, so the out-of-range refusal is given only when a plan is there. A refused value never
// reaches store.
template <typename Store>
bool CPlanWrapper::StoreRiskOption(bool inRange, bool analysisOption, Store store) {
  // Cleared first so that the number of an earlier refusal does not outlast a successful call.
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!inRange) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  store(*plan);
  if (analysisOption) {
    AfterChange();
  } else {
    // Kept with the plan file: a change must not be lost on close.
    plan->SetModifiedAndUpdate(true, true, false, nullptr, 0);
  }
  return true;
}

bool CPlanWrapper::GetIterations(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = plan->Settings().risk.m_nRiskIterations;
  return true;
}

bool CPlanWrapper::SetIterations(int value) {
  return StoreRiskOption(value >= 1 && value <= kIterationsMost, true,
                         [value](CBrenmoDoc& plan) { plan.Settings().risk.m_nRiskIterations = value; });
}

bool CPlanWrapper::GetSimulationType(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const PlanRiskSettings& risk = plan->Settings().risk;
  // Convergence is tested first, so settings with both flags set read as 3, not 2.
  value = risk.m_bRiskUseConvergence ? 3 : (risk.m_bUseLHS ? 2 : 1);
  return true;
}

bool CPlanWrapper::SetSimulationType(int value) {
  return StoreRiskOption(value >= 1 && value <= 3, true, [value](CBrenmoDoc& plan) {
    PlanRiskSettings& risk = plan.Settings().risk;
    // Both flags are written whatever the value, so an earlier choice cannot linger: 1 stores
    // false and false, 2 stores true and false, 3 stores false and true.
    risk.m_bUseLHS = value == 2;
    risk.m_bRiskUseConvergence = value == 3;
  });
}

bool CPlanWrapper::GetUseRandomNumberSeed(bool& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = plan->Settings().risk.m_bRiskUserSeed;
  return true;
}

bool CPlanWrapper::SetUseRandomNumberSeed(bool value) {
  return StoreRiskOption(true, true, [value](CBrenmoDoc& plan) { plan.Settings().risk.m_bRiskUserSeed = value; });
}

bool CPlanWrapper::GetRandomNumberSeed(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  // Keeps the low 32 bits of the stored 64-bit seed: a stored 4294967301, which is 2^32 + 5, reads
  // as 5.
  value = static_cast<int>(static_cast<std::uint32_t>(plan->Settings().risk.m_nUserSeed));
  return true;
}

// Takes 64 bits so that a number too large for an int arrives whole and is refused, instead of
// being cut to one that might pass.
bool CPlanWrapper::SetRandomNumberSeed(std::int64_t value) {
  return StoreRiskOption(value >= 1 && value <= kSeedMost, true, [value](CBrenmoDoc& plan) {
    plan.Settings().risk.m_nUserSeed = static_cast<std::uint64_t>(value);
  });
}

bool CPlanWrapper::GetRiskFlag(RiskOptionFlag flag, bool& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = FlagOf(plan->Settings().risk, flag);
  return true;
}

bool CPlanWrapper::SetRiskFlag(RiskOptionFlag flag, bool value) {
  return StoreRiskOption(true, true, [flag, value](CBrenmoDoc& plan) { FlagOf(plan.Settings().risk, flag) = value; });
}

bool CPlanWrapper::GetMeanPlanCostIterations(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = plan->Settings().risk.m_nRiskConvergenceIncs[kCost];
  return true;
}

bool CPlanWrapper::SetMeanPlanCostIterations(int value) {
  return StoreRiskOption(value >= kConvergenceIterationsLeast && value <= kIterationsMost, false,
                         [value](CBrenmoDoc& plan) { plan.Settings().risk.m_nRiskConvergenceIncs[kCost] = value; });
}

bool CPlanWrapper::GetMeanPlanFinishIterations(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = plan->Settings().risk.m_nRiskConvergenceIncs[kFinish];
  return true;
}

bool CPlanWrapper::SetMeanPlanFinishIterations(int value) {
  return StoreRiskOption(value >= kConvergenceIterationsLeast && value <= kIterationsMost, false,
                         [value](CBrenmoDoc& plan) { plan.Settings().risk.m_nRiskConvergenceIncs[kFinish] = value; });
}

bool CPlanWrapper::GetMeanPlanCostChange(double& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  // Round4 is applied on reading only; the setter stores the tolerance exactly as given, and so do
  // the plan finish counterparts.
  value = CCOMHelper::Round4(plan->Settings().risk.m_dRiskConvergenceTol[kCost]);
  return true;
}

bool CPlanWrapper::SetMeanPlanCostChange(double value) {
  return StoreRiskOption(ConvergenceChangeInRange(value), false,
                         [value](CBrenmoDoc& plan) { plan.Settings().risk.m_dRiskConvergenceTol[kCost] = value; });
}

bool CPlanWrapper::GetMeanPlanFinishChange(double& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = CCOMHelper::Round4(plan->Settings().risk.m_dRiskConvergenceTol[kFinish]);
  return true;
}

bool CPlanWrapper::SetMeanPlanFinishChange(double value) {
  return StoreRiskOption(ConvergenceChangeInRange(value), false,
                         [value](CBrenmoDoc& plan) { plan.Settings().risk.m_dRiskConvergenceTol[kFinish] = value; });
}

bool CPlanWrapper::GetConvergedWhen(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = plan->Settings().risk.m_nConvergeMethod;
  return true;
}

// The code 0 to 3 is stored as it stands, and GetConvergedWhen returns it without translation.
bool CPlanWrapper::SetConvergedWhen(int value) {
  return StoreRiskOption(value >= 0 && value <= 3, false,
                         [value](CBrenmoDoc& plan) { plan.Settings().risk.m_nConvergeMethod = value; });
}

}  // namespace quel
