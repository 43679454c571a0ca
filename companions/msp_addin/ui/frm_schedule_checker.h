#pragma once
// The schedule checker's options dialog ("Schedule Checker"): the checks,
// their thresholds and directions, the report view and the tasks to check.
// It loads the stored options when made and stores them on OK and Apply.
#include <QDialog>

#include <map>

#include "companions/msp_addin/schedule_checker/checker_options.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace quel {

class ApplicationSettings;
class IPrompt;

class frmScheduleChecker : public QDialog {
 public:
  frmScheduleChecker(ApplicationSettings& settings, IPrompt& prompt, QWidget* parent = nullptr);

  // True after Cancel or the close box, false after OK.
  bool m_bCancel = true;
  const ScheduleCheckerOptions& Options() const { return options_; }
  bool VisibleTasksOnly() const;

  QCheckBox* CheckBox(long bit) const { return checks_.at(bit); }
  QLineEdit* LongLagBox() const { return txtLongLag_; }
  QLineEdit* VarianceBox() const { return txtVariance_; }
  // OK's and Apply's work: the controls read and stored.
  void ApplyOptions();

 private:
  ApplicationSettings& settings_;
  IPrompt& prompt_;
  ScheduleCheckerOptions options_;
  std::map<long, QCheckBox*> checks_;
  QLineEdit* txtLongLag_;
  QLineEdit* txtVariance_;
  QCheckBox* chkPredecessors_;
  QCheckBox* chkSuccessors_;
  QCheckBox* chkNoPredecessors_;
  QRadioButton* optFull_;
  QRadioButton* optSummary_;
  QRadioButton* optAll_;
  QRadioButton* optFiltered_;
};

}  // namespace quel
