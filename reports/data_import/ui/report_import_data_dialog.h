#pragma once
// "Import data to report" in Qt: the open plans with their "Import" boxes,
// the types of data, and the two task lists with the move buttons between
// them, over the engine model CReportImportDataDlg.
#include <QDialog>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "reports/data_import/report_import_data_dlg.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace quel {

struct ReportImportDataServices {
  // "Open Plan": the program's plan prompt and opening; true when a plan
  // was opened and stays open. The button is greyed without it.
  std::function<bool(QWidget* parent)> openPlan;
  // The plans open now, in the program's order.
  std::function<std::vector<IReportImportPlan*>()> listPlans;
};

// The buttons in their order in the string of their texts.
enum class ReportImportButton : int { openPlan = 0, toImport, toCommon, allToImport, allToCommon, importData, cancel };

class ReportImportDataDialog final : public QDialog {
 public:
  // The model's OnInitDialog has run.
  ReportImportDataDialog(CReportImportDataDlg& model, ReportImportDataServices services, QWidget* parent = nullptr);

  // The plans grid: two heading rows, then a row per plan.
  static constexpr int kFirstPlanRow = 2;
  QTableWidget& Projects() { return *projects_; }
  QTableWidget& CommonTasks() { return *common_; }
  QTableWidget& ImportTasks() { return *chosen_; }
  QCheckBox& TypeBox(int order) { return *types_[static_cast<std::size_t>(order)]; }
  QPushButton& Button(ReportImportButton button) { return *buttons_[static_cast<std::size_t>(button)]; }

  // "Import Data": ends with OK only when the model takes the choice.
  void accept() override;
  void OnOpenPlan();

 private:
  void ShowPlans();
  void ShowTypes();
  void ShowTasks();
  void Move(bool toImport, bool all);

  CReportImportDataDlg& model_;
  ReportImportDataServices services_;
  QTableWidget* projects_;
  QTableWidget* common_;
  QTableWidget* chosen_;
  std::array<QCheckBox*, kReportImportTypeCount> types_{};
  std::array<QPushButton*, 7> buttons_{};
  bool showing_ = false;
};

}  // namespace quel
