/*
 * Shows the risks of the quantitative page one per row, with a blank last row for typing in a new
 * one, and carries edits back to the risks. The vector rowRisks_ runs parallel to the grid's rows
 * and ties each to its risk, with null for headings and the blank row, so the two must grow,
 * shrink and be refilled together. An edit makes the row's risk the page's active one, changes the
 * risk, refills the row from it and then tells the page to update the other grids. The active plan
 * decides which assessment is shown and edited, and whether the response columns exist.
 */
#include <algorithm>
#include <cctype>

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/drawing/canvas_types.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/quantitative_sort.h"
#include "register/quantitative/risk_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// The first six columns are common to both plans; the post-mitigated plan adds the response cost
// and title as columns 6 and 7. The heading and width tables below serve both, so the shared
// columns must stay in front.
constexpr int kPreColumns = 6;
constexpr int kPostColumns = 8;
constexpr unsigned int kRiskHeadings[kPostColumns] = {
    kStrQuantRiskIdHeading,       kStrQuantTypeHeading,        kStrQuantTitleHeading,
    kStrQuantQuantifiedHeading,   kStrQuantProbabilityHeading, kStrQuantImpactedTasksHeading,
    kStrQuantMitigationCostHeading, kStrQuantResponseTitleHeading};
constexpr int kRiskWidths[kPostColumns] = {40, 40, 180, 85, 90, 300, 120, 200};

void SetCellFormat(GridCellModel& cells, int row, int column, unsigned format) {
  if (GridCell* cell = cells.Cell(row, column)) cell->format = format;
}

// The task IDs of a column-5 text: upper-cased, split at commas as typed
// (blanks stay), duplicates and tasks that cannot carry an impact dropped.
std::vector<std::string> ImpactedTaskIds(const std::string& text, CBrenmoDoc& document) {
  std::vector<std::string> ids;
  const std::string upper = MakeUpper(text);
  std::size_t start = 0;
  // The test is <=, so the piece after the last comma is read too. "a1,b2,a1" gives A1 and B2: the
  // third piece runs from 6 to the end at 8, is found to be a duplicate and dropped, and start
  // becomes 9, which ends the loop.
  while (start <= upper.size()) {
    // When no comma is left, find returns npos, and the minimum turns that into the end of the
    // text.
    const std::size_t comma = std::min(upper.find(',', start), upper.size());
    std::string id = upper.substr(start, comma - start);
    start = comma + 1;
    if (id.empty() || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
    const int index = FindRegisterTask(document, id);
    if (index < 0) continue;
    const std::int32_t type = document.GetTask(index)->TaskType;
    if (type == kTaskMonitor || type == kTaskHammock) continue;
    ids.push_back(std::move(id));
  }
  return ids;
}

}  // namespace

CGridQuantRisks::CGridQuantRisks(CRiskRegisterQnt& page) : QuantRiskGrid(page) {
  cells_.SetSortLastRow(false);
}

// Starts the grid again for a plan with just the headings and one blank row. The risks themselves
// are not touched; rows come back through AppendRiskRow.
void CGridQuantRisks::Reset(int plan) {
  const int columns = plan == kPostMitigatedPlan ? kPostColumns : kPreColumns;
  cells_.SetSize(kQuantHeadingRows + 1, columns);
  rowRisks_.assign(kQuantHeadingRows + 1, nullptr);
  selected_.clear();
  SetHeading(0, 0, kStrQuantDetailsGroup);
  // The other cells of the top row get no text because the group heading is merged across them
  // below.
  for (int column = 1; column < columns; ++column) SetHeading(0, column, 0);
  for (int column = 0; column < columns; ++column) {
    SetHeading(1, column, kRiskHeadings[column]);
    cells_.SetColumnWidth(column, KeptWidth(column, kRiskWidths[column]));
  }
  const RR2Options& options = page_.Options();
  ColourHeadings(columns, plan == kPostMitigatedPlan ? options.rgbTarget : options.rgbCurrent);
  cells_.MergeCells(0, 0, columns - 1);
}

