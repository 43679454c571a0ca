/*
 * The page commands share one table from command to page number, which serves both the lookup and
 * the registration. Their update handler asks CanOpenRiskPage about the current row, while the run
 * handler only passes the page number on. The dialog commands call the callbacks they were given
 * and check callback and view at the moment they run.
 */
#include "views/barchart/commands/barchart_risk_commands.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

struct RiskPage {
  int command;
  int page;
};
constexpr RiskPage kRiskPages[] = {{kDurationRiskCommand, 9},
                                   {kExistenceRiskCommand, 10},
                                   {kResourceRiskCommand, 11},
                                   {kBranchRiskCommand, 12},
                                   {kLinkRiskCommand, 13}};

}  // namespace

// The pages in the table start at 9, which leaves 0 free to mean that no entry matched;
// kBranchRiskCommand, for example, gives 12.
int RiskPageOfCommand(int command) {
  for (const RiskPage& entry : kRiskPages)
    if (entry.command == command) return entry.page;
  return 0;
}

// Each test makes the next call valid: the row is held against the row count before it is turned
// into a task index, and the index against the task count before the task is fetched. With 3
// tasks, index 3 is refused.
bool CanOpenRiskPage(CViewBarchart& view, int command, bool editBarEditing) {
  const bool duration = command == kDurationRiskCommand;
  if (!duration && editBarEditing) return false;
  const CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr || document->GetTaskCount() == 0) return false;
  const int row = view.CurrentRow();
  if (row < 0 || row >= view.Rows().RowCount()) return false;
  const int index = view.GetTaskAtRow(row);
  if (index < 0 || index >= document->GetTaskCount()) return false;
  const CTask* task = document->GetTask(index);
  if (task == nullptr) return false;
  // A task that is neither normal nor a monitor fails the first test and passes the second, so it
  // gets every page but Duration Risk.
  return duration ? task->TaskType == kTaskNormal : task->TaskType != kTaskMonitor;
}

void RegisterBarchartRiskCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                  std::function<void(int page)> showPage) {
  for (const RiskPage& entry : kRiskPages) {
    target.OnUpdate(entry.command, [activeBarchart, command = entry.command](CommandState& state) {
      CViewBarchart* view = activeBarchart();
      state.Enable(view != nullptr && CanOpenRiskPage(*view, command, state.IsEditBarEditing()));
    });
    target.OnCommand(entry.command, [showPage, page = entry.page](int) {
      if (showPage) showPage(page);
    });
  }
}

void RegisterBarchartRiskDialogCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                        BarchartRiskDialogs dialogs) {
  using QuickRisk = std::function<void(CViewBarchart*)>;
  // The two callbacks have the same signature, so one loop can serve both commands.
  for (auto [command, run] : {std::pair{kViewLagsQuickRiskCommand, dialogs.lagsQuickRisk},
                              std::pair{kViewResourceQuickRiskCommand, dialogs.resourceQuickRisk}}) {
    target.OnCommand(command, [activeBarchart, run = QuickRisk(run)](int) {
      if (!run) return;
      CViewBarchart* view = activeBarchart();
      // A null view goes on to the callback, where it stands for all tasks; only a view that
      // exists and has no rows stops here.
      if (view != nullptr && view->Rows().RowCount() == 0) return;
      run(view);
    });
  }
  target.OnUpdate(kShowRiskDistributionCommand,
                  [activeBarchart](CommandState& state) { state.Enable(activeBarchart() != nullptr); });
  target.OnCommand(kShowRiskDistributionCommand, [activeBarchart, show = dialogs.showDistribution](int) {
    CViewBarchart* view = activeBarchart();
    int task = -1;
    // The null test has to stay first, since GetCurrentTask is called through the pointer.
    if (view == nullptr || !show || !view->GetCurrentTask(&task)) return;
    const CTask* record = view->GetDocument() != nullptr ? view->GetDocument()->GetTask(task) : nullptr;
    // The callback gets the task's ID, not its index in the document.
    if (record != nullptr) show(*view, record->ID);
  });
}

}  // namespace quel
