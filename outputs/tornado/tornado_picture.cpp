// The tornado graph as a picture for the printer, the clipboard and files:
// the chart without its scroll buttons, beside the statistics when asked.
#include <array>
#include <memory>
#include <vector>

#include "document/print/page_setup.h"
#include "platform/plot/plot_snapshot.h"
#include "outputs/common/graph_picture.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {

// The picture is painted from the same plot that the window shows, so the buttons are hidden only
// for the time of the snapshot and then get back the visibility each had before.
void CTornadoDlgV8::PaintGraph(ChartCanvas& canvas, const CanvasRect& area) {
  std::vector<PlotAnnotation>& annotations = plot_.Annotations();
  std::array<bool, 4> shown{};
  for (std::size_t i = 0; i < scrollButtons_.size(); ++i) {
    const int index = scrollButtons_[i];
    // Both loops pass over the same out-of-range indexes, so no unsaved state is written back.
    if (index < 0 || index >= static_cast<int>(annotations.size())) continue;
    PlotAnnotation& button = annotations[static_cast<std::size_t>(index)];
    shown[i] = button.visible;
    button.visible = false;
  }
  PaintPlotSnapshot(canvas, plot_, area, true);
  for (std::size_t i = 0; i < scrollButtons_.size(); ++i) {
    const int index = scrollButtons_[i];
    if (index >= 0 && index < static_cast<int>(annotations.size()))
      annotations[static_cast<std::size_t>(index)].visible = shown[i];
  }
}

// The plan is asked on each call and its page setup wins. The window's own is made at the first
// need and then kept, so changes made through the reference are there for the next call.
CPageSetup& CTornadoDlgV8::PageSetup() {
  if (CPageSetup* plans = plan_.GraphPageSetup()) return *plans;
  if (ownPageSetup_ == nullptr) {
    ownPageSetup_ = std::make_unique<CPageSetup>();
    ownPageSetup_->pageSetupKind = kPageSetupTornado;
  }
  return *ownPageSetup_;
}

void CTornadoDlgV8::RenderGraphAndStatistics(ChartCanvas& canvas, const CanvasRect& body, bool withStatistics) {
  // A null grid stands for no statistics. The chart is drawn through PaintGraph, which keeps the
  // scroll buttons out.
  ComposeGraphPicture(canvas, body, withStatistics ? &grid_ : nullptr,
                      [this](ChartCanvas& c, const CanvasRect& area) { PaintGraph(c, area); });
}

}  // namespace quel
