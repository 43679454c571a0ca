#include "document/plan_services/plan_service_commands.h"

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_bases.h"
#include "document/plan_services/baseline_bars_view.h"
#include "document/plan_services/baseline_command.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/planning_unit_command.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

namespace {

// Off while the top edit bar edits.
void WhenNotEditing(CommandState& state) { DisableCmdWhileEditing(state, true); }

}  // namespace

void RegisterPlanServiceCommands(CommandTarget& target, CBrenmoDoc& plan, PlanInformationDialog dialog,
                                 ActivePlanViewSource activeView) {
  for (const int command : {kOrganiseCommand, kBaselineCommand}) target.OnUpdate(command, WhenNotEditing);
  // Reset rewrites nudge dates and periods: never while an analysis runs.
  target.OnUpdate(kResetCommand, [&plan](CommandState& state) {
    if (plan.IsRiskRunning()) {
      state.Enable(false);
      return;
    }
    DisableCmdWhileEditing(state, true);
  });
  // A change of unit rewrites every date: never while an analysis runs.
  target.OnUpdate(kPlanningUnitCommand, [&plan](CommandState& state) {
    if (plan.IsRiskRunning()) {
      state.Enable(false);
      return;
    }
    DisableCmdWhileEditing(state, true);
  });
  target.OnCommand(kCheckLinkIntegrityCommand, [&plan](int) { plan.CheckLinkIntegrity(true, false); });
  target.OnCommand(kOrganiseCommand, [&plan](int) { OnOrganise(plan); });
  target.OnCommand(kBaselineCommand, [&plan, activeView](int) {
    std::vector<int> rows;
    IDocumentView* view = activeView ? activeView(rows) : nullptr;
    SetBaselineWithDialog(plan, view, view != nullptr ? std::span<const int>(rows) : std::span<const int>());
  });
  target.OnCommand(kResetCommand, [&plan, activeView](int) {
    std::vector<int> rows;
    IDocumentView* view = activeView ? activeView(rows) : nullptr;
    // Reset takes the rows of a barchart; from any other view the whole plan.
    auto* listView =
        dynamic_cast<IBaselineBarsView*>(view) != nullptr ? dynamic_cast<IUndoTaskListView*>(view) : nullptr;
    plan.ResetNudgedStarts(listView != nullptr ? listView->GetUndoTaskList() : nullptr, rows);
  });
  target.OnCommand(kPlanningUnitCommand, [&plan](int) { OnPlanningUnit(plan); });
  if (!dialog) return;
  const struct {
    int command;
    char tabLetter;
  } pages[] = {{kPlanInformationCommand, 'p'},
               {kPlanStatisticsCommand, 's'},
               {kPlanUserFieldsCommand, 'f'},
               {kPlanCashFlowCommand, 'd'}};
  for (const auto& page : pages) {
    target.OnUpdate(page.command, WhenNotEditing);
    target.OnCommand(page.command,
                     [&plan, dialog, letter = page.tabLetter](int) { ShowPlanInformation(plan, letter, dialog); });
  }
}

}  // namespace quel
