/*
 * Keeps the active risk, the selected task, the active plan and the view mode, and fills the
 * page's grids from the register's risks. The risks grid is filled first, because the Task View's
 * grid of risks copies its rows. Risks are held as plain pointers into the register's list, so
 * IsRegisterRisk checks them where the list may have changed. The refresh methods empty and refill
 * the impact grids for the active plan and then notify the view. With no view set, the state and
 * the grids are still kept up and only the display calls are left out.
 */
#include "register/quantitative/risk_register_qnt.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/risk_grids.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

// 300 of 500 gives 0.6 and 600 of 500 is cut to 1. An extent of 0 or less gives 1 without
// dividing.
double QuantSplitFraction(int position, int extent) {
  if (extent <= 0) return 1.0;
  return std::clamp(static_cast<double>(position) / extent, 0.0, 1.0);
}

CRiskRegisterQnt::CRiskRegisterQnt(CRiskRegisterDlg& dlg, const Profile* profile)
    : dlg_(dlg),
      m_gridRisks(std::make_unique<CGridQuantRisks>(*this)),
      m_gridTaskRisks(std::make_unique<CGridTaskRisks>(*this)),
      m_gridRiskImpacts(std::make_unique<CGridRisksImpacts>(*this)),
      m_gridTaskImpacts(std::make_unique<CGridTaskImpacts>(*this)) {
  if (profile != nullptr) {
    // A stored value other than the Task View's falls back to the Risk View.
    m_nViewMode = profile->GetProfileInt("RR2", "QtMode", kQuantRiskView) == kQuantTaskView ? kQuantTaskView
                                                                                          : kQuantRiskView;
    // Both fractions come from the one stored value; the page never writes it.
    m_dSplitX = std::clamp(profile->GetProfileInt("RR2", "VSplit", 60) / 100.0, 0.0, 1.0);
    m_dSplitY = std::clamp(profile->GetProfileInt("RR2", "VSplit", 85) / 100.0, 0.0, 1.0);
  }
  // No view is set yet, so the tabs are not shown here; SetView shows them later.
  AddRiskPlan(LoadResString(kStrPreMitigatedPlan));
  AddRiskPlan(LoadResString(kStrPostMitigatedPlan));
  m_gridRisks->Reset(m_nActivePlan);
  m_gridTaskRisks->Reset(kQuantHeadingRows, m_nActivePlan);
  m_gridRiskImpacts->Reset();
  m_gridTaskImpacts->Reset();
}

// Defined here, where the grid classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete a grid.
CRiskRegisterQnt::~CRiskRegisterQnt() = default;

void CRiskRegisterQnt::SetView(IQuantitativeView* view) {
  view_ = view;
  ShowPlans();
}

const RR2Options& CRiskRegisterQnt::Options() const { return dlg_.m_Options; }

std::string CRiskRegisterQnt::GetRiskPlanName(int index) const {
  return index >= 0 && index < m_nRiskPlans ? m_RiskPlans[static_cast<std::size_t>(index)] : std::string();
}

void CRiskRegisterQnt::AddRiskPlan(const std::string& name) {
  // At the limit a further plan is dropped without a message.
  if (m_nRiskPlans >= kMaxRiskPlans) return;
  m_RiskPlans.push_back(name);
  m_nRiskPlans = static_cast<int>(m_RiskPlans.size());
  ShowPlans();
}

void CRiskRegisterQnt::ClearPlans() {
  m_RiskPlans.clear();
  m_nRiskPlans = 0;
  m_nActivePlan = 0;
}

void CRiskRegisterQnt::ShowPlans() {
  if (view_ != nullptr) view_->ShowPlans(m_RiskPlans, m_nActivePlan);
}

