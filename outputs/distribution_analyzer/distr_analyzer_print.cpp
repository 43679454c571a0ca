// The analyzer's chart as printed: the plot in print mode filling the
// printable area, clipped a little outside it, in a frame of 2 units.
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/plot/plot_snapshot.h"

namespace quel {

void CDistrAnalyzerDlg::RenderForPrint(ChartCanvas& canvas, const CanvasRect& area) {
  canvas.SaveState();
  canvas.PushClip(area.Inflated(3, 3));
  PaintPlotSnapshot(canvas, plot_, area, true);
  CanvasPen frame;
  frame.width = 2;
  frame.colour = 0;
  canvas.SetPen(frame);
  canvas.SetBrush(CanvasBrush{});
  canvas.Rectangle(area);
  canvas.RestoreState();
}

}  // namespace quel
