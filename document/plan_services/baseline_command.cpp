/*
 * Runs the Baseline command from the first dialog to the finished undo step. It asks for scope and
 * switches, confirms before existing baseline data is replaced, sets the baseline, and may then
 * offer to show the bars. The undo record is created before any change and completed after the
 * last one; every early return drops it and leaves no undo step.
 */
#include "document/plan_services/baseline_command.h"

#include <memory>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/app/wait_cursor_scope.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_bases.h"
#include "document/plan_services/baseline_undo.h"
#include "document/string_ids.h"
#include "document/view_notification.h"

namespace quel {

namespace {

// The dialog's switches, in its order.
enum BaselineSwitch { kBudgetCostSwitch, kDatesSwitch, kDurationSwitch, kUnitsSwitch, kSwitchCount };

// selectionAllowed: the command runs from the plan or from a barchart;
// other views have no selected tasks to offer.
ChoicePromptRequest MakeBaselineRequest(bool selectionAllowed) {
  ChoicePromptRequest request;
  request.dialogId = kBaselineDialogId;
  request.caption = "Baseline";
  ChoiceGroup scope{"", {"&Entire Project", "&Filtered Tasks Only", "&Selected Task(s) Only"}, 0};
  // The flags match the three options by position, so only the selected tasks option can be
  // disabled. Entire Project stays the preselected choice.
  scope.optionEnabled = {true, true, selectionAllowed};
  request.groups.push_back(scope);
  // The budget cost switch is not shown: always on.
  request.checks = {{"Budget Cost to Baseline Budget Cost", true},
                    {"&Start and Finish Dates to Baseline Dates", true},
                    {"Remaining + Actual Duration to &Original Duration", true},
                    {"&Remaining + Actual Resource Units to Budget Resource Units", true}};
  request.defaultResult = kChoicePromptOk;
  return request;
}

// Any answer other than Yes, including a prompt closed in another way, counts as no.
bool AskYesNo(ApplicationContext& context, unsigned int text) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::Yes;
  return context.Prompt().Ask(request).result == PromptResult::Yes;
}

}  // namespace

bool SetBaselineWithDialog(CBrenmoDoc& plan, IDocumentView* view, std::span<const int> rows) {
  ApplicationContext& context = plan.Context();
  // The cast gives null both for a null view and for a view without baseline bars, so bars being
  // set means a barchart.
  auto* bars = dynamic_cast<IBaselineBarsView*>(view);
  // Only a barchart that hides the bars is offered them afterwards.
  IBaselineBarsView* offerBarsTo = bars != nullptr && !bars->GetShowBaselineBars() ? bars : nullptr;
  // The record reads the before state in its constructor, so it must exist before SetBaseline
  // runs. It is told of the view only if the bars may be switched on, since otherwise their
  // setting does not change.
  auto undo = std::make_unique<CUndoTargetTask>(plan, offerBarsTo != nullptr ? view : nullptr);

  auto* listView = dynamic_cast<IUndoTaskListView*>(view);
  const CTaskList* list = listView != nullptr ? listView->GetUndoTaskList() : nullptr;
  const ChoicePromptAnswer answer =
      AskChoiceThroughContext(context, MakeBaselineRequest(view == nullptr || bars != nullptr));
  // The size check protects the indexing below: with four switches, an answer with three checks is
  // treated like a cancelled dialog.
  if (answer.result != kChoicePromptOk || answer.selections.empty() || answer.checks.size() < kSwitchCount)
    return false;
  // Without a task list every scope is the whole plan.
  const int scope = list != nullptr ? answer.selections.front() : 0;
  const bool budgetCost = true;
  const bool dates = answer.checks[kDatesSwitch];
  const bool duration = answer.checks[kDurationSwitch];
  const bool units = answer.checks[kUnitsSwitch];

  // Takes the same scope and switches as SetBaseline below, so the question concerns just the data
  // about to be set. Answering no leaves the plan as it was.
  if (plan.HasBaselineData(-1, scope, dates, 0, duration, budgetCost, units, list, rows) &&
      !AskYesNo(context, kStrReplaceBaseline))
    return false;
  {
    // The inner block ends the wait cursor before the next question is shown.
    WaitCursorScope waitCursor(context);
    if (!plan.SetBaseline(-1, scope, dates, 0, duration, budgetCost, units, list, rows)) return false;
  }
  if (offerBarsTo != nullptr && AskYesNo(context, kStrShowBaselineBars)) offerBarsTo->SetShowBaselineBars(true);
  // Must follow both SetBaseline and the switch of the bars, or Redo would bring back values from
  // before them.
  undo->SaveAfterState();
  plan.AddUndo(std::move(undo));
  return true;
}

}  // namespace quel
