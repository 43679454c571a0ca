#pragma once
// The "Quick Risk" dialog: the three percentages of the remaining duration,
// the unit the estimates are rounded to, and whether earlier estimates
// (Flag 20) are overwritten. OK writes them into the project and shows the
// duration inputs view; the settings are kept on every close.
#include <QDialog>

#include "companions/msp_addin/quick_risk.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quel {

class IAddinHost;
class IPrompt;

class frmQ4PQuickRisk : public QDialog {
 public:
  // `host` keeps the project's option `QuellarionUnit` (none: not kept).
  frmQ4PQuickRisk(Ref<Dispatch> application, Ref<Dispatch> project, std::string profileKey, IPrompt& prompt,
                  IAddinHost* host = nullptr, QWidget* parent = nullptr);

  QLineEdit* MinimumBox() const { return txtMin_; }
  QLineEdit* MostLikelyBox() const { return txtML_; }
  QLineEdit* MaximumBox() const { return txtMax_; }
  QComboBox* Rounding() const { return cmbRounding_; }
  QCheckBox* Overwrite() const { return chkExisting_; }
  // OK's work: false, the dialog open, when a percentage is refused.
  bool ApplyEstimates();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QuickRiskSettings Settings() const;

  Ref<Dispatch> application_;
  Ref<Dispatch> project_;
  std::string profileKey_;
  IPrompt& prompt_;
  IAddinHost* host_;
  QLineEdit* txtMin_;
  QLineEdit* txtML_;
  QLineEdit* txtMax_;
  QComboBox* cmbRounding_;
  QCheckBox* chkExisting_;
};

}  // namespace quel
