#pragma once
// The plan command "&Scatter Plot" (Ctrl+F11): the scatter plot window of
// the plan, run modally on its last risk results.

class QWidget;

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;

// The plan's command id.
inline constexpr int kScatterPlotCommand = 33332;

void OpenScatterPlot(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
