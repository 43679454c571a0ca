#pragma once
// The criticality profile's chart as the window is created with it: the
// title, the range axis and the percentage axis, the bars of "Channel0" and
// the four tables stacked above the data area (from the top: title and
// path, summary, ranges, TOTAL), with their fixed texts and fonts. The
// report then fills the cells, points, labels and the percentage range.
#include <cstddef>
#include <string>
#include <string_view>

#include "modules/criticality_dist_report/criticality_profile_form.h"
#include "platform/automation/dispatch.h"
#include "platform/plot/plot_model.h"

namespace quel {

class CriticalityProfileChart final : public CriticalityProfileForm {
 public:
  // `application` gives the active plan's decimal symbol to the axis
  // labels, which the chart writes with `localeSeparator`.
  CriticalityProfileChart(Ref<Dispatch> application, std::string localeSeparator);

  PlotModel& Chart() override { return chart_; }
  const PlotModel& Chart() const { return chart_; }

  PlotTable& RangeTable() { return chart_.Tables()[rangeTable_]; }
  PlotTable& TitleTable() { return chart_.Tables()[titleTable_]; }
  PlotTable& SummaryTable() { return chart_.Tables()[summaryTable_]; }
  PlotTable& TotalsTable() { return chart_.Tables()[totalsTable_]; }
  PlotChannel& Series() { return chart_.Channels()[0]; }
  PlotAxis& XAxis() { return chart_.XAxes()[0]; }
  PlotAxis& YAxis() { return chart_.YAxes()[0]; }
  // The largest y value of the series; 0 without points.
  double MaxY() const;

 private:
  PlotModel chart_;
  std::size_t rangeTable_ = 0;
  std::size_t titleTable_ = 0;
  std::size_t summaryTable_ = 0;
  std::size_t totalsTable_ = 0;
};

}  // namespace quel
