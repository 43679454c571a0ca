#pragma once
// The options dialog "Criticality Path Report": the task list, predecessors
// or successors, the criticality filter and the colours, over the module's
// rules.
#include <QDialog>

#include "modules/critical_path_report/crit_paths_dialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace quel::critpath {

class frmCritPathsReport final : public QDialog {
 public:
  frmCritPathsReport(CritPathsReportDialog& rules, QWidget* parent = nullptr);

  QComboBox& TaskList() { return *tasks_; }
  QRadioButton& Predecessors() { return *predecessors_; }
  QRadioButton& Successors() { return *successors_; }
  QCheckBox& OnlyCritical() { return *onlyCritical_; }
  QCheckBox& Colours() { return *colours_; }
  QPushButton& ShowReportButton() { return *showReport_; }
  QPushButton& CancelButton() { return *cancel_; }

 private:
  CritPathsReportDialog& rules_;
  QComboBox* tasks_ = nullptr;
  QRadioButton* predecessors_ = nullptr;
  QRadioButton* successors_ = nullptr;
  QCheckBox* onlyCritical_ = nullptr;
  QCheckBox* colours_ = nullptr;
  QPushButton* showReport_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

void ShowCritPathsReportDialog(CritPathsReportDialog& rules, QWidget* parent);

}  // namespace quel::critpath
