#pragma once
// "Resource Quick Risk": quantity risks for the assignments of one chosen
// resource, or of every assigned resource, over the tasks of a scope.
#include <QDialog>

#include "document/risk/quick/quick_risk_scope.h"
#include "document/risk/quick/resource_quick_risk.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace quel {

class CBrenmoDoc;
class QuickRiskSpinEdit;

class CRiskQuickResDlg final : public QDialog {
 public:
  // `view` is empty for the plan's command (only all tasks are offered).
  CRiskQuickResDlg(QuickRiskViewScope view, CBrenmoDoc& plan, QWidget* parent = nullptr);

  // The messages of a missing resource or distribution and of a bad
  // percentage keep the dialog open; otherwise the settings are stored,
  // the risks applied and the dialog ends with OK.
  void accept() override;

  QRadioButton* ScopeButton(int scope) const { return scopes_[scope]; }
  QComboBox* ResourceBox() const { return resource_; }
  QComboBox* DistributionBox() const { return distribution_; }
  QuickRiskSpinEdit* MinimumBox() const { return minimum_; }
  QuickRiskSpinEdit* MostLikelyBox() const { return mostLikely_; }
  QuickRiskSpinEdit* MaximumBox() const { return maximum_; }
  QPushButton* HelpButton() const { return help_; }

 private:
  void OnDistributionChanged();
  void WidenResourceList();

  CBrenmoDoc& plan_;
  QuickRiskViewScope view_;
  QRadioButton* scopes_[3] = {};
  QComboBox* resource_ = nullptr;
  QComboBox* distribution_ = nullptr;
  QuickRiskSpinEdit* minimum_ = nullptr;
  QuickRiskSpinEdit* mostLikely_ = nullptr;
  QuickRiskSpinEdit* maximum_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace quel
