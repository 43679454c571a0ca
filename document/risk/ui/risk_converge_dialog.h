#pragma once
// The "Convergence Settings" dialog: which plan values must converge, and
// for each of plan finish and plan cost the largest change of its mean (in
// percent) over how many consecutive iterations. OK closes only when every
// value lies in its range.
#include <QDialog>

#include "risk/run/checks/risk_run_dialog_rules.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace quel {

class ApplicationContext;

class CRiskConvergeDlg final : public QDialog {
 public:
  CRiskConvergeDlg(ApplicationContext& context, const RiskConvergenceValues& values, QWidget* parent = nullptr);

  const RiskConvergenceValues& Values() const { return values_; }
  QComboBox* MethodBox() const { return method_; }
  // [0] plan finish, [1] plan cost.
  QLineEdit* ToleranceBox(int which) const { return tolerance_[which]; }
  QSpinBox* IterationsBox(int which) const { return iterations_[which]; }

  void accept() override;

 private:
  ApplicationContext& context_;
  RiskConvergenceValues values_;
  QComboBox* method_ = nullptr;
  QLineEdit* tolerance_[2] = {};
  QSpinBox* iterations_[2] = {};
};

}  // namespace quel
