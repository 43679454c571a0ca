#pragma once
// The "Risk Test Run" dialog: which percentile of each distribution the one
// iteration uses (or the most likely or mean value where possible), and
// the existence threshold of probabilistic tasks.
#include <QDialog>

#include "risk/run/checks/risk_run_dialog_rules.h"

class QCheckBox;
class QSpinBox;

namespace quel {

class ApplicationContext;

class CRiskTestRun final : public QDialog {
 public:
  CRiskTestRun(ApplicationContext& context, const RiskTestRunValues& values, QWidget* parent = nullptr);

  const RiskTestRunValues& Values() const { return values_; }
  QSpinBox* PercentileBox() const { return percentile_; }
  QCheckBox* MostLikelyBox() const { return mostLikely_; }
  QSpinBox* ThresholdBox() const { return threshold_; }

  void accept() override;

 private:
  ApplicationContext& context_;
  RiskTestRunValues values_;
  QSpinBox* percentile_ = nullptr;
  QCheckBox* mostLikely_ = nullptr;
  QSpinBox* threshold_ = nullptr;
};

}  // namespace quel
