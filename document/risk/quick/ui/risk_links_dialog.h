#pragma once
// "Percentage Lags Quick Risk": converts the fixed lags of the scope's
// tasks to percentage lags, gives every lag one percentage, or turns
// percentage lags back into fixed lags.
#include <QDialog>

#include "document/risk/quick/quick_risk_scope.h"

class QPushButton;
class QRadioButton;

namespace quel {

class CBrenmoDoc;
class QuickRiskSpinEdit;

class CRiskLinks final : public QDialog {
 public:
  // `view` is empty for the plan's command (only all tasks are offered).
  CRiskLinks(QuickRiskViewScope view, CBrenmoDoc& plan, QWidget* parent = nullptr);

  // A lag that is not a number keeps the dialog open; otherwise the
  // settings are stored, the lags changed and the dialog ends with OK.
  // The caller then reports the plan data changed.
  void accept() override;

  QRadioButton* ScopeButton(int scope) const { return scopes_[scope]; }
  QRadioButton* ModeButton(int mode) const { return modes_[mode]; }
  QuickRiskSpinEdit* LagBox() const { return lag_; }
  QPushButton* HelpButton() const { return help_; }

 private:
  CBrenmoDoc& plan_;
  QuickRiskViewScope view_;
  QRadioButton* scopes_[3] = {};
  QRadioButton* modes_[3] = {};
  QuickRiskSpinEdit* lag_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace quel
