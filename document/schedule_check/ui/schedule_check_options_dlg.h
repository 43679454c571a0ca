#pragma once
// "Schedule Check": the options of the schedule check on three tabs (Check
// List, Rationale, Options), with Run Check, Cancel, Apply and Help.
// Accepted when Run Check saved the options.
#include <QDialog>
#include <QString>
#include <map>
#include <string>

#include "document/schedule_check/schedule_check_options_model.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace quel {

class CScheduleCheckOptionsDlg final : public QDialog {
  Q_OBJECT

 public:
  CScheduleCheckOptionsDlg(ApplicationContext& context, const std::filesystem::path& userFolder, QWidget* parent);

  ScheduleCheckOptionsModel& Model() { return model_; }
  // The box of an option by its profile key ("SelectAll" for Select all checks).
  QCheckBox* Box(const std::string& key) const;
  QSpinBox* CategoryEdit() const { return category_; }
  QSpinBox* LagEdit() const { return lag_; }
  QSpinBox* ShapeEdit() const { return shape_; }
  QComboBox* RationaleList() const { return rationaleList_; }
  QPlainTextEdit* RationaleEdit() const { return rationaleEdit_; }
  QComboBox* ReportKind() const { return reportKind_; }
  QComboBox* TasksToCheck() const { return tasksToCheck_; }
  QPushButton* RunCheckButton() const { return runCheck_; }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* ResetButton() const { return reset_; }
  QPushButton* ResetAllButton() const { return resetAll_; }
  QPushButton* HelpButton() const { return help_; }
  QTabWidget* Tabs() const { return tabs_; }

 private:
  QCheckBox* AddBox(QWidget* page, const std::string& key, const QString& text, int ScheduleCheckOptions::*field);
  void ReadControls();
  void ShowState();
  void Changed();

  ApplicationContext& context_;
  ScheduleCheckOptionsModel model_;
  std::map<std::string, QCheckBox*> boxes_;
  std::map<QCheckBox*, int ScheduleCheckOptions::*> fields_;
  QTabWidget* tabs_ = nullptr;
  QSpinBox* category_ = nullptr;
  QSpinBox* lag_ = nullptr;
  QSpinBox* shape_ = nullptr;
  QComboBox* rationaleList_ = nullptr;
  QPlainTextEdit* rationaleEdit_ = nullptr;
  QComboBox* reportKind_ = nullptr;
  QComboBox* tasksToCheck_ = nullptr;
  QPushButton* runCheck_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* resetAll_ = nullptr;
  QPushButton* help_ = nullptr;
  bool initialised_ = false;
  bool showing_ = false;
};

}  // namespace quel
