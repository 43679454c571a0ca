/*
 * Lists the impacts of one risk under the active plan, one row per impacted task, and writes edits
 * back to them. A row is found again through its risk and the impact's index in that plan's
 * assessment. After a change the page recalculates, and for a risk with an Accept response the
 * pre-mitigation values are carried over to the post-mitigation side, whose rows are locked. The
 * base grid handles the schedule and cost blocks; the task and the two correlation ticks are
 * handled here.
 */
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/quantitative/risk_grids.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr int kRiskImpactColumns = 12;
constexpr unsigned int kRiskImpactHeadings[kRiskImpactColumns] = {
    kStrImpactTaskIdHeading, kStrDescriptionHeading, kStrImpactShapeHeading, kStrImpactMinHeading,
    kStrImpactLikelyHeading, kStrImpactMaxHeading,   kStrImpactShapeHeading, kStrImpactMinHeading,
    kStrImpactLikelyHeading, kStrImpactMaxHeading,   kStrImpactRangesHeading, kStrImpactEventExistenceHeading};
constexpr int kRiskImpactWidths[kRiskImpactColumns] = {60, 120, 80, 50, 60, 50, 70, 90, 90, 90, 110, 120};
// First columns of two blocks of four with the same layout: shape, minimum, likely and maximum.
// Schedule takes columns 2 to 5 and cost 6 to 9, so the ticks start at 10. Moving a block means
// changing the heading and width tables too.
constexpr int kScheduleBlock = 2;
constexpr int kCostBlock = 6;

}  // namespace

CGridRisksImpacts::CGridRisksImpacts(CRiskRegisterQnt& page)
    : QuantImpactGrid(page, {kRiskImpactHeadings, kRiskImpactWidths, kRiskImpactColumns, kScheduleBlock, kCostBlock}) {
  SetHeading(0, 0, kStrImpactsForRiskGroup);
  SetHeading(0, 10, kStrImpactCorrelateGroup);
  cells_.MergeCells(0, 0, 1);
  cells_.MergeCells(0, 10, 11);
}

// Returns the new row, or -1 when there is no risk, the index is out of range or the impact names
// no task. The row is given the index because a pointer into the vector would not survive its
// growth.
int CGridRisksImpacts::AddRiskImpactRow(CQualitativeRisk* risk, int index) {
  if (risk == nullptr) return -1;
  std::vector<CRiskImpact>& impacts = risk->Assessment(page_.m_nActivePlan).TaskImpacts;
  if (index < 0 || index >= static_cast<int>(impacts.size())) return -1;
  CRiskImpact& impact = impacts[static_cast<std::size_t>(index)];
  if (impact.TaskID.empty()) return -1;
  impact.SetOwner(risk);
  return AppendRow(risk, index);
}

void CGridRisksImpacts::FillRow(int row) {
  CRiskImpact* impact = GetRowImpact(row);
  CQualitativeRisk* risk = GetRowRisk(row);
  if (impact == nullptr || risk == nullptr) return;
  const RiskRegisterContext& context = risk->Context();
  // An impact whose task has gone is listed without a description.
  const CTask* task = impact->FindTask(context.document);
  cells_.SetItemText(row, 0, impact->TaskID);
  cells_.SetReadOnly(row, 0, false);
  cells_.SetItemText(row, 1, task != nullptr ? task->Description : std::string());
  cells_.SetReadOnly(row, 1, true);
  FillBlocks(*impact, *risk, row);
  // The order matches columns 10 and 11, which OnCheckChanged reads back.
  const bool values[2] = {impact->Correlate, impact->CorrelateExistence};
  for (int i = 0; i < 2; ++i) {
    cells_.SetCellClass(row, 10 + i, GridCellClassName(GridCellType::checkBox));
    cells_.SetCheck(row, 10 + i, values[i]);
    cells_.SetReadOnly(row, 10 + i, false);
    if (GridCell* cell = cells_.Cell(row, 10 + i)) cell->format = kCellFormatCentre;
  }
  // Must stay last, since the steps above unlock cells of the same row.
  if (page_.m_nActivePlan == kPostMitigatedPlan && risk->Response == kResponseAccept) {
    // An Accept risk's post-mitigation impacts follow its pre-mitigation ones.
    for (int column = 0; column < kRiskImpactColumns; ++column) cells_.SetReadOnly(row, column, true);
  }
}

// A new task must exist and be neither a monitor nor a hammock; otherwise the result is false and
// the impact stays as it was.
bool CGridRisksImpacts::OnValidate(int row, int column, const std::string& edited) {
  const std::string text = edited;
  page_.Register().SetModified(true);
  CRiskImpact* impact = GetRowImpact(row);
  CQualitativeRisk* risk = GetRowRisk(row);
  if (impact == nullptr || risk == nullptr) return false;
  if (column == 0) {
    const std::string id = MakeUpper(text);
    CBrenmoDoc& document = risk->Document();
    const int index = FindRegisterTask(document, id);
    if (index < 0) return false;
    const std::int32_t type = document.GetTask(index)->TaskType;
    if (type == kTaskMonitor || type == kTaskHammock) return false;
    impact->TaskID = id;
    // The refresh may rebuild the rows, so the code after it works with the risk and no longer
    // with this row's impact.
    page_.RefreshRiskImpacts();
  } else {
    EditBlocks(*impact, row, column, text);
  }
  AfterImpactEdit(risk);
  page_.NotifyGridsChanged();
  return true;
}

void CGridRisksImpacts::OnCheckChanged(int row, int column, bool checked) {
  CRiskImpact* impact = GetRowImpact(row);
  CQualitativeRisk* risk = GetRowRisk(row);
  if (impact == nullptr || risk == nullptr) return;
  if (column == 10) impact->Correlate = checked;
  if (column == 11) impact->CorrelateExistence = checked;
  page_.RecalcPlanImpacts(risk, page_.m_nActivePlan);
  page_.Register().SetModified(true);
  // Copying comes after the recalculation, so that the post-mitigation impacts receive the new
  // results.
  if (risk->Response == kResponseAccept) risk->CopyImpactToPost();
}

// Focusing a task ID also moves the page's task selector to that task.
void CGridRisksImpacts::OnFocusCell(int row, int column) {
  QuantImpactGrid::OnFocusCell(row, column);
  if (row >= kQuantHeadingRows && column == 0) page_.SelectImpactSelectorTask(cells_.GetItemText(row, 0));
}

}  // namespace quel
