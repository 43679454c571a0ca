/*
 * Turns the selected rows into task indexes, hands them to a dialog callback and carries out its
 * OK or Reset on the plan's tasks. IndividualStyleTasks supplies the indexes that the load, take
 * and reset functions expect. Both writing functions go through ChangeTaskStyles, which differs
 * between them only in the change it is given. FormatIndividualTaskStyles writes no task style
 * itself: it runs the callback and then updates the view and the document.
 */
#include "views/barchart/styles/individual_styles_command.h"

#include <memory>

#include "document/brenmo_doc.h"
#include "document/editing/task_style_undo.h"
#include "model/records/task_record.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

// Each task gets its own record before and after `change`; the records go
// to the plan as one step.
template <typename Change>
bool ChangeTaskStyles(CViewBarchart& view, const std::vector<int>& tasks, Change change) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr || tasks.empty()) return false;
  auto record = std::make_unique<CUndoMultipleIndivTaskStyles>(*document, &view);
  for (const int index : tasks) {
    CTask* task = document->GetTask(index);
    if (task == nullptr) continue;
    // Made while the task still has its old style; the after state is saved only once the change
    // has run, so this order must stay.
    auto taskRecord = std::make_unique<CUndoModifyIndivTaskStyles>(*document, &view, index);
    change(*task);
    taskRecord->SaveAfterState();
    record->Add(std::move(taskRecord));
  }
  // If no index led to a task there is nothing to undo, so no empty step reaches the undo list.
  if (record->IsEmpty()) return false;
  document->AddUndo(std::move(record));
  return true;
}

}  // namespace

bool CanFormatIndividualStyles(const CViewBarchart& view) {
  const int current = view.CurrentRow();
  // The range check comes first, so GetTaskAtRow is not asked about a row outside the view.
  return current >= 0 && current < view.Rows().RowCount() && view.GetTaskAtRow(current) >= 0;
}

std::vector<int> IndividualStyleTasks(CViewBarchart& view) {
  std::vector<int> tasks;
  if (!CanFormatIndividualStyles(view)) return tasks;
  // A negative index marks a row without a task and is skipped: three selected rows with one such
  // row give two indexes.
  for (const int row : view.Selection().GetSelectedRows())
    if (const int task = view.GetTaskAtRow(row); task >= 0) tasks.push_back(task);
  return tasks;
}

IndividualStyleFields LoadIndividualStyles(CViewBarchart& view, const std::vector<int>& tasks) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return {};
  std::vector<const CTask*> records;
  for (const int index : tasks)
    if (const CTask* task = document->GetTask(index)) records.push_back(task);
  return IndividualStyleFields::LoadSelection(records, document->GetTaskFields());
}

bool TakeIndividualStyles(CViewBarchart& view, const std::vector<int>& tasks, const IndividualStyleFields& fields,
                          const IndividualStyleFields::ChangeMasks& masks) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return false;
  const CTaskFields& taskFields = document->GetTaskFields();
  // Capturing by reference is fine because ChangeTaskStyles runs the change before it returns and
  // does not keep it.
  return ChangeTaskStyles(view, tasks, [&](CTask& task) { fields.ApplyTo(task, masks, taskFields); });
}

bool ResetIndividualStyles(CViewBarchart& view, const std::vector<int>& tasks) {
  return ChangeTaskStyles(view, tasks, [](CTask& task) { ResetIndividualStyle(task); });
}

bool FormatIndividualTaskStyles(CViewBarchart& view, const IndividualStylesDialog& dialog) {
  const std::vector<int> tasks = IndividualStyleTasks(view);
  // Calling an empty std::function would throw, so a missing dialog counts as nothing run.
  if (tasks.empty() || !dialog) return false;
  if (dialog(view, tasks) == IndividualStylesEnd::cancelled) return false;
  // Reached after OK and Reset alike, whether or not a task was changed.
  view.Settings().m_useIndividualStyles = 1;
  if (CBrenmoDoc* document = view.GetDocument()) document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  return true;
}

}  // namespace quel
