#pragma once
// "Summary Risk Report": the report's options on three tabs (Risk Inputs,
// Risk Outputs, Risk Register), the input task choice and the two task
// grids, shown over the dialog's rules. Accepted when "Build Report" has
// stored the choices.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "reports/summary/risk_summary_options.h"
#include "reports/summary/risk_summary_task_list.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace quel {

class CBrenmoDoc;
class CRiskSummaryDlg;

class CRiskSummaryDialog final : public QDialog {
  Q_OBJECT

 public:
  // `rules` has run OnInitDialog; both references outlive the dialog.
  CRiskSummaryDialog(CBrenmoDoc& plan, CRiskSummaryDlg& rules, RiskSummaryTaskList& outputTasks, QWidget* parent);

  QTabWidget* Tabs() const { return tabs_; }
  QCheckBox* Box(int check) const { return boxes_.at(static_cast<std::size_t>(check)); }
  QRadioButton* TaskRadio(int choice) const { return radios_.at(static_cast<std::size_t>(choice)); }
  QPushButton* SelectInputButton() const { return selectInput_; }
  QPushButton* SelectOutputButton() const { return selectOutput_; }
  QTableWidget* InputGrid() const { return inputGrid_; }
  QTableWidget* OutputGrid() const { return outputGrid_; }
  QPushButton* BuildButton() const { return build_; }
  QPushButton* CancelButton() const { return cancel_; }

  // The grids after picking; the picker itself is the "Select Tasks..."
  // buttons' (the tests call these with the picker's answer).
  void TakeInputPick(const std::vector<std::string>& chosen);
  void TakeOutputPick(const std::vector<std::string>& chosen);

 private:
  QWidget* MakeInputsPage();
  QWidget* MakeOutputsPage();
  QWidget* MakeRegisterPage();
  QWidget* MakeGroup(int title, const std::vector<int>& checks, const std::vector<int>& indented = {});
  void TabChosen(int tab);
  void ShowState();
  void FillInputGrid();
  void FillOutputGrid();
  void PickInputs();
  void PickOutputs();
  void Build();

  CBrenmoDoc& plan_;
  CRiskSummaryDlg& rules_;
  RiskSummaryTaskList& outputTasks_;
  RiskSummaryTaskList inputTasks_{false};
  std::vector<std::string> planIds_;
  std::array<QCheckBox*, kRiskSummaryCheckCount> boxes_{};
  std::array<QRadioButton*, 3> radios_{};
  QTabWidget* tabs_ = nullptr;
  QPushButton* selectInput_ = nullptr;
  QPushButton* selectOutput_ = nullptr;
  QTableWidget* inputGrid_ = nullptr;
  QTableWidget* outputGrid_ = nullptr;
  QPushButton* build_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool showing_ = false;
};

}  // namespace quel
