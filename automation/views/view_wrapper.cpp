/*
 * Turns a script's 1-based rows and columns into the chart's 0-based ones and passes the work on
 * to the chart's rows, cells and selection. The chart is looked up through the view handle in each
 * call and no pointer to it is kept. The bool operations wipe the stored error, check their
 * arguments, and either record a refusal or go on, so a refusal never reaches the chart. The const
 * queries leave the stored error as it was.
 */
#include "automation/views/view_wrapper.h"

#include "automation/views/view_handles.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "platform/string_ids.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/editing/barchart_keys.h"
#include "views/barchart/editing/cell_selection.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// Also reported when there is no chart, since that is tested together with the ranges.
constexpr int kErrorValueOutOfRange = 5001;

}  // namespace

CViewBarchart* CViewWrapper::Chart() const { return view_.GetBarchart(); }

// Returns false so that a caller can record the error and fail in a single return statement.
bool CViewWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

void CViewWrapper::Clear() {
  errorNumber_ = 0;
  errorText_.clear();
}

int CViewWrapper::RowCount() const {
  const CViewBarchart* chart = Chart();
  return chart != nullptr ? chart->Rows().RowCount() : 0;
}

int CViewWrapper::ColumnCount() const {
  const CViewBarchart* chart = Chart();
  return chart != nullptr ? chart->Settings().ColumnCount() : 0;
}

int CViewWrapper::TaskAtRow(int row) const {
  const CViewBarchart* chart = Chart();
  return chart != nullptr ? chart->Rows().GetTaskAtRow(row) : -1;
}

bool CViewWrapper::GetCellText(int row, int column, std::string& text) {
  Clear();
  text.clear();
  CViewBarchart* chart = Chart();
  if (chart == nullptr || row < 1 || row > RowCount() || column < 1 || column > ColumnCount())
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  const CBrenmoDoc* plan = chart->GetDocument();
  BarchartCells* cells = chart->Cells();
  const int task = chart->Rows().GetTaskAtRow(row - 1);
  const CTask* record = plan != nullptr && task >= 0 ? plan->GetTask(task) : nullptr;
  // A valid position without a task record still succeeds, with the text left empty by the clear
  // above.
  if (cells == nullptr || record == nullptr) return true;
  // The range check above keeps this index from going negative: column 1 reads element 0.
  const ColumnDef& def = chart->Settings().m_columns[static_cast<std::size_t>(column - 1)];
  text = cells->GetCellText(def.m_field.GetFieldId(), *record, column - 1, false, 0);
  return true;
}

void CViewWrapper::GetActiveCell(int& row, int& column) const {
  // Set before the chart is looked up, so a caller without a chart reads cell 1, 1.
  row = 1;
  column = 1;
  const CViewBarchart* chart = Chart();
  if (chart == nullptr) return;
  const CCellSelection& selection = chart->Selection();
  row = selection.GetAnchorRow() + 1;
  column = selection.GetAnchorColumn() + 1;
}

bool CViewWrapper::SetActiveCell(int row, int column) {
  Clear();
  CViewBarchart* chart = Chart();
  if (chart == nullptr || row < 1 || row > RowCount() || column < 1 || column > ColumnCount())
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // The column goes before the row here: script row 3, column 2 is passed as 1, 2.
  chart->MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, column - 1, row - 1, false, CellMove::New);
  return true;
}

bool CViewWrapper::SetSelection(int row, int column, bool keep) {
  Clear();
  CViewBarchart* chart = Chart();
  // The null test is essential because zeros are allowed: without a chart both counts are 0, so
  // row 0, column 0 would pass the range checks. On a chart without rows, row 0 is accepted.
  if (chart == nullptr || row < 0 || row > RowCount() || column < 0 || column > ColumnCount())
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // Column 0 is the whole row; the sheet's selection refuses what does not
  // go with what it holds, and the call still succeeds.
  chart->MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, column - 1, row > 0 ? row - 1 : 0, false,
                    keep ? CellMove::Add : CellMove::New);
  return true;
}

int CViewWrapper::GetTaskRow(std::string_view id) const {
  const CViewBarchart* chart = Chart();
  CBrenmoDoc* plan = chart != nullptr ? chart->GetDocument() : nullptr;
  if (plan == nullptr) return 0;
  int task = -1;
  // The plan's hashed ID index and the rows' own row-of-task index: one
  // lookup each, whatever the plan's size.
  if (!plan->GetRecords().LookupFirstTaskIndex(id, task)) return 0;
  const int row = chart->Rows().FindRowOfTaskIndex(task);
  // Row index 0 becomes 1, which leaves 0 free to mean that no row was found.
  return row >= 0 ? row + 1 : 0;
}

// Without a chart this does nothing and leaves the error number at 0.
void CViewWrapper::PrintDirect() {
  Clear();
  if (CViewBarchart* chart = Chart()) chart->PrintDirect();
}

void CViewWrapper::ApplyFilterAndSort() {
  Clear();
  if (CViewBarchart* chart = Chart()) chart->ReapplyFilterAndSort();
}

}  // namespace quel
