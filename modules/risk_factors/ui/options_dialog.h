#pragma once
// The module's "Options" window over the engine's form: what the editor
// does for a plan without risk factors, the default file, and whether the
// analysis explains each iteration. OK copies the controls into the form.
#include <QDialog>

#include "modules/risk_factors/module_windows.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quel::riskfactors {
class OptionsForm;
}

namespace quel::riskfactors {

class frmLoadRiskFactors final : public QDialog {
  Q_OBJECT
 public:
  frmLoadRiskFactors(OptionsForm& form, OptionsActions actions, QWidget* parent = nullptr);

  QRadioButton* Option(int number) const { return options_[number - 1]; }
  QLineEdit* FileName() const { return txtFileName_; }
  QPushButton* BrowseButton() const { return cmdBrowse_; }
  QCheckBox* Iterations() const { return chkIterations_; }
  QPushButton* OkButton() const { return cmdOk_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  QPushButton* HelpButton() const { return cmdHelp_; }

 private:
  void ShowForm();

  OptionsForm& form_;
  OptionsActions actions_;
  QRadioButton* options_[3];
  QLineEdit* txtFileName_;
  QPushButton* cmdBrowse_;
  QCheckBox* chkIterations_;
  QPushButton* cmdHelp_;
  QPushButton* cmdOk_;
  QPushButton* cmdCancel_;
};

}  // namespace quel::riskfactors
