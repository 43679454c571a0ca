/*
 * Fills and edits the grid listing one task's impacts, a row per risk with a schedule block, a
 * cost block and a link-in-series box. Each handler turns its row into an impact and a risk
 * through the base class, which looks in the active plan, and does nothing to the impact when
 * either is absent. A value edit changes the impact first, then brings the accepted risk's other
 * copy and the scores into line, and last tells the page.
 */
#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "platform/drawing/canvas_types.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/risk_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr int kTaskImpactColumns = 12;
// The last heading is 0 because the constructor puts the link-in-series text in the first heading
// row instead. The column numbers below must move with this table: the schedule block takes
// columns 3 to 6, the cost block 7 to 10.
constexpr unsigned int kTaskImpactHeadings[kTaskImpactColumns] = {
    kStrRiskId, kStrQuantTypeHeading, kStrTitleHeading, kStrImpactShapeHeading,
    kStrImpactMinHeading,    kStrImpactLikelyHeading, kStrImpactMaxHeading,   kStrImpactShapeHeading,
    kStrImpactMinHeading,    kStrImpactLikelyHeading, kStrImpactMaxHeading,   0};
constexpr int kTaskImpactWidths[kTaskImpactColumns] = {50, 30, 120, 70, 50, 60, 50, 70, 90, 90, 90, 100};
constexpr int kTaskScheduleBlock = 3;
constexpr int kTaskCostBlock = 7;
constexpr int kLinkInSeriesColumn = 11;

}  // namespace

CGridTaskImpacts::CGridTaskImpacts(CRiskRegisterQnt& page)
    : QuantImpactGrid(page, {kTaskImpactHeadings, kTaskImpactWidths, kTaskImpactColumns, kTaskScheduleBlock,
                             kTaskCostBlock}) {
  // The base constructor blanks the first heading row, so these texts have to be set after it.
  SetHeading(0, 0, kStrImpactsOnTaskGroup);
  SetHeading(0, kLinkInSeriesColumn, kStrImpactLinkInSeriesHeading);
  cells_.MergeCells(0, 0, 2);
}

void CGridTaskImpacts::FillRow(int row) {
  CRiskImpact* impact = GetRowImpact(row);
  CQualitativeRisk* risk = GetRowRisk(row);
  if (impact == nullptr || risk == nullptr) return;
  cells_.SetItemText(row, 0, risk->ID);
  SetRiskTypeCell(cells_, row, 1, *risk, page_.Options());
  cells_.SetItemText(row, 2, risk->Title);
  for (int column = 0; column < 3; ++column) cells_.SetReadOnly(row, column, true);
  FillBlocks(*impact, *risk, row);
  if (risk->Type == kRiskOpportunity) {
    // Only threats are linked in series: an opportunity's cell stays empty.
    cells_.SetCellClass(row, kLinkInSeriesColumn, GridCellClassName(GridCellType::plain));
    cells_.SetItemText(row, kLinkInSeriesColumn, std::string());
    cells_.SetReadOnly(row, kLinkInSeriesColumn, true);
  } else {
    // The class is set on both branches because a sort can put a threat in a row that held an
    // opportunity, or the reverse.
    cells_.SetCellClass(row, kLinkInSeriesColumn, GridCellClassName(GridCellType::checkBox));
    cells_.SetCheck(row, kLinkInSeriesColumn, impact->LinkInSeries);
    cells_.SetReadOnly(row, kLinkInSeriesColumn, false);
    if (GridCell* cell = cells_.Cell(row, kLinkInSeriesColumn)) cell->format = kCellFormatCentre;
  }
  // This lock must come last, since FillBlocks unlocks the shape cells and the threat branch
  // unlocks the tick box.
  if (page_.m_nActivePlan == kPostMitigatedPlan && risk->Response == kResponseAccept) {
    for (int column = 0; column < kTaskImpactColumns; ++column) cells_.SetReadOnly(row, column, true);
  }
}

bool CGridTaskImpacts::OnValidate(int row, int column, const std::string& edited) {
  // The copy keeps the text steady while EditBlocks rewrites cells of this row, should the
  // reference point at one of them.
  const std::string text = edited;
  page_.Register().SetModified(true);
  CRiskImpact* impact = GetRowImpact(row);
  CQualitativeRisk* risk = GetRowRisk(row);
  if (impact == nullptr || risk == nullptr) return true;
  EditBlocks(*impact, row, column, text);
  // Follows EditBlocks so that the copy and the scores take in the new value.
  AfterImpactEdit(risk);
  page_.NotifyGridsChanged();
  return true;
}

void CGridTaskImpacts::OnCheckChanged(int row, int column, bool checked) {
  CRiskImpact* impact = GetRowImpact(row);
  CQualitativeRisk* risk = GetRowRisk(row);
  if (impact == nullptr || risk == nullptr) return;
  if (column == kLinkInSeriesColumn && risk->Type != kRiskOpportunity) impact->LinkInSeries = checked;
  page_.Register().SetModified(true);
  if (risk->Response == kResponseAccept) risk->CopyImpactToPost();
}

void CGridTaskImpacts::OnFocusCell(int row, int column) {
  QuantImpactGrid::OnFocusCell(row, column);
  if (row >= kQuantHeadingRows && column == 0) page_.TaskRisksGrid().SelectRiskRow(GetRowRisk(row));
}

}  // namespace quel
