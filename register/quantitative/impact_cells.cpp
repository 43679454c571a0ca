// What the two impact grids share: the schedule and cost blocks of a row,
// the rows naming their impacts, the value edits and the sort.
#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "platform/drawing/canvas_types.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/quantitative_sort.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// A uniform shape has limits but no most likely value, a single value has only the most likely
// one, and no shape has neither.
bool ShowsMinMax(int shape) { return shape == kShapeTriangle || shape == kShapeBetaPert || shape == kShapeUniform; }
bool ShowsLikely(int shape) {
  return shape == kShapeTriangle || shape == kShapeBetaPert || shape == kShapeSingleValue;
}

}  // namespace

// The position in the resource text serves as the shape number, so the names there must keep the
// order of the shape constants, with kShapeSingleValue last.
std::vector<std::string> ImpactShapeChoices() {
  const std::string names = LoadResString(kStrImpactShapeNames);
  std::vector<std::string> choices;
  for (int token = 0; token <= kShapeSingleValue; ++token) choices.push_back(GetToken(names, token, U'#'));
  return choices;
}

void FillImpactCells(GridCellModel& cells, const CRiskImpact& impact, int row, int firstColumn, bool quantified,
                     bool schedule, const RiskRegisterContext& context) {
  const int shape = schedule ? impact.DurationShape : impact.CostShape;
  // A shape number outside the list is shown as no shape. The tests below then find no match for
  // it, so its three values stay blank as well.
  cells.SetItemText(row, firstColumn, ShapeToName(shape >= kShapeNone && shape <= kShapeSingleValue ? shape : kShapeNone));
  if (GridCell* cell = cells.Cell(row, firstColumn)) cell->format = kTextLeft;
  // For a quantified risk with a single value and a block at column 7, columns 8 and 10 are blank
  // and locked, and column 9 holds the value and can be edited.
  const bool shown[3] = {ShowsMinMax(shape), ShowsLikely(shape), ShowsMinMax(shape)};
  for (int i = 0; i < 3; ++i) {
    const int column = firstColumn + 1 + i;
    const std::string text =
        !shown[i] ? std::string() : schedule ? impact.GetDurationText(i, context) : impact.GetCostText(i, context);
    cells.SetItemText(row, column, text);
    cells.SetReadOnly(row, column, !shown[i] || !quantified);
    if (GridCell* cell = cells.Cell(row, column)) cell->format = kTextRight;
  }
}

QuantImpactGrid::QuantImpactGrid(CRiskRegisterQnt& page, const Layout& layout)
    : QuantGrid(page), scheduleBlock_(layout.scheduleBlock), costBlock_(layout.costBlock) {
  cells_.SetSize(kQuantHeadingRows, layout.columns);
  cells_.SetFixedRowCount(kQuantHeadingRows);
  for (int column = 0; column < layout.columns; ++column) {
    SetHeading(0, column, 0);
    SetHeading(1, column, layout.headings[column]);
    cells_.SetColumnWidth(column, layout.widths[column]);
  }
  // Set after the loop, which blanks the whole first heading row. Each block is four columns wide,
  // the shape and its three values, hence the + 3 in the merges.
  SetHeading(0, scheduleBlock_, kStrQuantScheduleGroup);
  SetHeading(0, costBlock_, kStrCost);
  cells_.MergeCells(0, scheduleBlock_, scheduleBlock_ + 3);
  cells_.MergeCells(0, costBlock_, costBlock_ + 3);
  // The hooks call pure virtual handlers, so they must not fire before a derived class is under
  // construction.
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return OnValidate(row, column, text); });
  cells_.SetCheckChangedHook([this](int row, int column, bool checked) { OnCheckChanged(row, column, checked); });
}

// The impact is looked up afresh in the active plan on every call. The pointer goes into a vector,
// so it must not be kept across anything that adds or removes impacts; a position that no longer
// exists gives null.
CRiskImpact* QuantImpactGrid::GetRowImpact(int row) const {
  const int at = row - kQuantHeadingRows;
  if (at < 0 || at >= static_cast<int>(rows_.size())) return nullptr;
  const QuantImpactRow& entry = rows_[static_cast<std::size_t>(at)];
  if (entry.risk == nullptr) return nullptr;
  std::vector<CRiskImpact>& impacts = entry.risk->Assessment(page_.m_nActivePlan).TaskImpacts;
  return entry.index >= 0 && entry.index < static_cast<int>(impacts.size())
             ? &impacts[static_cast<std::size_t>(entry.index)]
             : nullptr;
}

CQualitativeRisk* QuantImpactGrid::GetRowRisk(int row) const {
  const int at = row - kQuantHeadingRows;
  return at >= 0 && at < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(at)].risk : nullptr;
}

void QuantImpactGrid::SetGroupHeadings(const std::string& schedule, const std::string& cost) {
  // The start column is the one that carries the text of the merged heading.
  cells_.SetItemText(0, scheduleBlock_, schedule);
  cells_.SetItemText(0, costBlock_, cost);
}

