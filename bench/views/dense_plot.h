/*
 * Builds the model from its arguments alone, so equal counts give equal plots. The axes are added
 * before the channels that name them; bars are scaled on y2, while curve and markers share y1. The
 * finished model is returned by value.
 */
#pragma once
// The plot the plot benchmarks paint: a dense curve, markers of two colours
// each and bars (solid, or in a hatch style) over one position axis.
#include <cmath>
#include <cstddef>

#include "platform/plot/plot_model.h"

namespace quel {

inline PlotModel DensePlot(std::size_t curvePoints, std::size_t markers, std::size_t bars, int fillStyle = 0) {
  PlotModel model;
  model.XAxes()[model.AddXAxis("x")].SetRange(0, 10000);
  model.YAxes()[model.AddYAxis("y1")].SetRange(-2, 4);
  model.YAxes()[model.AddYAxis("y2")].SetRange(0, 100);
  model.SetTitle("Dense plot");
  {
    PlotChannel& channel = model.Channels()[model.AddChannel("bars", PlotChannelKind::bars, "x", "y2")];
    // Bars fill 80% of their slot: 100 bars give slots of 100, widths of 80 and centres at 50, 150
    // and so on.
    channel.barWidth = 10000.0 / static_cast<double>(bars) * 0.8;
    channel.fillStyle = fillStyle;
    for (std::size_t i = 0; i < bars; ++i)
      channel.AddPoint((static_cast<double>(i) + 0.5) * 10000.0 / static_cast<double>(bars),
                       50 + 40 * std::sin(static_cast<double>(i) / 30.0));
  }
  {
    PlotChannel& channel = model.Channels()[model.AddChannel("curve", PlotChannelKind::line, "x", "y1")];
    for (std::size_t i = 0; i < curvePoints; ++i) {
      const double x = static_cast<double>(i) * 10000.0 / static_cast<double>(curvePoints);
      // A slow wave carries a ripple repeating about every 4.8 units; the sum stays within ±1.5,
      // inside y1's range.
      channel.AddPoint(x, std::sin(x / 300.0) + 0.5 * std::sin(x * 1.3));
    }
  }
  {
    PlotChannel& channel = model.Channels()[model.AddChannel("markers", PlotChannelKind::markers, "x", "y1")];
    channel.markerSize = 2;
    for (std::size_t i = 0; i < markers; ++i) {
      // 7919 shares no factor with 10000, so the first 10,000 markers land on distinct positions,
      // in scattered order: 0, 7919, 5838.
      const double x = static_cast<double>((i * 7919) % 10000);
      channel.AddPoint(x, std::cos(x / 500.0) * 1.5, i % 2 ? 0x0000FF : 0xFF0000, i % 3 ? 0x000000 : 0x808080);
    }
  }
  return model;
}

}  // namespace quel
