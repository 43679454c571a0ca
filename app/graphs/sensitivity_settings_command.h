#pragma once
// The plan's sensitivity settings dialogs: Risk > "&Sensitivity Settings..."
// on the plan itself, and the same dialogs for the risk options' own copy
// and for the tornado graph.

class QWidget;

namespace quel {

class CBrenmoDoc;
struct RiskSensitivitySettings;
struct TaskSensitivitySettings;

// "Task Sensitivity Settings" on `settings`; true (and the dialog's values
// in `settings`) on OK.
bool RunTaskSensitivityDialog(CBrenmoDoc& plan, TaskSensitivitySettings& settings, QWidget* parent);
// "Risk Sensitivity Settings" likewise.
bool RunRiskSensitivityDialog(CBrenmoDoc& plan, RiskSensitivitySettings& settings, QWidget* parent);
// The plan command: the plan's seven settings; OK stores them and marks
// the sensitivity figures out of date, Cancel changes nothing. True on OK.
bool EditPlanSensitivitySettings(CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
