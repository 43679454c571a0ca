#pragma once
// "Task Sensitivity Settings" and "Risk Sensitivity Settings": the
// reference tasks of duration and cost sensitivity (two task fields), the
// measured part of the duration reference, and in the first also the task
// sets and the correlation methods. Each edits the values handed in; the
// caller takes them back after OK.
#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "document/risk/sensitivity_settings.h"

class QComboBox;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;

namespace quel {

class CTaskEditCtrl;
class ITaskEditPlan;

// The type of the task with the ID; kNoSensitivityReference for none.
using SensitivityTaskType = std::function<int(const std::string& taskId)>;

class CRiskSensitivityDlg final : public QDialog {
 public:
  CRiskSensitivityDlg(ITaskEditPlan* plan, SensitivityTaskType taskType, const TaskSensitivitySettings& values,
                      QWidget* parent = nullptr);

  // The values as the controls show them.
  TaskSensitivitySettings Values() const;

  CTaskEditCtrl& DurationTask() { return *durationTask_; }
  CTaskEditCtrl& CostTask() { return *costTask_; }
  QRadioButton& Measure(int measure) { return *measures_[static_cast<std::size_t>(measure)]; }
  QComboBox& DurationScope() { return *durationScope_; }
  QComboBox& CostScope() { return *costScope_; }
  QComboBox& DurationMethod() { return *durationMethod_; }
  QComboBox& CostMethod() { return *costMethod_; }
  QPushButton& ResetButton() { return *reset_; }

  // Help opens the dialogs' topic; without it there is no Help button.
  void SetHelp(std::function<void()> help);

  // A new pick in either task field.
  void DurationTaskPicked();
  void CostTaskPicked();
  // "Reset to Entire Plan".
  void ResetToEntirePlan();

 private:
  void Load(const TaskSensitivitySettings& values);

  SensitivityTaskType taskType_;
  CTaskEditCtrl* durationTask_;
  CTaskEditCtrl* costTask_;
  std::array<QRadioButton*, 3> measures_{};
  QComboBox* durationScope_;
  QComboBox* costScope_;
  QComboBox* durationMethod_;
  QComboBox* costMethod_;
  QPushButton* reset_;
  QDialogButtonBox* buttons_;
};

class CRiskSensitivityRisksDlg final : public QDialog {
 public:
  CRiskSensitivityRisksDlg(ITaskEditPlan* plan, SensitivityTaskType taskType, const RiskSensitivitySettings& values,
                           QWidget* parent = nullptr);

  RiskSensitivitySettings Values() const;
  void SetHelp(std::function<void()> help);

  CTaskEditCtrl& DurationTask() { return *durationTask_; }
  CTaskEditCtrl& CostTask() { return *costTask_; }
  QRadioButton& Measure(int measure) { return *measures_[static_cast<std::size_t>(measure)]; }
  void DurationTaskPicked();

 private:
  SensitivityTaskType taskType_;
  CTaskEditCtrl* durationTask_;
  CTaskEditCtrl* costTask_;
  std::array<QRadioButton*, 3> measures_{};
  QDialogButtonBox* buttons_;
};

}  // namespace quel
