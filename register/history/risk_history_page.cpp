/*
 * Shows a risk's history in a read-only copy of the risk grid with one more column for the date.
 * SetupColumns rebuilds the columns, ShowRisk then adds a row per snapshot, and MarkChanges
 * colours the differences last, comparing the finished cells and not the snapshots. The date
 * column is the last one throughout, and ShowRisk and MarkChanges both find it as ColumnCount() -
 * 1.
 */
#include "register/history/risk_history_page.h"

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "register/risk_audit_item.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CGridAuditTrail::CGridAuditTrail(CRiskRegisterDlg& owner, IRiskGridOwner* page) : CGridRisks(owner, page) {
  GridCellModel& cells = Cells();
  // Set after the base class is constructed, so these replace whatever hooks it has put on the
  // cells.
  cells.SetValidateEditHook([](int, int, const std::string&) { return false; });
  cells.SetCheckChangedHook(nullptr);
  // Widths here are the page's own: none is recorded with the risk grid's.
  cells.SetColumnWidthHook(nullptr);
}

void CGridAuditTrail::SetupColumns() {
  // The count is taken after BuildColumns and one is added, so a repeat call relies on
  // BuildColumns starting again from the risk grid's own columns. With 12 of them the date gets
  // index 12.
  BuildColumns();
  GridCellModel& cells = Cells();
  const int column = cells.ColumnCount();
  // The model grows by a column only from scratch: the title rows, widths
  // and merges of the risk grid's columns are carried over.
  std::vector<GridCell> titles;
  std::vector<int> widths;
  // Saved row by row, the order in which the loop below takes them back with next: with 12
  // columns, row 1 column 0 is entry 12.
  for (int row = 0; row < kRiskGridFirstRiskRow; ++row)
    for (int c = 0; c < column; ++c) titles.push_back(*cells.Cell(row, c));
  for (int c = 0; c < column; ++c) widths.push_back(cells.GetColumnWidth(c));
  const std::vector<GridMergedCells> merges = cells.MergedCells();
  cells.SetSize(kRiskGridFirstRiskRow, column + 1);
  cells.SetFixedRowCount(kRiskGridFirstRiskRow);
  std::size_t next = 0;
  for (int row = 0; row < kRiskGridFirstRiskRow; ++row)
    for (int c = 0; c < column; ++c) *cells.Cell(row, c) = titles[next++];
  for (int c = 0; c < column; ++c) cells.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  for (const GridMergedCells& merge : merges) cells.MergeCellBlock(merge.row, merge.first, merge.LastRow(), merge.last);
  cells.SetItemText(kRiskGridTitleRow, column, LoadResString(kStrHistoryAuditDate));
  cells.SetColumnWidth(column, kAuditDateWidth);
}

bool CGridAuditTrail::ClickHeader(int column) {
  if (column < 0 || column >= Cells().ColumnCount()) return false;
  // Compared before sortColumn_ is updated. Clicking 3, 3, 5 gives ascending, descending,
  // ascending; the initial -1 makes the first click ascending.
  sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
  sortColumn_ = column;
  SetSelectedRows({});
  Cells().SetFocusCell({});
  return true;
}

CRiskRegisterQualAuditTrailDlg::CRiskRegisterQualAuditTrailDlg(CRiskRegisterDlg& owner, IRiskGridOwner* page)
    : register_(owner), m_gridHistory(owner, page) {
  m_gridHistory.SetupColumns();
}

void CRiskRegisterQualAuditTrailDlg::ShowRisk(CQualitativeRisk* risk) {
  m_pRisk = risk;
  // The columns follow the risk grid's, which scheme and field changes rebuild.
  m_gridHistory.SetupColumns();
  GridCellModel& cells = m_gridHistory.Cells();
  // Drops the rows of the risk shown before and leaves the title rows.
  cells.SetRowCount(kRiskGridFirstRiskRow);
  m_gridHistory.SetRowRisk(kRiskGridGroupRow, nullptr);
  m_gridHistory.SetRowRisk(kRiskGridTitleRow, nullptr);
  if (risk == nullptr) {
    cells.SetItemText(kRiskGridGroupRow, 0, "");
    return;
  }
  cells.SetItemText(kRiskGridGroupRow, 0, Format(LoadResString(kStrHistoryHeading), risk->ID, risk->Title));
  const int dateColumn = cells.ColumnCount() - 1;
  const CBrenmoDoc& document = *register_.m_pDoc;
  for (const auto& snapshot : risk->History) {
    const int row = cells.RowCount();
    cells.SetRowCount(row + 1);
    m_gridHistory.SetRowRisk(row, nullptr);
    m_gridHistory.FillRow(snapshot.get(), row);
    const CAnyDate& date = snapshot->AuditDate;
    // An undated snapshot still gets its row, with an empty date cell.
    const bool blank = date.IsBlank() || !date.IsValid();
    cells.SetItemText(row, dateColumn, blank ? std::string() : document.FormatDate(date.GetPlanTime(), false));
    // White replaces any colour FillRow gave, so a coloured cell means a change once MarkChanges
    // has run.
    for (int column = 0; column < cells.ColumnCount(); ++column) {
      cells.SetReadOnly(row, column, true);
      if (GridCell* cell = cells.Cell(row, column)) cell->background = kWhiteCell;
    }
  }
  MarkChanges();
}

void CRiskRegisterQualAuditTrailDlg::MarkChanges() {
  GridCellModel& cells = m_gridHistory.Cells();
  const int dateColumn = cells.ColumnCount() - 1;
  // The first snapshot has nothing to differ from. Later rows are held against their neighbour,
  // not against the first: scores 12, 12, 8, 8 mark the third row alone. The date column is left
  // out, since a new date is no change of the risk.
  for (int row = kRiskGridFirstRiskRow + 1; row < cells.RowCount(); ++row)
    for (int column = 0; column < dateColumn; ++column) {
      const GridCell* above = cells.Cell(row - 1, column);
      GridCell* cell = cells.Cell(row, column);
      if (above == nullptr || cell == nullptr) continue;
      // Tick cells carry no text: their state is their value.
      const bool changed = cell->text != above->text ||
                           (cell->type == GridCellType::checkBox && cell->checked != above->checked);
      if (changed) cell->background = kHistoryChangedColour;
    }
}

}  // namespace quel
