#pragma once
// The sensitivity figures of a risk analysis, computed from the results of
// the run (one value per iteration):
//
// - CalcSensitivityProductMoment / CalcSensitivityRankCorrelation: each
//   task's Duration Sensitivity and Cost Sensitivity (percent, -100 to 100),
//   the correlation of its durations (costs) with those of the reference
//   (the plan, or a reference task's start, duration or finish), for the
//   kinds whose method is product-moment (0) or rank correlation (1).
// - CalcRiskEventSensitivity: for a plan built from the risk register, the
//   correlation of each risk event's occurrence with the references.
//
// Each shows its progress in the run's window, keeps the status bar's
// elapsed time current and lets the window's Cancel through between tasks.
// A cancelled task calculation puts back every value it had changed. A task
// that the results do not hold (added after the run) gets 0, never another
// task's values.
#include <cstdint>

namespace quel {

class CRiskCancel;
class ISensitivityPlan;
class ISensitivitySeries;

enum class SensitivityOutcome {
  kCompleted,
  kStopped,    // Cancel pressed
  kNoResults,  // the results could not be read; the tasks are as they were
};

// `startClock` is the run-time clock (ISensitivityPlan) when the caller's
// calculation began.
SensitivityOutcome CalcSensitivityProductMoment(ISensitivityPlan& plan, ISensitivitySeries& results,
                                                CRiskCancel& progress, std::int64_t startClock);
SensitivityOutcome CalcSensitivityRankCorrelation(ISensitivityPlan& plan, ISensitivitySeries& results,
                                                  CRiskCancel& progress, std::int64_t startClock);
// A cancelled calculation keeps the fields it had written.
SensitivityOutcome CalcRiskEventSensitivity(ISensitivityPlan& plan, ISensitivitySeries& results,
                                            CRiskCancel& progress, std::int64_t startClock);

// The result type of the duration reference for m_eSensCalcRefValue (or
// "StartDurFin"): 0 start, 1 duration, 2 finish; others duration.
int SensitivityReferenceType(int referenceValue);

}  // namespace quel
