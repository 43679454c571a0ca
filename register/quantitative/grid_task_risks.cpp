/*
 * Lists the risks with a tick for those that have an impact on the selected task, and turns ticks
 * into impacts added or removed through the page. Cell rows and rowRisks_ run in parallel, heading
 * rows included, so a change to one needs the same change to the other. Ticks live only in the
 * cells, not in the risk, which is why filling and sorting carry them along by hand. Focusing or
 * editing a row first makes its risk the page's active one.
 */
#include <algorithm>

#include "core/resource_strings.h"
#include "platform/drawing/canvas_types.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/quantitative_sort.h"
#include "register/quantitative/risk_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr int kTaskRiskColumns = 6;
constexpr unsigned int kTaskRiskHeadings[kTaskRiskColumns] = {
    0, kStrQuantRiskIdHeading, kStrQuantTypeHeading, kStrQuantTitleHeading, kStrQuantQuantifiedHeading,
    kStrQuantProbabilityHeading};
constexpr int kTaskRiskWidths[kTaskRiskColumns] = {18, 50, 40, 300, 85, 90};

}  // namespace

CGridTaskRisks::CGridTaskRisks(CRiskRegisterQnt& page) : QuantRiskGrid(page) {}

void CGridTaskRisks::Reset(int rows, int plan) {
  // The count includes the heading rows: 5 gives three rows for risks, and 0 is raised to 2 so the
  // headings still have cells.
  rows = std::max(rows, kQuantHeadingRows);
  cells_.SetSize(rows, kTaskRiskColumns);
  rowRisks_.assign(static_cast<std::size_t>(rows), nullptr);
  selected_.clear();
  SetHeading(0, 0, kStrQuantDetailsGroup);
  for (int column = 0; column < kTaskRiskColumns; ++column) {
    if (column > 0) SetHeading(0, column, 0);
    SetHeading(1, column, kTaskRiskHeadings[column]);
    // A width loaded or set by the user wins over the built-in one, so laying the grid out again
    // does not undo it.
    cells_.SetColumnWidth(column, KeptWidth(column, kTaskRiskWidths[column]));
  }
  const RR2Options& options = page_.Options();
  ColourHeadings(kTaskRiskColumns, plan == kPostMitigatedPlan ? options.rgbTarget : options.rgbCurrent);
  cells_.MergeCells(0, 0, kTaskRiskColumns - 1);
}

void CGridTaskRisks::FillCells(int row, CQualitativeRisk& filled) {
  CQualitativeRisk* risk = &filled;
  // The tick is read before the cell class is set and written back after, so refilling a row
  // leaves its tick as it was.
  const bool ticked = cells_.GetCheck(row, 0);
  cells_.SetCellClass(row, 0, GridCellClassName(GridCellType::checkBox));
  cells_.SetCheck(row, 0, ticked);
  if (GridCell* cell = cells_.Cell(row, 0)) cell->format = kCellFormatCentre;
  FillRiskCells(row, 1, *risk);
  cells_.SetItemText(row, 5, risk->GetProbabilityText(kPreMitigatedPlan));
  // Column 4, the quantified box, is left out because the user may change it here.
  for (const int column : {1, 2, 3, 5}) cells_.SetReadOnly(row, column, true);
  if (GridCell* cell = cells_.Cell(row, 5)) cell->format = kTextRight;
}

void CGridTaskRisks::ClearTicks() {
  for (int row = kQuantHeadingRows; row < cells_.RowCount(); ++row) cells_.SetCheck(row, 0, false);
}

void CGridTaskRisks::TickRisk(const CQualitativeRisk* risk, bool ticked) {
  for (int row = 1; row < static_cast<int>(rowRisks_.size()); ++row) {
    if (rowRisks_[static_cast<std::size_t>(row)] != risk) continue;
    cells_.SetCheck(row, 0, ticked);
    // A row already selected is not entered a second time.
    if (ticked && std::find(selected_.begin(), selected_.end(), row) == selected_.end()) selected_.push_back(row);
  }
}

bool CGridTaskRisks::IsRiskTicked(const CQualitativeRisk* risk) const {
  const int row = FindRiskRow(risk);
  return row >= 0 && cells_.GetCheck(row, 0);
}

// The old selection goes even when the risk has no row here. The focus is set on the cell model
// directly, so this method does not itself change the active risk.
void CGridTaskRisks::SelectRiskRow(const CQualitativeRisk* risk) {
  selected_.clear();
  const int row = FindRiskRow(risk);
  if (row < 0) return;
  SelectRow(row);
  cells_.SetFocusCell({row, 1});
}