bool CRiskRegisterQnt::DeleteActiveRiskPlan() {
  // Every view reads the pre- and post-mitigation assessments as plans 0
  // and 1: with only those two there is nothing to delete.
  if (m_nRiskPlans <= 2) return false;
  const std::string question = Format(LoadResString(kStrDeleteRiskPlanQuestion), GetRiskPlanName(m_nActivePlan));
  if (ShowDocumentMessage(dlg_.m_pDoc->Context(), question, PromptButtons::YesNo, PromptIcon::Question,
                          PromptResult::No)
          .result != PromptResult::Yes)
    return false;
  m_RiskPlans.erase(m_RiskPlans.begin() + m_nActivePlan);
  m_nRiskPlans = static_cast<int>(m_RiskPlans.size());
  // The plan to the left becomes active: deleting plan 2 moves to plan 1, and deleting plan 0
  // stays at 0.
  m_nActivePlan = std::max(0, m_nActivePlan - 1);
  ShowView(m_nViewMode);
  ShowPlans();
  dlg_.SetModified(true);
  return true;
}

void CRiskRegisterQnt::OnPlanTabChanged(int index) {
  if (index < 0 || index >= m_nRiskPlans) return;
  m_nActivePlan = index;
  dlg_.m_nQuant1 = index;
  // Read the focused risk before RebuildRiskGrid resets the rows. Handing it to the register
  // carries it through the rebuild, which selects the register's active risk.
  CQualitativeRisk* risk = GetSelectedRisk();
  dlg_.SetActiveRisk(risk);
  ShowView(m_nViewMode);
  RebuildRiskGrid();
  SelectRisk(risk);
  // The status text names the plan, so setting the same task again writes it with the new plan's
  // name.
  if (!m_strSelectedTask.empty()) SetSelectedTask(m_strSelectedTask);
  RefreshTaskImpacts();
}

void CRiskRegisterQnt::RestoreTabs(int plan, int view) {
  // The inner max keeps the upper bound at 0 when there are no plans, since clamp needs bounds in
  // order.
  m_nActivePlan = std::clamp(plan, 0, std::max(0, m_nRiskPlans - 1));
  dlg_.m_nQuant1 = m_nActivePlan;
  ShowPlans();
  // Must come before ShowView, which may copy the risks grid's rows into the Task View.
  RebuildRiskGrid();
  ShowView(view);
}

void CRiskRegisterQnt::RestoreActiveRisk(CQualitativeRisk* risk) {
  m_pActiveRisk = IsRegisterRisk(risk) ? risk : nullptr;
  // A risk of the register may have no row, for example when it is closed. SelectRisk would then
  // stop early in the Risk View, so its impacts are refreshed directly.
  if (m_gridRisks->FindRiskRow(m_pActiveRisk) >= 0) {
    SelectRisk(m_pActiveRisk);
  } else {
    RefreshRiskImpacts();
  }
  if (m_nViewMode == kQuantTaskView) m_gridTaskRisks->SelectRiskRow(m_pActiveRisk);
  NotifyGridsChanged();
}

void CRiskRegisterQnt::ShowView(int mode) {
  // An unknown mode is shown as the Risk View.
  mode = mode == kQuantTaskView ? kQuantTaskView : kQuantRiskView;
  if (view_ != nullptr) view_->ShowViewControls(mode);
  if (mode == kQuantRiskView) {
    RefreshRiskImpacts();
    SelectRisk(m_pActiveRisk);
    m_nViewMode = kQuantRiskView;
  } else {
    // Rebuild first: RefreshTaskImpacts sets its ticks on these rows.
    RebuildTaskRiskGrid();
    RefreshTaskImpacts();
    m_nViewMode = kQuantTaskView;
    m_gridTaskRisks->SelectRiskRow(m_pActiveRisk);
  }
  dlg_.m_nQuant2 = m_nViewMode;
  NotifyGridsChanged();
}

std::vector<CQualitativeRisk*> CRiskRegisterQnt::QualitativeOrder() const { return dlg_.GridRisks(); }