// The blank row takes the risk and the row added behind it becomes the new blank one, so the row
// number is taken before the grid grows. Returns the row now holding the risk.
int CGridQuantRisks::AppendRiskRow(CQualitativeRisk* risk) {
  const int row = BlankRow();
  cells_.SetRowCount(cells_.RowCount() + 1);
  rowRisks_.push_back(nullptr);
  FillRiskRow(row, risk);
  return row;
}

// Headings and the blank row cannot be deleted; such a number is ignored. The selection is dropped
// because it holds row numbers, and those below the deleted row have shifted.
void CGridQuantRisks::DeleteRiskRow(int row) {
  if (row < kQuantHeadingRows || row >= BlankRow()) return;
  cells_.DeleteRow(row);
  rowRisks_.erase(rowRisks_.begin() + row);
  selected_.clear();
}

void CGridQuantRisks::FillCells(int row, CQualitativeRisk& filled) {
  CQualitativeRisk* risk = &filled;
  const int plan = page_.m_nActivePlan;
  const bool accept = risk->Response == kResponseAccept;
  FillRiskCells(row, 0, *risk);
  cells_.SetItemText(row, 4, risk->GetProbabilityText(plan));
  SetCellFormat(cells_, row, 4, kTextRight);
  cells_.SetItemText(row, 5, risk->Assessment(plan).GetTaskIdsText());
  // The cells are unlocked first because a row may be refilled after its risk changed; the locks
  // that apply now are set again below. Reversing this would undo them.
  for (int column = 0; column < kPreColumns; ++column) cells_.SetReadOnly(row, column, false);
  // The probability can be typed only for a quantified risk, so the row must be refilled whenever
  // the tick in column 3 changes.
  cells_.SetReadOnly(row, 4, !risk->Quantified);
  if (accept)
    for (int column = 3; column <= 5; ++column) cells_.SetReadOnly(row, column, true);
  if (plan == kPostMitigatedPlan) {
    cells_.SetItemText(row, 6, risk->GetResponseTotalCostText());
    SetCellFormat(cells_, row, 6, kTextRight);
    // With mitigation actions the total comes from their costs, so it is typed by hand only when
    // there are none.
    cells_.SetReadOnly(row, 6, risk->ResponseHasActions);
    cells_.SetItemText(row, 7, risk->ResponseTitle);
    cells_.SetReadOnly(row, 7, false);
  }
}

// Compares the cells' text exactly, so case counts. The row being edited is left out, which lets
// an ID be confirmed unchanged.
bool CGridQuantRisks::IsRiskIdUnique(std::string_view text, int row) const {
  for (int other = 1; other < BlankRow(); ++other) {
    if (other != row && cells_.GetItemText(other, 0) == text) return false;
  }
  return true;
}

void CGridQuantRisks::OnFocusCell(int row, int column) {
  cells_.SetFocusCell({row, column});
  // Moving to a risk's row shows that risk's impacts.
  if (CQualitativeRisk* risk = GetRowRisk(row); risk != nullptr && risk != page_.m_pActiveRisk) {
    page_.SelectRisk(risk);
    page_.NotifyGridsChanged();
  }
  // The type cell becomes a drop-down only when it gets the focus and may be edited.
  if (column == 1 && row >= kQuantHeadingRows && cells_.IsCellEditable(row, column)) {
    cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
    cells_.SetChoices(row, column, {LoadResString(kStrThreat), LoadResString(kStrOpportunity)});
  }
}

void CGridQuantRisks::OnBeginEdit(int row, int /*column*/) {
  if (row < kQuantHeadingRows) return;
  CQualitativeRisk* risk = GetRowRisk(row);
  // The blank row has no risk yet; the active one then stays until OnValidate creates a risk.
  if (risk == nullptr || risk == page_.m_pActiveRisk) return;
  page_.SetActiveRisk(risk);
  page_.RefreshRiskImpacts();
}

