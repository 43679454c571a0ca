#pragma once
// Step 4 of the register wizard apart from its window: the risks of step 3,
// highest score first; the tasks ticked for the selected risk become its
// task impacts, priced from its assessment.
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

class CRiskRegisterWizardPage4 {
 public:
  CRiskRegisterWizardPage4(CBrenmoDoc& plan, const CRiskPID& scheme, const RR2Options& options);
  CRiskRegisterWizardPage4(const CRiskRegisterWizardPage4&) = delete;
  CRiskRegisterWizardPage4& operator=(const CRiskRegisterWizardPage4&) = delete;

  // Each time the step shows: one row per risk (ID, Title, Score), sorted
  // by score, highest first.
  void OnActivate(RegisterRiskList& risks);
  GridCellModel& RiskGrid() { return grid_; }
  // A data row selected: its risk becomes current and the selector usable.
  void OnSelectRow(int row);
  CQualitativeRisk* Current() const { return current_; }
  bool IsSelectorEnabled() const { return selectorEnabled_; }
  // A task's tick changed in the selector (the task's index in the plan):
  // an impact made or removed, in the post-mitigation list as well when
  // the register links impacts. Ignored without a current risk.
  void OnTickChanged(int task, bool ticked);
  // The IDs of the tasks the current risk impacts: the selector's ticks.
  std::vector<std::string> TickedTasks() const;
  // The selector's current task changed.
  void OnCurrentTask(int task);
  const std::string& CurrentTask() const { return m_strTask; }

 private:
  GridTextCompare CompareOf(int column) const;

  CBrenmoDoc& plan_;
  const CRiskPID& scheme_;
  const RR2Options& options_;
  RegisterRiskList* risks_ = nullptr;
  CQualitativeRisk* current_ = nullptr;
  bool selectorEnabled_ = false;
  std::string m_strTask;
  GridCellModel grid_;
};

}  // namespace quel
