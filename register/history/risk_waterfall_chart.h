#pragma once
// The "Waterfall Chart" sub-page apart from its window: how the focused
// risk's score falls over time, as planned (Baseline), as achieved by
// completed actions (Actual), as claimed by the actions' finish dates
// (Earned) and as recorded (History), over the scheme's tolerance bands
// with a line at the plan's data date. The plot widget draws Plot().
#include <cstddef>

#include "platform/plot/plot_model.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;

enum WaterfallSeries : int { kWaterfallBaseline = 0, kWaterfallActual, kWaterfallEarned, kWaterfallHistory };

class CRiskRegisterQualChartsDlg {
 public:
  explicit CRiskRegisterQualChartsDlg(CRiskRegisterDlg& owner);

  PlotModel& Plot() { return m_plot; }
  const PlotModel& Plot() const { return m_plot; }
  // The data date line and one band per tolerance level, lowest first.
  void RefreshBands();
  // The four series of the risk; null clears them.
  void ShowRisk(CQualitativeRisk* risk);
  CQualitativeRisk* Risk() const { return m_pRisk; }
  // A series and its legend entry shown or hidden.
  void ShowSeries(int series, bool shown);
  bool IsSeriesShown(int series) const;
  // The score axis in base-10 logarithms (from 1) or linear (from -3).
  void SetLogScale(bool log);
  bool IsLogScale() const;

  static constexpr const char* kTimeAxis = "Time";
  static constexpr const char* kScoreAxis = "Score";

 private:
  PlotChannel& Series(int series) { return m_plot.Channels()[static_cast<std::size_t>(series)]; }
  void FitAxes();
  double DataDateDay() const;

  CRiskRegisterDlg& register_;
  PlotModel m_plot;
  std::size_t m_nDataDateLimit = 0;
  CQualitativeRisk* m_pRisk = nullptr;
};

}  // namespace quel