// Deletes the given row's risk, or all marked risks after a single question when two or more are
// selected. The result is always false, and OnValidate passes it on: the row that was edited may
// no longer exist.
bool CGridQuantRisks::DeleteSelectedRisks(int row) {
  CRiskRegisterDlg& dlg = page_.Register();
  std::vector<int> rows = selected_;
  if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
  if (selected_.size() < 2) {
    CQualitativeRisk* risk = GetRowRisk(row);
    if (risk != nullptr && dlg.DeleteRisk(*risk, true, true, false)) DeleteRiskRow(row);
  } else {
    if (ShowDocumentMessage(dlg.m_pDoc->Context(), LoadResString(kStrDeleteSelectedRisks), PromptButtons::YesNo,
                            PromptIcon::Question, PromptResult::No)
            .result != PromptResult::Yes)
      return false;
    // Rows are noted here and removed after the loop, because DeleteRiskRow clears selected_, the
    // very list being walked. Only risks that DeleteRisk reports as deleted lose their row.
    std::vector<int> marked;
    for (const int selected : selected_) {
      CQualitativeRisk* risk = GetRowRisk(selected);
      if (risk != nullptr && dlg.DeleteRisk(*risk, true, false, false)) marked.push_back(selected);
    }
    // Highest row first, so that removals do not shift the ones still to come. With rows 3 and 5,
    // taking out 3 first would turn 5 into 4.
    std::sort(marked.rbegin(), marked.rend());
    for (const int gone : marked) DeleteRiskRow(gone);
  }
  selected_.clear();
  // A risk deleted above may still be the active one; it is let go before the grids are rebuilt,
  // or its impacts would stay on show.
  if (page_.m_pActiveRisk != nullptr && page_.m_pActiveRisk->Status == kRiskDeleted) {
    page_.SetActiveRisk(nullptr);
    page_.RefreshRiskImpacts();
  }
  page_.RebuildTaskRiskGrid();
  page_.NotifyGridsChanged();
  return false;
}

