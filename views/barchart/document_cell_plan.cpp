/*
 * Answers the cells' questions by forwarding them to the document, for records, fields and number
 * or date formats, and to the view's task list, for order and filter. It keeps no copies, so each
 * answer reflects the plan at the time of the call. Task indexes address the document's records
 * while list positions address the view's list; ListTaskAt leads from a position to a task index,
 * which Task turns into a record.
 */
#include "views/barchart/document_cell_plan.h"

#include "core/edit_error.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {

// The pointer is dereferenced unchecked, so the index must name an existing task.
const CTask& DocumentCellPlan::Task(int index) const { return *document_.GetTask(index); }

int DocumentCellPlan::TaskCount() const { return document_.GetTaskCount(); }

// Task IDs are indexed: the record's own index without a scan, unless its
// ID is missing or shared.
int DocumentCellPlan::TaskIndex(const CTask& task) const {
  // The address comparison proves the hit. If tasks 3 and 8 share an ID and the lookup gives 3 for
  // the record at 8, the test fails and the scan finds 8. A copy of a record matches no address
  // and gives -1.
  const int byId = document_.GetTaskIndexById(task.ID);
  if (byId >= 0 && document_.GetTask(byId) == &task) return byId;
  for (int index = 0; index < document_.GetTaskCount(); ++index)
    if (document_.GetTask(index) == &task) return index;
  return -1;
}

int DocumentCellPlan::ListCount() const { return taskList_.GetCount(); }

int DocumentCellPlan::ListTaskAt(int position) const { return taskList_.GetTaskAt(position); }

bool DocumentCellPlan::PassesFilter(int task) const { return taskList_.IsTaskPassingFilter(task); }

bool DocumentCellPlan::FilterShowsParents() const {
  return taskList_.GetFilter().GetShowParentTasks();
}

// The risk engine marks no rows yet: every row shows all its cells.
bool DocumentCellPlan::IsSheetRestricted(const CTask& /*task*/) const { return false; }

int DocumentCellPlan::CellSetting(const CTask& task) const { return IndividualStyleParts::Show(task); }

std::string DocumentCellPlan::FieldText(int field, const CTask& task, int format, int decimals, bool hideZeros,
                                        bool /*force*/, int extra) const {
  return document_.GetTaskFieldText(field, task, format, decimals, hideZeros, 0, extra);
}

double DocumentCellPlan::NumericField(int field, const CTask& task) const {
  return document_.GetTaskNumericField(field, task);
}

int DocumentCellPlan::NumericKind(int field) const {
  // A negative field stands for no field and gets kind 0 without being looked up.
  return field >= 0 ? document_.GetTaskFields().GetField(field).TotalKind : 0;
}

std::string DocumentCellPlan::FormatNumber(double value, int format, int decimals) const {
  return document_.FormatNumber(value, format, decimals);
}

double DocumentCellPlan::ParseNumber(std::string_view text) const { return document_.ParseNumber(text, true); }

std::string DocumentCellPlan::FormatDuration(int subUnits) const { return document_.FormatDuration(subUnits, false); }

std::string DocumentCellPlan::FormatDate(int date) const { return document_.FormatDate(date, false); }

void DocumentCellPlan::SetStatusText(const std::string& text) const { document_.SetStatusText(text); }

bool DocumentCellPlan::FindTaskIndexById(std::string_view id, int& index) const {
  return document_.FindTaskIndexById(id, index);
}

void DocumentCellPlan::ReportEditError(int code) const { ShowEditError(document_.Context(), code, true); }

bool IsFilterInForce(CTaskList& taskList) {
  const CFilter& filter = taskList.GetFilter();
  // Both tests count: a filter with two criteria that is set to be ignored is not in force.
  return filter.GetCriteriaCount() > 0 && !filter.GetIgnoreFilter();
}

}  // namespace quel