// Compares addresses and never reads through the pointer, so it can also be asked about a risk
// that no longer exists.
bool CRiskRegisterQnt::IsRegisterRisk(const CQualitativeRisk* risk) const {
  if (risk == nullptr) return false;
  for (const auto& own : dlg_.m_listRisks)
    if (own.get() == risk) return true;
  return false;
}

void CRiskRegisterQnt::RebuildRiskGrid() {
  if (!IsRegisterRisk(m_pActiveRisk)) m_pActiveRisk = nullptr;
  m_gridRisks->Reset(m_nActivePlan);
  // The impact grids' headings use the scheme's own names, or the resource texts when a name is
  // empty. They are set only while the pre-mitigated plan is active.
  if (m_nActivePlan == kPreMitigatedPlan) {
    const CRiskPID& scheme = dlg_.m_PID;
    const std::string schedule = scheme.GetScheduleImpactName();
    const std::string cost = scheme.GetCostImpactName();
    const std::string scheduleGroup = schedule.empty() ? LoadResString(kStrQuantScheduleGroup) : schedule;
    const std::string costGroup = cost.empty() ? LoadResString(kStrCost) : cost;
    m_gridRiskImpacts->SetGroupHeadings(scheduleGroup, costGroup);
    m_gridTaskImpacts->SetGroupHeadings(scheduleGroup, costGroup);
  }
  // A row needs a risk that meets the score threshold, is quantifiable and is open. The rows
  // follow the qualitative grid's order.
  for (CQualitativeRisk* risk : QualitativeOrder()) {
    if (risk != nullptr && risk->MeetsScoreThreshold && risk->Quantifiable && !risk->IsClosed())
      m_gridRisks->AppendRiskRow(risk);
  }
  // A risk the grid no longer lists shows no impacts.
  if (m_gridRisks->FindRiskRow(m_pActiveRisk) < 0) m_pActiveRisk = nullptr;
  CQualitativeRisk* current = dlg_.GetActiveRisk();
  SelectRisk(IsRegisterRisk(current) ? current : nullptr);
  // SelectRisk refreshes the impacts only when it finds a row in the Risk View. With no active
  // risk left, this call clears the old ones.
  if (m_pActiveRisk == nullptr) RefreshRiskImpacts();
  RebuildTaskRiskGrid();
  NotifyGridsChanged();
}

void CRiskRegisterQnt::RebuildTaskRiskGrid() {
  // Leaves out the risks grid's blank row. With 2 heading rows, 4 risks and the blank row, the
  // count is 7, rows is 6 and the loop fills rows 2 to 5.
  const int rows = m_gridRisks->Cells().RowCount() - 1;
  m_gridTaskRisks->Reset(rows, m_nActivePlan);
  for (int row = kQuantHeadingRows; row < rows; ++row) m_gridTaskRisks->FillRiskRow(row, m_gridRisks->GetRowRisk(row));
}

void CRiskRegisterQnt::SelectRisk(CQualitativeRisk* risk) {
  // In the Task View only that view's grid is told; m_pActiveRisk and the Risk View's impacts are
  // not set here.
  if (m_nViewMode == kQuantTaskView) {
    m_gridTaskRisks->SelectRiskRow(risk);
    return;
  }
  const int row = m_gridRisks->FindRiskRow(risk);
  // A risk without a row changes nothing, so the previous one stays active.
  if (row < 0) return;
  m_pActiveRisk = risk;
  const GridCellPos focus = m_gridRisks->Cells().FocusCell();
  m_gridRisks->SelectRow(row);
  // The focus keeps its column when the row changes, and starts in column 0 when there was none.
  m_gridRisks->Cells().SetFocusCell({row, focus.IsValid() ? focus.column : 0});
  SetActiveRisk(risk);
  RefreshRiskImpacts();
}

