#pragma once
// The checks to make before a project goes to the main program (Tools >
// "Checks before opening..."): planning units, the progress wizard and the
// schedule checker, each ticked to run on OK, and whether they may change
// the project without asking.
#include <QDialog>

#include <functional>

class QCheckBox;

namespace quel {

struct OpenCheckCommands {
  std::function<void()> planningUnits;
  std::function<void()> progressWizard;
  std::function<void()> scheduleChecker;
};

class frmOpenQuellyOpt : public QDialog {
 public:
  // `unattended` is the add-in's flag; OK sets it from the last box while
  // the ticked commands run and clears it afterwards. A command not given
  // has its box disabled.
  frmOpenQuellyOpt(OpenCheckCommands commands, bool& unattended, QWidget* parent = nullptr);

  QCheckBox* ScheduleCheckerBox() const { return chkScheduleChecker_; }
  QCheckBox* PlanningUnitsBox() const { return chkPlanningUnits_; }
  QCheckBox* UnattendedBox() const { return chkUnattended_; }
  // OK's work: the ticked commands in order.
  void RunChecked();

 private:
  OpenCheckCommands commands_;
  bool& unattended_;
  QCheckBox* chkPlanningUnits_;
  QCheckBox* chkProgressWizard_;
  QCheckBox* chkScheduleChecker_;
  QCheckBox* chkUnattended_;
};

}  // namespace quel
