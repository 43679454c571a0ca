#pragma once
// The "Waterfall Chart" sub-page: the plot of the focused risk's score over
// time with the series boxes and the scale of the score axis.
#include <QWidget>
#include <array>

#include "register/history/risk_waterfall_chart.h"

class QCheckBox;
class QRadioButton;

namespace quel {

class PlotWidget;

class RiskWaterfallWidget final : public QWidget {
 public:
  RiskWaterfallWidget(CRiskRegisterDlg& reg, QWidget* parent);

  CRiskRegisterQualChartsDlg& Engine() { return engine_; }
  PlotWidget& Plot() { return *plot_; }
  void ShowRisk(CQualitativeRisk* risk);

 private:
  CRiskRegisterQualChartsDlg engine_;
  PlotWidget* plot_ = nullptr;
  std::array<QCheckBox*, 4> series_{};
};

}  // namespace quel
