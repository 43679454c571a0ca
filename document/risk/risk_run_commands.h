#pragma once
// The plan's side of the commands that start a risk run: the run dialog's
// values taken from and stored into the plan, Analyze's checks, the run
// itself with what follows it, the test run, and the convergence settings.
#include <string>

#include "risk/run/checks/risk_run_dialog_rules.h"

namespace quel {

class CBrenmoDoc;
struct PlanRiskSettings;

// The run dialog's values among the run options.
RiskRunDialogValues RiskRunDialogValuesOf(const PlanRiskSettings& risk);
// The run dialog's values from the plan's run options.
RiskRunDialogValues LoadRiskRunDialogValues(const CBrenmoDoc& plan);
// The text of the dialog's "Last Analysis Time:" box.
std::string GetLastRiskAnalysisText(const CBrenmoDoc& plan);
// The values the dialog itself keeps in the plan: cash-flow data,
// step-through, show-after, iterations and the window after the run.
void StoreRiskRunDialogValues(CBrenmoDoc& plan, const RiskRunDialogValues& values);
// The values the options dialog may have changed, back into the dialog.
void ReloadRiskRunDialogValues(const CBrenmoDoc& plan, RiskRunDialogValues& values);
// Analyze: stores the dialog's values and mends the cash-flow collection
// period, then checks; a refusal keeps the dialog open.
RiskRunDialogRefusal AnalyzeRiskRunDialog(CBrenmoDoc& plan, const RiskRunDialogValues& values);

// After Analyze: takes the resource-data and NPV choices into the plan,
// runs the analysis, clears the running flag, refreshes the task details
// and raises the after-analysis event. True when the run completed; the
// caller then opens the window chosen to show.
bool RunRiskAnalysisCommand(CBrenmoDoc& plan, const RiskRunDialogValues& values);
// The window to open after a completed run (0 .. 3), or -1 for none.
int RiskWindowAfterRun(const CBrenmoDoc& plan);

// The test run dialog's values from the plan, and the test run on OK: the
// values stored, one iteration run, and the plan's modified state kept as
// it was.
RiskTestRunValues LoadRiskTestRunValues(const CBrenmoDoc& plan);
void RunRiskTestRunCommand(CBrenmoDoc& plan, const RiskTestRunValues& values);

RiskConvergenceValues LoadRiskConvergenceValues(const CBrenmoDoc& plan);
void StoreRiskConvergenceValues(CBrenmoDoc& plan, const RiskConvergenceValues& values);

}  // namespace quel