// Sets the risk for the page and the register together and writes the status text. Null is allowed
// and means no selection. The impact grid is not refilled here; SelectRisk does that after the
// call.
void CRiskRegisterQnt::SetActiveRisk(CQualitativeRisk* risk) {
  m_pActiveRisk = risk;
  dlg_.SetActiveRisk(risk);
  if (risk == nullptr) {
    dlg_.SetStatusText(LoadResString(kStrNoRiskSelected));
    return;
  }
  dlg_.SetStatusText(
      Format(LoadResString(kStrSelectedRiskStatus), GetRiskPlanName(m_nActivePlan), risk->ID, risk->Title));
}

// The ID is kept even when no task has it, and the status text then has an empty description.
// Callers that need the grids to follow call RefreshTaskImpacts afterwards.
void CRiskRegisterQnt::SetSelectedTask(const std::string& taskId) {
  m_strSelectedTask = taskId;
  CBrenmoDoc& document = *dlg_.m_pDoc;
  const int index = FindRegisterTask(document, taskId);
  const CTask* task = index >= 0 ? document.GetTask(index) : nullptr;
  dlg_.SetStatusText(Format(LoadResString(kStrSelectedTaskStatus), GetRiskPlanName(m_nActivePlan), taskId,
                            task != nullptr ? task->Description : std::string()));
}

// Goes by the focused row of the shown view, so the result can differ from m_pActiveRisk.
CQualitativeRisk* CRiskRegisterQnt::GetSelectedRisk() const {
  return m_nViewMode == kQuantTaskView ? m_gridTaskRisks->GetFocusRisk() : m_gridRisks->GetFocusRisk();
}

// Refills the Risk View's impact grid from the active risk and plan, and collects the selector's
// ticks in the same loop so that the two agree. Without an active risk the grid is left empty and
// disabled.
void CRiskRegisterQnt::RefreshRiskImpacts() {
  impactTicks_.clear();
  m_gridRiskImpacts->Reset();
  riskImpactsEnabled_ = m_pActiveRisk != nullptr;
  m_gridRiskImpacts->SetEnabled(riskImpactsEnabled_);
  if (m_pActiveRisk != nullptr) {
    m_gridRiskImpacts->Cells().SetItemText(0, 0, Format(LoadResString(kStrImpactsForRiskTitle), m_pActiveRisk->ID));
    const RiskAssessment& assessment = m_pActiveRisk->Assessment(m_nActivePlan);
    for (int index = 0; index < static_cast<int>(assessment.TaskImpacts.size()); ++index) {
      if (m_gridRiskImpacts->AddRiskImpactRow(m_pActiveRisk, index) >= 0)
        impactTicks_.push_back(assessment.TaskImpacts[static_cast<std::size_t>(index)].TaskID);
    }
    // The risks grid repeats the task IDs in column 5, so that cell is written again whenever the
    // impacts are refreshed.
    const int row = m_gridRisks->FindRiskRow(m_pActiveRisk);
    if (row >= 0) m_gridRisks->Cells().SetItemText(row, 5, assessment.GetTaskIdsText());
  } else {
    m_gridRiskImpacts->Cells().SetItemText(0, 0, std::string());
  }
  if (view_ != nullptr) {
    view_->EnableImpactSelector(riskImpactsEnabled_);
    view_->SetImpactSelectorTicks(impactTicks_);
  }
  NotifyGridsChanged();
}

void CRiskRegisterQnt::RefreshTaskImpacts() {
  m_gridTaskRisks->ClearTicks();
  m_gridTaskRisks->ClearSelection();
  m_gridTaskImpacts->Reset();
  m_gridTaskImpacts->Cells().SetItemText(0, 0, Format(LoadResString(kStrImpactsForTaskTitle), m_strSelectedTask));
  if (!m_strSelectedTask.empty()) {
    // Goes through the register's open risks, not the grid's rows, so a risk that is not listed
    // can still add an impact row.
    for (const auto& owned : dlg_.m_listRisks) {
      CQualitativeRisk* risk = owned.get();
      if (risk->IsClosed()) continue;
      std::vector<CRiskImpact>& impacts = risk->Assessment(m_nActivePlan).TaskImpacts;
      for (int index = 0; index < static_cast<int>(impacts.size()); ++index) {
        CRiskImpact& impact = impacts[static_cast<std::size_t>(index)];
        // The owner is renewed before the task is compared, so impacts on other tasks get it too.
        impact.SetOwner(risk);
        if (impact.TaskID != m_strSelectedTask) continue;
        m_gridTaskImpacts->AddTaskImpactRow(risk, index);
        m_gridTaskRisks->TickRisk(risk, true);
      }
    }
  }
  NotifyGridsChanged();
}

