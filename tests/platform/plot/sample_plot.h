/*
 * Builds the plot from constants and formulas only, so every call returns the same content. Axes
 * come first because the channels and the band name them, and the annotations in turn name a
 * channel. The bar heights are kept and summed up again for the curve, which thereby ends at 100,
 * the top of its axis.
 */
#pragma once
// The plot the output tests draw: bars on "y1", a curve on "y2", a shaded
// band, a line annotation with a triangular arrow head and a text
// annotation, under a title.
#include <cmath>
#include <string>
#include <vector>

#include "platform/drawing/fonts.h"
#include "platform/plot/plot_model.h"

namespace quel {

inline constexpr const char* kSamplePlotTitle = "Finish date of the plan";

// Returns a model of its own to each caller, who may change it freely before painting.
inline PlotModel SamplePlot() {
  PlotModel model;
  model.SetTitle(kSamplePlotTitle);
  model.XAxes()[model.AddXAxis("x")].title = "Duration (days)";
  model.AddYAxis("y1");
  model.AddYAxis("y2");
  // Taken only after both axes were added, since another addition could move them and leave the
  // reference dangling.
  PlotAxis& hits = model.YAxes()[0];
  hits.title = "Hits";
  hits.SetRange(0, 120);
  PlotAxis& cumulative = model.YAxes()[1];
  cumulative.title = "Cumulative";
  cumulative.SetRange(0, 100);
  cumulative.ownLabelsOnly = true;
  // Gives six labels, 0% to 100%, which replace the usual ticks of this axis.
  for (int p = 0; p <= 100; p += 20) cumulative.AddLabel(p, std::to_string(p) + "%");
  model.XAxes()[0].SetRange(0, 20);

  PlotChannel& bars = model.Channels()[model.AddChannel("Hits", PlotChannelKind::bars, "x", "y1")];
  bars.barWidth = 0.8;
  bars.fillColour = MakeRgb(0xFF, 0x88, 0x11);
  bars.fillStyle = 0;
  double total = 0;
  for (int i = 1; i < 20; ++i) {
    // A bell shape with its peak at 9, where the exponent is 0 and the height 100; at 1 it is
    // about 0.5. Every height is above 0, so the total can be divided by later.
    const double hitCount = 100 * std::exp(-(i - 9.0) * (i - 9.0) / 12.0);
    bars.AddPoint(i, hitCount);
    total += hitCount;
  }
  const std::vector<double> hitValues = bars.y;  // adding a channel moves the channels
  PlotChannel& curve = model.Channels()[model.AddChannel("Cumulative", PlotChannelKind::line, "x", "y2")];
  curve.colour = MakeRgb(0, 0, 0x80);
  curve.lineWidth = 2;
  double running = 0;
  for (std::size_t i = 0; i < hitValues.size(); ++i) {
    running += hitValues[i];
    // Index 0 belongs to position 1. The running sum adds the same values in the same order as the
    // total, so the last point is exactly 100.
    curve.AddPoint(static_cast<double>(i + 1), 100 * running / total);
  }

  PlotBand band;
  band.axis = "x";
  band.from = 7;
  band.to = 11;
  band.colour = MakeRgb(0x57, 0xFF, 0x57);
  model.AddBand(band);

  PlotAnnotation arrow;
  arrow.kind = PlotAnnotationKind::line;
  arrow.channel = "Cumulative";
  // The two lists are read in pairs: one end is at (14, 40), the other at (11, 70). The text below
  // starts at (14, 35), just under the first end.
  arrow.x = {14, 11};
  arrow.y = {40, 70};
  arrow.colour = MakeRgb(0xFF, 0, 0);
  arrow.lineWidth = 2;
  arrow.arrowHead = true;
  model.AddAnnotation(arrow);

  PlotAnnotation text;
  text.kind = PlotAnnotationKind::text;
  text.channel = "Cumulative";
  text.x = {14};
  text.y = {35};
  text.text = "80%: day 11";
  CreateSimpleFont(text.font, -12, true, false, false, false, "Arial");
  text.background = true;
  model.AddAnnotation(text);
  model.Look().legendShown = true;
  return model;
}

}  // namespace quel