// Rows and cells are cut back together, as cell row r belongs to entry r - 2 of rows_. The
// selection goes too, since its row numbers no longer name anything.
void QuantImpactGrid::Reset() {
  rows_.clear();
  selected_.clear();
  cells_.SetRowCount(kQuantHeadingRows);
}

int QuantImpactGrid::AppendRow(CQualitativeRisk* risk, int index) {
  const int row = cells_.RowCount();
  cells_.SetRowCount(row + 1);
  // The entry must be in place before FillRow, which finds its risk and impact through rows_. The
  // first row appended to an empty grid is row 2.
  rows_.push_back({risk, index});
  FillRow(row);
  return row;
}

bool QuantImpactGrid::EditBlocks(CRiskImpact& impact, int row, int column, const std::string& text) {
  CQualitativeRisk* risk = GetRowRisk(row);
  const bool schedule = column >= scheduleBlock_ && column <= scheduleBlock_ + 3;
  const bool cost = column >= costBlock_ && column <= costBlock_ + 3;
  if (risk == nullptr || (!schedule && !cost)) return false;
  const RiskRegisterContext& context = risk->Context();
  const int first = schedule ? scheduleBlock_ : costBlock_;
  // The shape column gives -1 and the values 0 to 2. With the cost block at 7, column 9 gives 1,
  // the most likely cost, and column 7 gives the shape.
  const int value = column - first - 1;
  if (value < 0) {
    (schedule ? impact.DurationShape : impact.CostShape) = ShapeFromName(text, true);
  } else if (schedule) {
    impact.SetDurationFromText(value, text, context);
  } else {
    impact.SetCostFromText(value, text, context);
  }
  // The whole block is filled again, because a new shape changes which values are shown and can be
  // edited.
  FillImpactCells(cells_, impact, row, first, risk->Quantified, schedule, context);
  return true;
}

void QuantImpactGrid::FillBlocks(const CRiskImpact& impact, CQualitativeRisk& risk, int row) {
  for (const int block : {scheduleBlock_, costBlock_}) {
    // Only the shape cell is unlocked here; FillImpactCells decides on the value cells. The shape
    // can thus be chosen even while the risk is not quantified.
    cells_.SetReadOnly(row, block, false);
    FillImpactCells(cells_, impact, row, block, risk.Quantified, block == scheduleBlock_, risk.Context());
  }
}

void QuantImpactGrid::OnFocusCell(int row, int column) {
  cells_.SetFocusCell({row, column});
  if (row < kQuantHeadingRows) return;
  // The list is put in only when the focus arrives, and a locked shape cell stays as it is.
  if ((column == scheduleBlock_ || column == costBlock_) && cells_.IsCellEditable(row, column)) {
    cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
    cells_.SetChoices(row, column, ImpactShapeChoices());
  }
}

void QuantImpactGrid::AfterImpactEdit(CQualitativeRisk* risk) {
  if (risk == nullptr) return;
  // The copy comes first so that the scores are worked out from matching values in both plans.
  if (risk->Response == kResponseAccept) risk->CopyImpactToPost();
  risk->ApplyQuantitativeAssessment();
}

bool QuantImpactGrid::SortByColumn(int column, bool ascending) {
  if (column < 0 || column >= cells_.ColumnCount()) return false;
  // Durations follow the schedule shape, costs the cost shape.
  const int values = scheduleBlock_ + 1;
  std::vector<QuantSortKey> keys;
  for (int row = kQuantHeadingRows; row < cells_.RowCount(); ++row) {
    const CRiskImpact* impact = GetRowImpact(row);
    const int offset = column - values;
    const GridCell* cell = cells_.Cell(row, column);
    // Numbers are taken from the impact and not from the cell text, where 10 would come before 9.
    // A value counts even if the shape leaves its cell blank.
    if (impact != nullptr && offset >= 0 && offset <= 2) {
      const int durations[3] = {impact->DurMin, impact->DurLikely, impact->DurMax};
      keys.push_back(QuantNumberKey(durations[offset]));
    } else if (impact != nullptr && column > costBlock_ && column <= costBlock_ + 3) {
      const double costs[3] = {impact->CostMin, impact->CostLikely, impact->CostMax};
      // With the cost block at 7, column 8 gives index 0 and column 10 index 2.
      keys.push_back(QuantNumberKey(costs[column - costBlock_ - 1]));
    } else if (cell != nullptr && cell->type == GridCellType::checkBox) {
      keys.push_back(QuantNumberKey(cell->checked ? 1 : 0));
    } else {
      keys.push_back(QuantTextKey(cells_.GetItemText(row, column)));
    }
  }
  const std::vector<std::size_t> order = QuantSortOrder(keys, ascending);
  std::vector<QuantImpactRow> sorted;
  // Keys were collected from the first row below the headings, so position 0 in the order is entry
  // 0 of rows_.
  for (const std::size_t at : order) sorted.push_back(rows_[at]);
  rows_ = std::move(sorted);
  selected_.clear();
  // Only the entries were moved, so each row has to be written again from the entry it now holds.
  for (int row = kQuantHeadingRows; row < cells_.RowCount(); ++row) FillRow(row);
  return true;
}

}  // namespace quel