void CGridTaskRisks::OnFocusCell(int row, int column) {
  cells_.SetFocusCell({row, column});
  if (CQualitativeRisk* risk = GetRowRisk(row)) page_.SetActiveRisk(risk);
}

void CGridTaskRisks::OnBeginEdit(int row, int /*column*/) {
  if (CQualitativeRisk* risk = GetRowRisk(row)) page_.SetActiveRisk(risk);
}

bool CGridTaskRisks::OnValidate(int row, int column, const std::string& text) {
  CRiskRegisterDlg& dlg = page_.Register();
  dlg.SetModified(true);
  if (text == kDeleteRowText) {
    CQualitativeRisk* risk = GetRowRisk(row);
    // Rows are removed only once the dialog reports the risk deleted. Cells and rowRisks_ then
    // lose the same row, and the selection is dropped because the row numbers after it have
    // shifted.
    if (risk != nullptr && dlg.DeleteRisk(*risk, true, true, false)) {
      cells_.DeleteRow(row);
      rowRisks_.erase(rowRisks_.begin() + row);
      selected_.clear();
      page_.RebuildRiskGrid();
    }
    // The delete text is a command and not a cell value, so it is refused as an edit whether or
    // not the risk was deleted.
    return false;
  }
  return column == 0;
}

void CGridTaskRisks::OnCheckChanged(int row, int column, bool checked) {
  page_.Register().SetModified(true);
  CQualitativeRisk* risk = GetRowRisk(row);
  if (risk == nullptr) return;
  // The tick acts on the row's risk.
  page_.SetActiveRisk(risk);
  const std::string task = page_.GetSelectedTask();
  if (column == 4) {
    risk->Quantified = checked;
  } else if (column == 0) {
    if (checked && !task.empty())
      page_.AddImpactOnTask(task);
    else
      page_.RemoveImpact(risk->ID, task);
  }
  // The recalculation comes before the refills below, so that both risk grids show its results.
  page_.RecalcPlanImpacts(risk, page_.m_nActivePlan);
  const int row2 = page_.RisksGrid().FindRiskRow(risk);
  if (row2 >= 0) page_.RisksGrid().FillRiskRow(row2, risk);
  FillRiskRow(row, risk);
  // Impact rows name their impact by position in a list that the tick may have changed, so they
  // are rebuilt.
  page_.RefreshTaskImpacts();
}

bool CGridTaskRisks::SortByColumn(int column, bool ascending) {
  if (column < 0 || column >= cells_.ColumnCount()) return false;
  const int first = kQuantHeadingRows;
  const int end = static_cast<int>(rowRisks_.size());
  // A copy is needed because the loop at the end overwrites rowRisks_ while it still reads the old
  // order.
  std::vector<CQualitativeRisk*> risks(rowRisks_.begin() + first, rowRisks_.end());
  std::vector<bool> ticks;
  std::vector<std::string> ids;
  for (int row = first; row < end; ++row) ticks.push_back(cells_.GetCheck(row, 0));
  for (const CQualitativeRisk* risk : risks) ids.push_back(risk != nullptr ? risk->ID : std::string());
  const bool digits = AreAllDigitIds(ids);
  std::vector<QuantSortKey> keys;
  for (std::size_t i = 0; i < risks.size(); ++i) {
    CQualitativeRisk* risk = risks[i];
    // A row without a risk still gets a key, which keeps keys, risks and ticks on the same index.
    if (risk == nullptr) {
      keys.push_back(QuantTextKey({}));
      continue;
    }
    switch (column) {
      case 0: keys.push_back(QuantNumberKey(ticks[i] ? 1 : 0)); break;
      case 1: keys.push_back(QuantIdKey(risk->ID, digits)); break;
      case 2: keys.push_back(QuantNumberKey(risk->Type)); break;
      case 3: keys.push_back(QuantTextKey(risk->Title)); break;
      case 4: keys.push_back(QuantNumberKey(risk->Quantified ? 1 : 0)); break;
      default: keys.push_back(QuantNumberKey(risk->GetProbability(kPreMitigatedPlan))); break;
    }
  }
  const std::vector<std::size_t> order = QuantSortOrder(keys, ascending);
  selected_.clear();
  // Each entry of the order is an old position: with 2, 0, 1 the first risk row takes the third
  // risk, the next one the first.
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int row = first + static_cast<int>(i);
    FillRiskRow(row, risks[order[i]]);
    // Set after the fill, since FillCells keeps the tick of the risk that stood in this row
    // before.
    cells_.SetCheck(row, 0, ticks[order[i]]);
    if (ticks[order[i]]) selected_.push_back(row);
  }
  return true;
}

}  // namespace quel
