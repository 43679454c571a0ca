#pragma once
// "Assign Risk Factors": the selected task's line, the grid control with a
// row per risk factor, Previous and Next along the Gantt chart's rows,
// Help, OK and Cancel, over the dialog's form.
#include <QDialog>

class QLabel;
class QPushButton;

namespace quel {
class QuelGridWidget;
}

namespace quel::riskfactors {

class AssignRiskForm;

class frmAssignRisk final : public QDialog {
  Q_OBJECT
 public:
  frmAssignRisk(AssignRiskForm& form, QWidget* parent = nullptr);

  QuelGridWidget* Grid() const { return QuelGridRF_; }
  QLabel* SelectedTask() const { return lblSelectedTask_; }
  QPushButton* PreviousButton() const { return cmdPrevious_; }
  QPushButton* NextButton() const { return cmdNext_; }
  QPushButton* HelpButton() const { return cmdHelp_; }
  QPushButton* OkButton() const { return cmdOk_; }
  QPushButton* CancelButton() const { return cmdClose_; }
  // The form's task and rows as they are now.
  void ShowForm();

 protected:
  void reject() override;

 private:
  void KeepPlace();

  AssignRiskForm& form_;
  QLabel* lblSelectedTask_;
  QuelGridWidget* QuelGridRF_;
  QPushButton* cmdPrevious_;
  QPushButton* cmdNext_;
  QPushButton* cmdHelp_;
  QPushButton* cmdOk_;
  QPushButton* cmdClose_;
};

// Opens the dialog when its form finds a task to show.
void ShowAssignRiskFactors(AssignRiskForm& form, QWidget* parent);

}  // namespace quel::riskfactors
