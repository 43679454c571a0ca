#pragma once
// The duration page of the quick risk frame: one set of percentages of
// the remaining duration and one distribution for every eligible task of
// the scope chosen, remembered in the profile.
#include "document/risk/quick/duration_quick_risk.h"
#include "document/risk/quick/quick_risk_scope.h"
#include "document/risk/quick/ui/risk_quick_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quel {

class QuickRiskSpinEdit;

class CRiskQuickDlgSimple final : public CRiskQuickPage {
 public:
  CRiskQuickDlgSimple(CBrenmoDoc& plan, QuickRiskViewScope view, QDialog& frame);

  // Checks the boxes (a refusal shows its message and keeps the page
  // open), stores the settings, applies the risks and ends the frame with
  // OK.
  void OnOK() override;

  QRadioButton* ScopeButton(int scope) const { return scopes_[scope]; }
  int Scope() const;
  QCheckBox* OverwriteBox() const { return overwrite_; }
  QComboBox* DistributionBox() const { return distribution_; }
  QuickRiskSpinEdit* MinimumBox() const { return minimum_; }
  QuickRiskSpinEdit* MostLikelyBox() const { return mostLikely_; }
  QuickRiskSpinEdit* MaximumBox() const { return maximum_; }
  QLineEdit* NoteBox() const { return note_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  CBrenmoDoc& plan_;
  QuickRiskViewScope view_;
  QDialog& frame_;
  QRadioButton* scopes_[3] = {};
  QCheckBox* overwrite_ = nullptr;
  QComboBox* distribution_ = nullptr;
  QuickRiskSpinEdit* minimum_ = nullptr;
  QuickRiskSpinEdit* mostLikely_ = nullptr;
  QuickRiskSpinEdit* maximum_ = nullptr;
  QLineEdit* note_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace quel
