#pragma once
// When the plan document's commands are enabled. Two building blocks: the
// editing rule (disabled while the top edit bar has an edit open, else
// enabled as the rule's state says) and the running rule (disabled while a
// risk analysis of the plan runs). The state's edit-bar flag tells whether
// the top edit bar edits.
#include <string_view>

namespace quel {

class CBrenmoDoc;
class CommandState;

// The name the Open Plan module gives the plan's first text user value.
inline constexpr std::string_view kOpenPlanProjectNameField = "DO NOT EDIT - OPEN PLAN PROJECT NAME";

// A: the editing rule alone.
void OnUpdateWhenNotEditing(CommandState& cmdUI);
// The risk windows: the editing rule alone, so they stay enabled while an
// analysis runs.
void OnUpdateRiskWindow(CommandState& cmdUI);
// B: the running rule, then the editing rule.
void OnUpdateWhenIdle(const CBrenmoDoc& plan, CommandState& cmdUI);
void OnUpdateRiskInput(const CBrenmoDoc& plan, CommandState& cmdUI);
void OnUpdateRegisterCommand(const CBrenmoDoc& plan, CommandState& cmdUI);
// Test Run: the editing rule first, the running rule only when not editing.
void OnUpdateTestRun(const CBrenmoDoc& plan, CommandState& cmdUI);
// C1: the last import left warnings, plain or as an XML log.
void OnUpdateImportLog(CBrenmoDoc& plan, CommandState& cmdUI);
// C2: the plan came from the enterprise database.
void OnUpdateEnterpriseProject(CBrenmoDoc& plan, CommandState& cmdUI);
// C3: the plan came from the older planner.
void OnUpdateMallorProject(CBrenmoDoc& plan, CommandState& cmdUI);
// The older planner takes plans of whole days only.
void OnUpdateExportToOlderPlanner(const CBrenmoDoc& plan, CommandState& cmdUI);
// C4: the plan came from a Microsoft Project file (not a server address).
void OnUpdateMSProject(CBrenmoDoc& plan, CommandState& cmdUI);
// C5: the plan came from a Project Server (a source beginning "http",
// compared exactly).
void OnUpdateServerProject(CBrenmoDoc& plan, CommandState& cmdUI);
// C6: the plan came from any planner it can be written back to.
void OnUpdateFileUpdate(CBrenmoDoc& plan, CommandState& cmdUI);
// D: the Open Plan module named the first text user value; the edit bar is
// not consulted.
void OnUpdateOpenPlan(const CBrenmoDoc& plan, CommandState& cmdUI);
// Save and Save As: the plan may be saved, unless editing.
void OnUpdateFileSave(const CBrenmoDoc& plan, CommandState& cmdUI);
// De-merge: sub-plans are merged in, unless editing.
void OnUpdateDemerge(const CBrenmoDoc& plan, CommandState& cmdUI);
// Send: always enabled.
void OnUpdateFileSendMail(CommandState& cmdUI);

// The plan text, without creating a missing entry; empty when absent.
std::string_view PlanDataIfPresent(CBrenmoDoc& plan, std::string_view name);
// The source begins with the server scheme "http" (case matters).
bool IsServerProjectSource(std::string_view source);

}  // namespace quel