// Takes the text typed into a cell and returns true when the edit was carried out. Refusals and
// the delete command return false before a field of the risk is changed. On the blank row, an
// entry in columns 0 to 4 creates a risk first and then goes through the same switch as an
// ordinary edit.
bool CGridQuantRisks::OnValidate(int row, int column, const std::string& edited) {
  // The text lives in the cell, which the steps below rewrite.
  const std::string text = edited;
  const bool blank = row == BlankRow();
  if (blank && column > 4) return false;
  CRiskRegisterDlg& dlg = page_.Register();
  dlg.SetModified(true);
  CQualitativeRisk* risk = GetRowRisk(row);
  page_.SetActiveRisk(risk);
  // This must come before the ID test, since the delete command arrives as cell text and would
  // otherwise be taken for a new ID.
  if (text == kDeleteRowText) return blank ? false : DeleteSelectedRisks(row);
  const auto idTaken = [&](const std::string& id) {
    // The register is asked as well as the grid, so an ID held by a risk without a row here also
    // counts as taken. On the blank row risk is null, and so whatever FindRisk finds is a clash.
    return !IsRiskIdUnique(id, row) || (dlg.FindRisk(id) != nullptr && dlg.FindRisk(id) != risk);
  };
  if (column == 0 && idTaken(text)) {
    // The ID stays with the risk that has it; nothing is renamed behind the
    // user's back.
    ShowDocumentMessage(dlg.m_pDoc->Context(), LoadResString(kStrRiskIdExists), PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  bool added = false;
  if (blank) {
    // The risk is created only after the ID test, so a refused ID leaves no empty risk behind. It
    // starts as quantified.
    risk = &dlg.AddRisk("");
    risk->Quantified = true;
    rowRisks_[static_cast<std::size_t>(row)] = risk;
    FillRiskRow(row, risk);
    page_.SetActiveRisk(risk);
    added = true;
  }
  if (risk == nullptr) return false;
  const int plan = page_.m_nActivePlan;
  switch (column) {
    case 0:
      // Impacts carry their own copy of the risk's ID, and page_.RemoveImpact is called with that
      // ID, so the copies in both assessments change along with the risk.
      for (CRiskImpact& impact : risk->PreMitigation.TaskImpacts) impact.RiskID = text;
      for (CRiskImpact& impact : risk->PostMitigation.TaskImpacts) impact.RiskID = text;
      if (const CRiskAuditItem* first = risk->GetFirstHistoryItem()) {
        // GetFirstHistoryItem gives a const pointer, so the list is searched for the same object
        // to change it. Later snapshots keep the ID they were taken with.
        for (auto& item : risk->History)
          if (item.get() == first) item->ID = text;
      }
      risk->ID = text;
      break;
    case 1: {
      const char typed = text.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      const std::string opportunity = MakeLower(LoadResString(kStrOpportunity));
      // Only the first letter counts, in either case, against the localized word for an
      // opportunity. Where that word starts with "o", typing "Opp" gives an opportunity; empty
      // text or another letter gives a threat.
      risk->Type = !opportunity.empty() && typed == opportunity[0] ? kRiskOpportunity : kRiskThreat;
      break;
    }
    case 2:
      risk->Title = text;
      break;
    case 4:
      SetProbability(*risk, text);
      break;
    case 5:
      SetImpactedTasks(*risk, text);
      break;
    case 6:
      // The pre-mitigated grid has no columns 6 and 7, hence the check of the plan here and in the
      // next case.
      if (plan == kPostMitigatedPlan) risk->SetResponseTotalCostFromText(text);
      break;
    case 7:
      if (plan == kPostMitigatedPlan) risk->ResponseTitle = text;
      break;
    default:
      break;
  }
  // The row is filled from the risk and not from the typed text, so it shows what was really
  // stored, such as a limited percentage or task IDs in capitals.
  FillRiskRow(row, risk);
  if (added) {
    // The row typed into holds the new risk; a blank row follows it.
    cells_.SetRowCount(cells_.RowCount() + 1);
    rowRisks_.push_back(nullptr);
    page_.SetActiveRisk(risk);
    page_.RefreshRiskImpacts();
    page_.RebuildTaskRiskGrid();
  }
  page_.NotifyGridsChanged();
  return true;
}

// One text sets both the level and the percentage of the active plan. The percentage is held
// between 0 and 100, so 120 is stored as 100 and -5 as 0.
void CGridQuantRisks::SetProbability(CQualitativeRisk& risk, const std::string& text) {
  const CRiskPID& scheme = page_.Register().m_PID;
  const int plan = page_.m_nActivePlan;
  RiskAssessment& assessment = risk.Assessment(plan);
  assessment.ProbabilityLevel = scheme.FindProbabilityLevelFromText(text);
  assessment.ProbabilityPercent = std::clamp(QuantPercentNumber(text, risk.Document()), 0.0, 100.0);
  if (plan == kPostMitigatedPlan) {
    // The governing action holds the probability reached after mitigation, so it must follow, or
    // action and assessment would disagree.
    if (CRiskMitigationAction* action = risk.GetGoverningAction()) action->Probability = assessment.ProbabilityLevel;
  }
  // Accepting a risk means that nothing is mitigated, so both plans keep the same probability.
  if (risk.Response == kResponseAccept) {
    RiskAssessment& other = risk.Assessment(plan == kPostMitigatedPlan ? kPreMitigatedPlan : kPostMitigatedPlan);
    other.ProbabilityLevel = assessment.ProbabilityLevel;
    other.ProbabilityPercent = assessment.ProbabilityPercent;
  }
}

// Makes the risk's impacts match the typed list. If it has A and B and the text is "b,c", B and C
// are passed to AddImpactOnTask and A is removed. AddImpactOnTask is given just the task, so the
// risk must already be the page's active one, as OnValidate arranges.
void CGridQuantRisks::SetImpactedTasks(CQualitativeRisk& risk, const std::string& text) {
  const int plan = page_.m_nActivePlan;
  const std::vector<std::string> ids = ImpactedTaskIds(text, risk.Document());
  for (const std::string& id : ids) page_.AddImpactOnTask(id);
  // The IDs to remove are copied first, because RemoveImpact changes the list this loop walks.
  std::vector<std::string> gone;
  for (const CRiskImpact& impact : risk.Assessment(plan).TaskImpacts)
    if (std::find(ids.begin(), ids.end(), impact.TaskID) == ids.end()) gone.push_back(impact.TaskID);
  for (const std::string& id : gone) page_.RemoveImpact(risk.ID, id);
  page_.RecalcPlanImpacts(&risk, plan);
  page_.RefreshTaskImpacts();
}

void CGridQuantRisks::OnCheckChanged(int row, int column, bool checked) {
  CQualitativeRisk* risk = GetRowRisk(row);
  page_.SetActiveRisk(risk);
  if (risk == nullptr || column != 3) return;
  risk->Quantified = checked;
  FillRiskRow(row, risk);
  // The flag belongs to the risk and not to one assessment, so the impacts of both plans are
  // recalculated.
  page_.RecalcPlanImpacts(risk, kPreMitigatedPlan);
  page_.RecalcPlanImpacts(risk, kPostMitigatedPlan);
  page_.RefreshRiskImpacts();
  page_.Register().SetModified(true);
}

// Reorders the rows by one column and leaves the risks' order in the register alone. An unknown
// column returns false with nothing moved.
bool CGridQuantRisks::SortByColumn(int column, bool ascending) {
  if (column < 0 || column >= cells_.ColumnCount()) return false;
  std::vector<CQualitativeRisk*> risks(rowRisks_.begin() + kQuantHeadingRows, rowRisks_.begin() + BlankRow());
  std::vector<std::string> ids;
  for (const CQualitativeRisk* risk : risks) ids.push_back(risk->ID);
  // Decided once for the whole list, so that all the ID keys are of one kind and can be compared
  // with each other.
  const bool digits = AreAllDigitIds(ids);
  const int plan = page_.m_nActivePlan;
  std::vector<QuantSortKey> keys;
  for (CQualitativeRisk* risk : risks) {
    switch (column) {
      case 0: keys.push_back(QuantIdKey(risk->ID, digits)); break;
      case 1: keys.push_back(QuantNumberKey(risk->Type)); break;
      case 2: keys.push_back(QuantTextKey(risk->Title)); break;
      case 3: keys.push_back(QuantNumberKey(risk->Quantified ? 1 : 0)); break;
      case 4: keys.push_back(QuantNumberKey(risk->GetProbability(plan))); break;
      case 5: keys.push_back(QuantTextKey(risk->Assessment(plan).GetTaskIdsText())); break;
      case 6: keys.push_back(QuantNumberKey(risk->ResponseTotalCost)); break;
      default: keys.push_back(QuantTextKey(risk->ResponseTitle)); break;
    }
  }
  const std::vector<std::size_t> order = QuantSortOrder(keys, ascending);
  // Rows are overwritten in place from the copied list. An order of 2, 0, 1 puts risks[2] in the
  // first row under the headings; reading from rowRisks_ instead would meet rows already replaced.
  for (std::size_t i = 0; i < order.size(); ++i) FillRiskRow(kQuantHeadingRows + static_cast<int>(i), risks[order[i]]);
  selected_.clear();
  // Row numbers mean other risks after sorting, so the selection is rebuilt from the active risk.
  // The maximum guards against a negative column when no cell has the focus.
  if (const int active = FindRiskRow(page_.m_pActiveRisk); active >= 0) {
    SelectRow(active);
    cells_.SetFocusCell({active, std::max(0, cells_.FocusCell().column)});
  }
  return true;
}

}  // namespace quel
