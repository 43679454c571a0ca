#pragma once
// "Edit Risk Factors": the grid control over the editor's form and the six
// buttons on one line below it. The form's rules answer every event; the
// window beeps when they ask and closes when the form has closed.
#include <QDialog>

class QPushButton;

namespace quel {
class QuelGridWidget;
}

namespace quel::riskfactors {

class RiskFactorEditorForm;

class frmEditRiskFactors final : public QDialog {
  Q_OBJECT
 public:
  frmEditRiskFactors(RiskFactorEditorForm& form, QWidget* parent = nullptr);

  QuelGridWidget* Grid() const { return QuelGrid1_; }
  QPushButton* SaveButton() const { return cmdSave_; }
  QPushButton* LoadButton() const { return cmdLoadFile_; }
  QPushButton* DeleteButton() const { return cmdDeleteRisk_; }
  QPushButton* HelpButton() const { return cmdHelp_; }
  QPushButton* OkButton() const { return cmdOKRisk_; }
  QPushButton* CancelButton() const { return cmdCancelRisk_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  // After each step of the form: its beeps, and the end of the window.
  void Settle();

  RiskFactorEditorForm& form_;
  QuelGridWidget* QuelGrid1_;
  QPushButton* cmdSave_;
  QPushButton* cmdLoadFile_;
  QPushButton* cmdDeleteRisk_;
  QPushButton* cmdHelp_;
  QPushButton* cmdOKRisk_;
  QPushButton* cmdCancelRisk_;
};

// Opens the window when the form's activation keeps it open.
void ShowRiskFactorEditor(RiskFactorEditorForm& form, QWidget* parent);

}  // namespace quel::riskfactors
