/*
 * Copies a view's rows and selection state into a plain scope value, returning early with what has
 * been gathered once the view, its task list or the barchart turns out to be missing.
 */
#include "document/risk/quick/ui/quick_risk_view_scope.h"

#include "model/sorting/task_list.h"
#include "views/barchart/editing/cell_selection.h"
#include "views/barchart/view_barchart.h"

namespace quel {

QuickRiskViewScope QuickRiskScopeOfView(CViewBase* view) {
  QuickRiskViewScope scope;
  if (view == nullptr) return scope;
  const CTaskList* list = view->GetTaskList();
  scope.hasTaskList = list != nullptr;
  // Set before the list is tested, so the flag is right for a barchart without a list too.
  auto* barchart = dynamic_cast<CViewBarchart*>(view);
  scope.barchart = barchart != nullptr;
  if (list == nullptr) return scope;
  for (int row = 0; row < list->GetCount(); ++row) scope.listTasks.push_back(list->GetTaskAt(row));
  if (barchart == nullptr) return scope;
  // Selected rows are positions in the list and become tasks through that same list.
  for (const int row : barchart->SelectedListRows()) scope.selectedTasks.push_back(list->GetTaskAt(row));
  const CCellSelection& selection = barchart->Selection();
  scope.severalRowsSelected = selection.IsAllMode() || selection.HasMultipleRows(false);
  scope.rowsSelected = scope.severalRowsSelected || selection.IsRowMode();
  return scope;
}

}  // namespace quel
