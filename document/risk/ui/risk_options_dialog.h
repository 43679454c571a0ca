#pragma once
// The "Risk Analysis Options" dialog: three pages in a tab window (Risk
// Data, Analysis, Warnings) over a copy of the plan's run options. OK
// writes them back when the plan's checks accept them; the convergence
// settings go into the plan as soon as their own dialog confirms them.
// Percentiles... stores its entries in the plan as soon as its dialog is
// confirmed, too, and so does Leveling... with the levelling options once
// the program gives it their dialog; Cash Flow... opens the analysis
// settings once given. The Sensitivity... button stays disabled until the
// program has that dialog.
#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/risk/risk_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace quel {

class CBrenmoDoc;
class Profile;

class CRiskOptionsDlg final : public QDialog {
 public:
  CRiskOptionsDlg(CBrenmoDoc& plan, Profile* profile, QWidget* parent = nullptr);

  const RiskOptionsValues& Values() const { return values_; }
  // "Use as default for all new plans" was ticked when OK closed it.
  bool UseAsDefaults() const { return values_.defaultsForNewPlans; }

  QTabWidget* Tabs() const { return tabs_; }
  QSpinBox* IterationsBox() const { return iterations_; }
  QLabel* IterationsLead() const { return iterationsLead_; }
  QCheckBox* ConvergenceBox() const { return convergence_; }
  QPushButton* ConvergenceButton() const { return convergenceButton_; }
  QCheckBox* LatinHypercubeBox() const { return latinHypercube_; }
  QCheckBox* SeedBox() const { return userSeed_; }
  QSpinBox* SeedEdit() const { return seed_; }
  QCheckBox* ResourceLevelBox() const { return resourceLevel_; }
  QCheckBox* SaveResourcesBox() const { return saveResources_; }
  QCheckBox* SaveNpvBox() const { return saveNpv_; }
  QCheckBox* SaveCashFlowBox() const { return saveCashFlow_; }
  QComboBox* ViewTypeBox() const { return viewType_; }
  QCheckBox* WarningBox(int index) const { return warnings_.at(static_cast<std::size_t>(index)); }
  QCheckBox* DefaultsBox() const { return defaults_; }
  QPushButton* SensitivityButton() const { return sensitivityButton_; }
  QPushButton* PercentilesButton() const { return percentilesButton_; }
  QPushButton* LevelingButton() const { return levelingButton_; }
  QPushButton* CashFlowButton() const { return cashFlowButton_; }

  // The sheets the percentiles dialog offers for columns and custom bars.
  void SetPercentileSheets(std::vector<std::string> names) { percentileSheets_ = std::move(names); }

  // The levelling options dialog in its settings mode; true on OK. Without
  // it Leveling... stays disabled.
  void SetLevelingDialog(std::function<bool(CBrenmoDoc& plan, QWidget* parent)> dialog);
  // The cash-flow analysis settings behind Cash Flow...
  void SetCashFlowDialog(std::function<bool(CBrenmoDoc& plan, QWidget* parent)> dialog);
  // The "Task Sensitivity Settings" dialog on this dialog's own copy of the
  // settings; true on OK. Without it Sensitivity... stays disabled.
  void SetSensitivityDialog(std::function<bool(TaskSensitivitySettings& settings, QWidget* parent)> dialog);

  void accept() override;

 private:
  QWidget* MakeRiskDataPage();
  QWidget* MakeAnalysisPage();
  QWidget* MakeWarningsPage();
  void ShowConvergenceStates();
  void ReadControls();
  void OnConvergenceSettings();
  void OnPercentiles();

  CBrenmoDoc& plan_;
  Profile* profile_;
  RiskOptionsValues values_;
  QTabWidget* tabs_ = nullptr;
  QSpinBox* iterations_ = nullptr;
  QLabel* iterationsLead_ = nullptr;
  QLabel* iterationsTail_ = nullptr;
  QCheckBox* convergence_ = nullptr;
  QPushButton* convergenceButton_ = nullptr;
  QCheckBox* latinHypercube_ = nullptr;
  QCheckBox* userSeed_ = nullptr;
  QSpinBox* seed_ = nullptr;
  QCheckBox* restoreIgnored_ = nullptr;
  QCheckBox* ignoreCorrelation_ = nullptr;
  QCheckBox* resourceLevel_ = nullptr;
  QPushButton* levelingButton_ = nullptr;
  std::function<bool(TaskSensitivitySettings& settings, QWidget* parent)> sensitivityDialog_;
  std::function<bool(CBrenmoDoc& plan, QWidget* parent)> levelingDialog_;
  std::function<bool(CBrenmoDoc& plan, QWidget* parent)> cashFlowDialog_;
  QCheckBox* stepThrough_ = nullptr;
  QCheckBox* showAfter_ = nullptr;
  QComboBox* viewType_ = nullptr;
  QCheckBox* durationSensitivity_ = nullptr;
  QCheckBox* costSensitivity_ = nullptr;
  QPushButton* sensitivityButton_ = nullptr;
  QCheckBox* percentiles_ = nullptr;
  QPushButton* percentilesButton_ = nullptr;
  QCheckBox* saveResources_ = nullptr;
  QCheckBox* saveNpv_ = nullptr;
  QCheckBox* saveCashFlow_ = nullptr;
  QPushButton* cashFlowButton_ = nullptr;
  std::array<QCheckBox*, 4> warnings_{};
  QCheckBox* defaults_ = nullptr;
  std::vector<std::string> percentileSheets_;
};

}  // namespace quel
