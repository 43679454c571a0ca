/*
 * Paints a plot once into the given bounds: it switches the model's print mode, lays the plot out
 * with the canvas's own text measurer, and paints with a painter that lives for this call only.
 */
#include "platform/plot/plot_snapshot.h"

#include "platform/drawing/chart_canvas.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_model.h"
#include "platform/plot/plot_painter.h"

namespace quel {
namespace {

// Puts the model's print mode back however painting ends.
class PrintModeScope {
 public:
  PrintModeScope(PlotModel& model, bool printMode) : model_(model), saved_(model.PrintMode()) {
    model_.SetPrintMode(printMode);
  }
  ~PrintModeScope() { model_.SetPrintMode(saved_); }
  PrintModeScope(const PrintModeScope&) = delete;
  PrintModeScope& operator=(const PrintModeScope&) = delete;

 private:
  PlotModel& model_;
  bool saved_;
};

}  // namespace

void PaintPlotSnapshot(ChartCanvas& canvas, PlotModel& model, const CanvasRect& bounds, bool printMode) {
  // Stands first so that layout and painting both run in the requested mode, and the old mode
  // returns after both are done.
  const PrintModeScope scope(model, printMode);
  PlotPainter painter;
  painter.Paint(canvas, model, LayoutPlot(model, bounds, canvas.Measurer()));
}

}  // namespace quel
