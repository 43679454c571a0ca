// The scatter plot as a picture for the clipboard and files: the plot in
// print mode, beside the statistics when asked.
#include <memory>

#include "document/print/page_setup.h"
#include "platform/plot/plot_snapshot.h"
#include "outputs/common/graph_picture.h"
#include "outputs/scatter/scatter_plan.h"
#include "outputs/scatter/scatter_window.h"

namespace quel {

void CScatterPlotDlg::PaintGraph(ChartCanvas& canvas, const CanvasRect& area) {
  PaintPlotSnapshot(canvas, plot_, area, true);
}

CPageSetup& CScatterPlotDlg::PageSetup() {
  if (CPageSetup* plans = plan_.GraphPageSetup()) return *plans;
  if (ownPageSetup_ == nullptr) {
    ownPageSetup_ = std::make_unique<CPageSetup>();
    ownPageSetup_->pageSetupKind = kPageSetupScatter;
  }
  return *ownPageSetup_;
}

void CScatterPlotDlg::RenderGraphAndStatistics(ChartCanvas& canvas, const CanvasRect& body, bool withStatistics) {
  ComposeGraphPicture(canvas, body, withStatistics ? &grid_ : nullptr,
                      [this](ChartCanvas& c, const CanvasRect& area) { PaintGraph(c, area); });
}

}  // namespace quel
