#pragma once
// The "Waterfall Chart" sub-page: the plot of the focused risk's score over
// time with the series boxes and the scale of the score axis.
#include <QWidget>
#include <array>

#include "register/history/risk_waterfall_chart.h"

class QCheckBox;
class QRadioButton;

namespace quel {

class ClipboardPort;
class PlotWidget;

class RiskWaterfallWidget final : public QWidget {
 public:
  // The register's chart copy command copies this page's chart.
  RiskWaterfallWidget(CRiskRegisterDlg& reg, QWidget* parent);
  ~RiskWaterfallWidget() override;

  CRiskRegisterQualChartsDlg& Engine() { return engine_; }
  PlotWidget& Plot() { return *plot_; }
  void ShowRisk(CQualitativeRisk* risk);
  // The chart as drawn, as a PNG picture.
  void CopyChart(ClipboardPort& clipboard);

 private:
  CRiskRegisterDlg& reg_;
  CRiskRegisterQualChartsDlg engine_;
  PlotWidget* plot_ = nullptr;
  std::array<QCheckBox*, 4> series_{};
};

}  // namespace quel