// Creates no risk itself: it moves to the blank row and asks the view to start editing there.
void CRiskRegisterQnt::AddNewRisk() {
  const int row = m_gridRisks->BlankRow();
  m_gridRisks->Cells().SetFocusCell({row, 0});
  m_gridRisks->SelectRow(row);
  EditRiskCell(row, 0);
}

void CRiskRegisterQnt::SelectNextRisk() {
  // A focus above the risk rows counts as the last heading row, so the step lands on the first row
  // below the headings.
  const int focus = std::max(m_gridRisks->FocusRow(), kQuantHeadingRows - 1);
  if (focus >= m_gridRisks->BlankRow()) return;
  m_gridRisks->Cells().SetFocusCell({focus + 1, 0});
  m_gridRisks->SelectRow(focus + 1);
  // The step can end on the blank row, which takes the focus while the active risk stays.
  if (CQualitativeRisk* risk = m_gridRisks->GetRowRisk(focus + 1)) SelectRisk(risk);
  NotifyGridsChanged();
}

void CRiskRegisterQnt::SelectPreviousRisk() {
  // Only a risk row below the first one has a risk row above it.
  const int focus = m_gridRisks->FocusRow();
  if (focus <= kQuantHeadingRows) return;
  m_gridRisks->Cells().SetFocusCell({focus - 1, 0});
  m_gridRisks->SelectRow(focus - 1);
  if (CQualitativeRisk* risk = m_gridRisks->GetRowRisk(focus - 1)) SelectRisk(risk);
  NotifyGridsChanged();
}

void CRiskRegisterQnt::OnImpactSelectorTick(const std::string& taskId, bool ticked) {
  if (m_pActiveRisk != nullptr) {
    if (ticked)
      AddImpactOnTask(taskId);
    else
      RemoveImpact(m_pActiveRisk->ID, taskId);
  }
  dlg_.SetModified(true);
  if (m_pActiveRisk != nullptr) RecalcPlanImpacts(m_pActiveRisk, m_nActivePlan);
  // Builds the ticks again from the stored impacts, which takes back a tick that AddImpactOnTask
  // refused.
  RefreshRiskImpacts();
}

void CRiskRegisterQnt::OnTaskSelectorCurrent(const std::string& taskId) {
  SetSelectedTask(taskId);
  RefreshTaskImpacts();
}

// Follows the rows as they stand, so sorting the risks grid also changes this order.
std::vector<CQualitativeRisk*> CRiskRegisterQnt::GetPlanRisks() const {
  std::vector<CQualitativeRisk*> risks;
  for (int row = kQuantHeadingRows; row < m_gridRisks->BlankRow(); ++row)
    if (CQualitativeRisk* risk = m_gridRisks->GetRowRisk(row)) risks.push_back(risk);
  return risks;
}

void CRiskRegisterQnt::NotifyGridsChanged() {
  if (view_ != nullptr) view_->RefreshGrids();
}

void CRiskRegisterQnt::SelectImpactSelectorTask(const std::string& taskId) {
  if (view_ != nullptr) view_->SelectImpactSelectorTask(taskId);
}

void CRiskRegisterQnt::EditRiskCell(int row, int column) {
  if (view_ != nullptr) view_->EditRiskCell(row, column);
}

}  // namespace quel
