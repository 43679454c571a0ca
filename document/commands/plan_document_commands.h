#pragma once
// The plan document's own command handlers that need no dialog of their
// own: Save Scenario, Save, Save As and Send, the commands that do nothing,
// the update dispatch by the plan's source, the import log and the register
// reports; with a register host, the register commands too.
#include <functional>

namespace quel {

class CBrenmoDoc;
class CommandState;
class IRiskRegisterHost;
struct DocumentCommandHandlers;

// The update dialogs of the planners a plan may have come from; an empty
// one is not built yet and its update does nothing.
struct PlanUpdateTargets {
  std::function<void(CBrenmoDoc&)> serverProject;
  std::function<void(CBrenmoDoc&)> projectFile;
  std::function<void(CBrenmoDoc&)> enterpriseProject;
  std::function<void(CBrenmoDoc&)> olderPlanner;
};

// Every task's scenario start becomes its current start and its scenario
// remaining duration its remaining duration, under the wait cursor. No undo
// record; the plan is marked modified, so the scenario is saved with it.
// Refused, with the running message, while a risk analysis runs.
void OnSaveScenario(CBrenmoDoc& plan);

// "Analyse": a full time analysis with its warnings, every view redrawn and
// the plan marked modified. Enabled while an analysis is pending that does
// not run by itself (manual analysis, or the plan's automatic analysis off).
void OnAnalyse(CBrenmoDoc& plan);
void OnUpdateAnalyse(const CBrenmoDoc& plan, CommandState& cmdUI);

// By the plan's source: a Project Server address, a Microsoft Project file,
// the enterprise database, the older planner; nothing without one.
void OnFileUpdate(CBrenmoDoc& plan, const PlanUpdateTargets& targets);

void AddPlanDocumentCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan,
                                    PlanUpdateTargets updateTargets = {},
                                    IRiskRegisterHost* registerHost = nullptr);

}  // namespace quel
