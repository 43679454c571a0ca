#pragma once
// "Planning Units": the import accuracy of the project (nearest day, hour or
// 15 minutes) and the tasks whose remaining durations do not match it, in
// the companion grid; OK changes the ticked rows and writes the report.
#include <QDialog>

#include <memory>
#include <string>

#include "companions/msp_addin/planning_units/planning_units.h"

class QRadioButton;

namespace quel {

class QuelGridWidget;

class frmPlanningUnitsWindow : public QDialog {
 public:
  frmPlanningUnitsWindow(IAddinHost& host, IPrompt& prompt, QWidget* parent = nullptr);
  ~frmPlanningUnitsWindow() override;

  void Initialise(Ref<Dispatch> application, Ref<Dispatch> project, const std::string& projectPath);
  frmPlanningUnits& Form() { return *form_; }
  QuelGridWidget* Grid() const { return QuelGridPlanningUnits_; }
  QRadioButton* DayOption() const { return optDay_; }
  QRadioButton* HourOption() const { return optHour_; }
  QRadioButton* QuarterOption() const { return optQuarter_; }

 private:
  void ShowOption();

  QuelGridWidget* QuelGridPlanningUnits_;
  QRadioButton* optDay_;
  QRadioButton* optHour_;
  QRadioButton* optQuarter_;
  std::unique_ptr<frmPlanningUnits> form_;
};

}  // namespace quel
