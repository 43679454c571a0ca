#pragma once
// The "Risk Analysis" dialog shown before every run: iterations (or the
// note that the plan runs until converged), step-through, the window shown
// afterwards, and the last analysis time. Analyze stores the values in the
// plan and closes only when the plan's checks accept them.
#include <QDialog>
#include <functional>

#include "risk/run/checks/risk_run_dialog_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quel {

class CBrenmoDoc;

class CRiskDlg final : public QDialog {
 public:
  // Runs the options dialog on the plan; true when it ended with OK.
  using OptionsOpener = std::function<bool(CBrenmoDoc&, QWidget*)>;

  CRiskDlg(CBrenmoDoc& plan, QWidget* parent = nullptr);
  // Without an opener the "Options..." button is disabled.
  void SetOptionsOpener(OptionsOpener opener);

  const RiskRunDialogValues& Values() const { return values_; }

  QSpinBox* IterationsBox() const { return iterations_; }
  QLabel* ConvergenceNote() const { return convergenceNote_; }
  QCheckBox* StepThroughBox() const { return stepThrough_; }
  QCheckBox* ShowAfterBox() const { return showAfter_; }
  QComboBox* ViewTypeBox() const { return viewType_; }
  QLineEdit* LastTimeBox() const { return lastTime_; }
  QPushButton* AnalyzeButton() const { return analyze_; }
  QPushButton* OptionsButton() const { return options_; }

  void accept() override;

 private:
  void ReadControls();
  void ShowValues();
  void OnOptions();

  CBrenmoDoc& plan_;
  RiskRunDialogValues values_;
  OptionsOpener optionsOpener_;
  bool initialised_ = false;
  QSpinBox* iterations_ = nullptr;
  QLabel* iterationsLead_ = nullptr;
  QLabel* iterationsTail_ = nullptr;
  QLabel* convergenceNote_ = nullptr;
  QCheckBox* stepThrough_ = nullptr;
  QCheckBox* showAfter_ = nullptr;
  QComboBox* viewType_ = nullptr;
  QLineEdit* lastTime_ = nullptr;
  QPushButton* analyze_ = nullptr;
  QPushButton* options_ = nullptr;
};

}  // namespace quel
