/*
 * Exposes a Gantt chart pane and its task list by forwarding calls to the view wrapper behind each
 * object's handle. The chart hands its own binding to the task list, which hands its binding on to
 * the task details object. Calls the wrapper can refuse end in Refused; the others return S_OK
 * whatever happened.
 */
#include "automation/views/ccom_gantt_chart.h"

#include "automation/automation_host.h"
#include "automation/views/ccom_view_task_details.h"
#include "automation/views/view_wrapper.h"

namespace quel {

// ---- GanttChart ----

Ref<CCOMGanttChart> CCOMGanttChart::Create(AutomationHost& host, PlanDocumentRef plan, const CViewBase& view) {
  Ref<CCOMGanttChart> object(new CCOMGanttChart(host));
  // The constructor stores only the host; Init adds the view binding, so it has to run before the
  // object is handed out.
  object->Init(std::move(plan), view);
  return object;
}

bool CCOMGanttChart::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMGanttChart::Refused() {
  return ReportObjectError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// Each call makes a new TaskList object bound to the chart's view.
HRESULT CCOMGanttChart::get_TaskList(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMTaskList::Create(m_host, *this).Get());
  return S_OK;
}

HRESULT CCOMGanttChart::PrintGanttChart() {
  GetWrapper()->PrintDirect();
  return S_OK;
}

HRESULT CCOMGanttChart::GetCellText(std::int32_t RowNumber, std::int32_t ColumnNumber, std::string* result) {
  return GetWrapper()->GetCellText(RowNumber, ColumnNumber, *result) ? S_OK : Refused();
}

HRESULT CCOMGanttChart::GetActiveCell(std::int32_t* RowNumber, std::int32_t* ColumnNumber) {
  // Both start at 1, so the caller gets row 1, column 1 if the wrapper leaves them unset.
  int row = 1;
  int column = 1;
  GetWrapper()->GetActiveCell(row, column);
  *RowNumber = row;
  *ColumnNumber = column;
  return S_OK;
}

HRESULT CCOMGanttChart::SetActiveCell(std::int32_t RowNumber, std::int32_t ColumnNumber) {
  return GetWrapper()->SetActiveCell(RowNumber, ColumnNumber) ? S_OK : Refused();
}

// There is no error path: the wrapper's number goes out with S_OK even for an ID without a row.
HRESULT CCOMGanttChart::GetTaskRow(const std::string& TaskID, std::int32_t* result) {
  *result = GetWrapper()->GetTaskRow(TaskID);
  return S_OK;
}

HRESULT CCOMGanttChart::SetSelection(std::int32_t RowNumber, std::int32_t ColumnNumber,
                                     std::int16_t KeepPreviousSelection) {
  // Any nonzero value counts as true, including the -1 that automation clients pass for True.
  return GetWrapper()->SetSelection(RowNumber, ColumnNumber, KeepPreviousSelection != 0) ? S_OK : Refused();
}

// ---- TaskList ----

Ref<CCOMTaskList> CCOMTaskList::Create(AutomationHost& host, const CGhostViewBase& view) {
  Ref<CCOMTaskList> object(new CCOMTaskList(host));
  object->InitFrom(view);
  return object;
}

bool CCOMTaskList::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMTaskList::get_Tasks(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMViewTaskDetails::Create(m_host, *this).Get());
  return S_OK;
}

HRESULT CCOMTaskList::ApplyFilterAndSort() {
  GetWrapper()->ApplyFilterAndSort();
  return S_OK;
}

}  // namespace quel
