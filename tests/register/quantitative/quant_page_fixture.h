/*
 * Gives the page's tests their common setup: the plan is filled first, then the register is opened
 * and the page is handed a recording view. A test usually adjusts options and risks, calls
 * ShowQuantitative to list the risks and focus one, acts through the page or a grid's cells, and
 * then reads the risks, the cells or what the view recorded. The accessors all go through dlg_, so
 * a register that a test opens a second time has to be reached through its own pointer.
 */
#pragma once
// A register window over a plan with a few tasks (A1, B2, C3 of ten days, a
// hammock H1 and a monitor M1), its Quantitative page and a window that
// records what the page asked of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/quantitative_view.h"
#include "register/quantitative/risk_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {

// Keeps the arguments of the latest call of each kind, not a history; only the refreshes are
// counted. A mode or plan of -1 means the call has not come yet.
class RecordingQuantView final : public IQuantitativeView {
 public:
  void ShowViewControls(int mode) override { shownMode = mode; }
  void ShowPlans(const std::vector<std::string>& names, int active) override {
    planNames = names;
    activePlan = active;
  }
  void SetImpactSelectorTicks(const std::vector<std::string>& taskIds) override { ticks = taskIds; }
  void EnableImpactSelector(bool enabled) override { selectorEnabled = enabled; }
  void SelectImpactSelectorTask(const std::string& taskId) override { selectorTask = taskId; }
  void RefreshGrids() override { ++refreshes; }
  void EditRiskCell(int row, int column) override { edited = {row, column}; }

  int shownMode = -1;
  std::vector<std::string> planNames;
  int activePlan = -1;
  std::vector<std::string> ticks;
  bool selectorEnabled = false;
  std::string selectorTask;
  int refreshes = 0;
  GridCellPos edited;
};

class QuantPageTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    SkipLoadOptions();
    AddQuantTask("A1", kTaskNormal);
    AddQuantTask("B2", kTaskNormal);
    AddQuantTask("C3", kTaskNormal);
    AddQuantTask("H1", kTaskHammock);
    AddQuantTask("M1", kTaskMonitor);
    dlg_ = OpenRegister();
    // Set after the register is open, so nothing the page did while opening is recorded.
    Page().SetView(&view_);
  }

  // Returns void because ASSERT_TRUE needs it; a failure ends this helper, not SetUp.
  void AddQuantTask(const std::string& id, std::int32_t type) {
    CTask task;
    task.ID = id;
    task.Description = "Task " + id;
    task.TaskType = type;
    // Ten days in the plan's sub-units, the base for tests that enter impacts as percentages.
    task.CalculatedDuration = 10 * Doc().SubUnitsPerDay();
    task.RemainingDuration = task.CalculatedDuration;
    ASSERT_TRUE(Doc().AppendTask(task, false));
  }

  CRiskRegisterQnt& Page() { return *dlg_->m_pQuant; }
  RR2Options& Options() { return dlg_->m_Options; }
  CGridQuantRisks& Risks() { return Page().RisksGrid(); }
  CGridRisksImpacts& RiskImpacts() { return Page().RiskImpactsGrid(); }
  CGridTaskImpacts& TaskImpacts() { return Page().TaskImpactsGrid(); }
  CGridTaskRisks& TaskRisks() { return Page().TaskRisksGrid(); }

  // An open risk of the register.
  CQualitativeRisk& AddOpenRisk(const std::string& id, const std::string& title = "Risk") {
    // Tests keep these references while adding more risks, so the register must hold its risks at
    // fixed addresses.
    CQualitativeRisk& risk = dlg_->AddRisk(id);
    risk.Title = title;
    risk.Status = kRiskOpen;
    // Reduce leaves both plans open to editing, which Accept would not.
    risk.Response = kResponseReduce;
    return risk;
  }
  // The Quantitative tab shown, the risk the one in focus.
  void ShowQuantitative(CQualitativeRisk* risk = nullptr) {
    // The tab comes first, since showing it lists the risks that one can then be selected from.
    // Calling this again lists them anew after a change of status or options.
    dlg_->ShowTab(kRegisterQuantitativePage);
    if (risk != nullptr) Page().SelectRisk(risk);
  }
  const CRiskScore& ScheduleScale() { return *dlg_->m_PID.FindScoreByType(RiskScoreType::Schedule); }
  const CRiskScore& CostScale() { return *dlg_->m_PID.FindScoreByType(RiskScoreType::Cost); }
  // The scale's boundaries of a level and the one above.
  void SetScheduleLevel(CQualitativeRisk& risk, int plan, int level, double low, double high) {
    // The scale belongs to the register's scheme and is shared by all risks and both plans; only
    // the level is set for this risk and plan.
    CRiskScore* scale = dlg_->m_PID.FindImpactType(ScheduleScale().name);
    scale->SetThresholdValue(level, low);
    // The last level has no level above to bound it, so high is dropped. Otherwise level 2 with 40
    // and 90 sets thresholds 2 and 3.
    if (level < kRiskMaxLevels) scale->SetThresholdValue(level + 1, high);
    risk.Assessment(plan).ImpactLevels[scale->name] = level;
  }
  void SetCostLevel(CQualitativeRisk& risk, int plan, int level, double low, double high) {
    CRiskScore* scale = dlg_->m_PID.FindImpactType(CostScale().name);
    scale->SetThresholdValue(level, low);
    if (level < kRiskMaxLevels) scale->SetThresholdValue(level + 1, high);
    risk.Assessment(plan).ImpactLevels[scale->name] = level;
  }
  std::vector<std::string> ImpactTasks(const CQualitativeRisk& risk, int plan) {
    std::vector<std::string> ids;
    for (const CRiskImpact& impact : risk.Assessment(plan).TaskImpacts) ids.push_back(impact.TaskID);
    return ids;
  }
  // Collects everything asked since the test began, so later checks see the earlier prompts too.
  std::vector<std::string> PromptTexts() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_->Messages()) texts.push_back(request.text);
    return texts;
  }
  // The risk IDs of the risks grid, in row order.
  std::vector<std::string> ListedRiskIds() {
    std::vector<std::string> ids;
    // Stops before the blank row, which has no risk to read an ID from.
    for (int row = kQuantHeadingRows; row < Risks().BlankRow(); ++row) ids.push_back(Risks().GetRowRisk(row)->ID);
    return ids;
  }

  std::unique_ptr<CRiskRegisterDlg> dlg_;
  RecordingQuantView view_;
};

}  // namespace quel
