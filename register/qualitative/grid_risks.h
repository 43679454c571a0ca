#pragma once
// The risk grid of the register's qualitative page, without any window: one
// row per listed risk under two title rows, the columns the column set
// shows, and an empty last row in which typing creates a risk. Every edit
// is checked, written into the risk and the row filled again from it; list
// cells offer the allowed values when they get the focus; a title click
// sorts the risk rows by the column's value. The Qt grid widget shows and
// edits Cells().
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"
#include "register/qualitative/risk_grid_columns.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;

// What the grid asks of the page it sits in.
class IRiskGridOwner {
 public:
  virtual ~IRiskGridOwner() = default;
  // The width the user gave the column of that id; -1 for none.
  virtual int RecordedColumnWidth(int id) const = 0;
  virtual void StoreColumnWidth(int id, int width) = 0;
  // The sub-pages show the risk (null: none).
  virtual void ShowRiskInPages(CQualitativeRisk* risk) = 0;
  // Rows or columns came or went: the view shows the grid again.
  virtual void GridChanged() = 0;
  // The cells of a row changed.
  virtual void RowChanged(int row) = 0;
};

class CGridRisks {
 public:
  explicit CGridRisks(CRiskRegisterDlg& owner, IRiskGridOwner* page = nullptr);
  CGridRisks(const CGridRisks&) = delete;
  CGridRisks& operator=(const CGridRisks&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  void SetPage(IRiskGridOwner* page) { page_ = page; }

  // Builds the columns and lists every risk the status filter shows, in
  // register order, above the new-risk row.
  void LoadRisks();
  void BuildColumns();
  void RebuildColumns();
  // Writes every shown column of the row from the risk; false for none.
  bool FillRow(CQualitativeRisk* risk, int row);
  // Fills the risk's row again and records a history snapshot.
  void RefreshRisk(CQualitativeRisk* risk);
  // Fills the risk's row again without a snapshot (its levels changed elsewhere).
  void RefreshRiskLevels(CQualitativeRisk* risk);
  void ColourHeaders();

  CQualitativeRisk* GetRowRisk(int row) const;
  void SetRowRisk(int row, CQualitativeRisk* risk);
  // The risk's row; 0 when it is not listed.
  int FindRiskRow(const CQualitativeRisk* risk) const;
  int NewRiskRow() const { return cells_.RowCount() - 1; }
  // The risks in row order.
  std::vector<CQualitativeRisk*> RiskOrder() const;
  // Grid column of an id; -1 when the column is not shown.
  int ColumnIndex(int id) const;
  // Id of a grid column; -1 outside the grid.
  int ColumnId(int column) const;
  // The columns the column set offers, shown or not, in grid order.
  std::vector<RiskGridColumn> OfferedColumns() const;

  // The rows the view has selected (Delete and a "Deleted" status act on
  // all of them).
  void SetSelectedRows(std::vector<int> rows) { selectedRows_ = std::move(rows); }
  const std::vector<int>& SelectedRows() const { return selectedRows_; }

  // The grid kit's hooks.
  bool ValidateEdit(int row, int column, const std::string& text);
  void OnFocusCellChanged(int row, int column);
  bool SortByColumn(int column, bool ascending);
  // A click on the column's title: ascending, or descending when the column
  // is sorted ascending already.
  bool ClickHeader(int column);
  void OnCheckChanged(int row, int column, bool checked);
  void OnColumnWidth(int column, int width);
  // A stored width: applied and recorded, the register left unmodified.
  void ApplyStoredWidth(int column, int width);

  // Writes the text into the risk as an edit of the column of that id.
  void ApplyEdit(CQualitativeRisk& risk, int id, const std::string& text, const std::string& title);

  CQualitativeRisk* m_pCurrentRisk = nullptr;

 private:
  void AddColumn(int id, const std::string& title, int width);
  void AddColumnGroup(const std::string& title);
  void DeleteSelected(CQualitativeRisk& risk, int row);
  void ShowChoices(CQualitativeRisk& risk, int row, int column);
  void AddRiskRow(CQualitativeRisk& risk);
  void Changed();
  // The status line names the current risk.
  void ShowSelectedRisk();

  CRiskRegisterDlg& register_;
  IRiskGridOwner* page_;
  GridCellModel cells_;
  std::vector<int> columnIndex_;
  std::vector<int> columnIds_;
  std::vector<int> selectedRows_;
  int groupFirst_ = 0;
  // The last sort, so that the next click on its title reverses it.
  int sortColumn_ = -1;
  bool sortAscending_ = true;
  bool building_ = false;
};

}  // namespace quel
