/*
 * Connects the merge and demerge dialogs to the document code that does the work. The merge
 * command sits on the main frame's target, so it can run with no plan open; its dialog yields a
 * script, which is merged into the active plan or a newly made one. Demerging is instead a handler
 * bound to one plan, because it works on the merge entries kept with that plan.
 */
#include "app/merge/merge_commands.h"

#include <vector>

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/merge/demerge.h"
#include "document/merge/merge_plans.h"
#include "document/merge/plan_merge_entries.h"
#include "document/merge/ui/demerge_dialog.h"
#include "document/merge/merge_script_file.h"
#include "document/merge/ui/merge_plans_dialog.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

constexpr int kMergeCommand = 33028;

}  // namespace

// A null `target` asks for a new plan. The sources are read first, so a failed read returns false
// before any plan is made or changed.
bool MergePlans(CBrenmoApp& app, CBrenmoDoc* target, const MergeScript& script) {
  ApplicationContext& context = app.Context();
  std::vector<MergeSource> sources;
  if (!ReadMergeSources(context, script.entries, sources)) return false;
  if (target != nullptr) return MergeSourcesIntoPlan(*target, sources, script.recreateCrossLinks);
  if (!CheckMergeTaskIds(context, nullptr, sources) || app.Plans() == nullptr) return false;
  // Success is judged by the count: with two plans open, three afterwards means the last is the
  // new one, while still two means none was made.
  const std::size_t before = app.Plans()->Plans().size();
  app.OnNewPlan();
  if (app.Plans()->Plans().size() == before) return false;
  CBrenmoDoc& made = *app.Plans()->Plans().back();
  if (MergeSourcesIntoPlan(made, sources, script.recreateCrossLinks)) return true;
  // The new plan was made only to receive the merge: it does not stay open
  // empty when the merge stops (an ID its template already holds, say).
  app.Plans()->Discard(made);
  return false;
}

void AddDemergeCommandHandler(DocumentCommandHandlers& handlers, CBrenmoDoc& plan, CBrenmoApp& app) {
  // Both references are captured, so `plan` and `app` must outlive the handler.
  handlers.Command("OnDemerge", [&plan, &app](int) {
    std::vector<CMergeObject> entries = GetPlanMergeEntries(plan);
    CDemergeDlg dialog(plan.Context(), app.FileDialogs(), entries, app.MainFrame());
    const int result = dialog.exec();
    // The choices and the details edited stay with the entries whatever
    // ended the dialog.
    if (result == kDemergeNowResult)
      RunDemerge(plan, entries);
    else
      SetPlanMergeEntries(plan, entries);
  });
}

void RegisterMergeCommand(CBrenmoApp& app) {
  CommandTarget& target = app.MainFrameTarget();
  target.OnUpdate(kMergeCommand, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  target.OnCommand(kMergeCommand, [&app](int) {
    CQuelTabView* window = ActivePlanWindow(app);
    CBrenmoDoc* active = window != nullptr ? window->GetDocument() : nullptr;
    CMergeDlg dialog(app.Context(), app.FileDialogs(), active != nullptr, app.MainFrame());
    if (dialog.exec() != QDialog::Accepted) return;
    const MergeScript& script = dialog.Rules().Script();
    // Without an active plan window `active` is null, so even the current-plan choice would merge
    // into a new plan.
    MergePlans(app, script.target == kMergeToCurrentPlan ? active : nullptr, script);
  });
}

}  // namespace quel
