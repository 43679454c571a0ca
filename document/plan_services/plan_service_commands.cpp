/*
 * Fills a command table with handlers that pass plan requests on to the plan or to a service
 * function. The handlers hold a pointer to the plan and their own copies of the view source and
 * the dialog, and they ask for the active view and its selected rows only when a command runs.
 * Registration fills a fresh table, adds the document's update rules to it and binds the result to
 * the target.
 */
#include "document/plan_services/plan_service_commands.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/editing/undo/undo_bases.h"
#include "document/plan_services/baseline_bars_view.h"
#include "document/plan_services/baseline_command.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/planning_unit_command.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

void AddPlanServiceCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan, PlanInformationDialog dialog,
                                   ActivePlanViewSource activeView) {
  // The handlers copy this pointer, so the plan must outlive the table and whatever the table is
  // bound to.
  CBrenmoDoc* doc = &plan;
  // Reset rewrites nudge dates and periods: never while an analysis runs.
  handlers.updatesById[kResetCommand] = [doc](CommandState& state) {
    if (doc->IsRiskRunning()) {
      state.Enable(false);
      return;
    }
    DisableCmdWhileEditing(state, true);
  };
  handlers.Command("OnCheckLinkIntegrity", [doc](int) { doc->CheckLinkIntegrity(true, false); });
  handlers.Command("OnOrganise", [doc](int) { OnOrganise(*doc); });
  handlers.Command("OnBaseline", [doc, activeView](int) {
    std::vector<int> rows;
    IDocumentView* view = activeView ? activeView(rows) : nullptr;
    // A null view goes with an empty span, whatever the source may have written into rows.
    SetBaselineWithDialog(*doc, view, view != nullptr ? std::span<const int>(rows) : std::span<const int>());
  });
  handlers.Command("OnReset", [doc, activeView](int) {
    std::vector<int> rows;
    IDocumentView* view = activeView ? activeView(rows) : nullptr;
    // Reset takes the rows of a barchart; from any other view the whole plan.
    auto* listView =
        dynamic_cast<IBaselineBarsView*>(view) != nullptr ? dynamic_cast<IUndoTaskListView*>(view) : nullptr;
    doc->ResetNudgedStarts(listView != nullptr ? listView->GetUndoTaskList() : nullptr, rows);
  });
  // A change of unit rewrites every date: the table's rule keeps it off
  // while an analysis runs.
  handlers.Command("OnPlanningUnit", [doc](int) { OnPlanningUnit(*doc); });
  // An empty dialog ends the function here: the handlers above stay in the table and only the four
  // page handlers are left out.
  if (!dialog) return;
  const struct {
    const char* handler;
    char tabLetter;
  } pages[] = {{"OnPlanInformation", 'p'}, {"OnPlanStatistics", 's'}, {"OnPlanUserFields", 'f'}, {"OnPlanCashFlow", 'd'}};
  // The letter is copied into the handler because page refers to a local array that is gone once
  // this function returns.
  for (const auto& page : pages)
    handlers.Command(page.handler,
                     [doc, dialog, letter = page.tabLetter](int) { ShowPlanInformation(*doc, letter, dialog); });
}

void RegisterPlanServiceCommands(CommandTarget& target, CBrenmoDoc& plan, PlanInformationDialog dialog,
                                 ActivePlanViewSource activeView) {
  DocumentCommandHandlers handlers;
  AddPlanServiceCommandHandlers(handlers, plan, std::move(dialog), std::move(activeView));
  AddDocumentUpdateRules(handlers, plan);
  BindDocumentCommandHandlers(target, handlers);
}

}  // namespace quel
