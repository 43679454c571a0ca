#pragma once
// Graph pictures put on the clipboard or saved: the picture is painted at
// its size, and a file's extension chooses its type (any case): ".png",
// ".jpg" or ".jpeg", ".gif", and SVG for ".svg" and any other.
#include <functional>
#include <string>
#include <utility>

#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;
class ClipboardPort;

struct GraphPictureSource {
  int width = 0;
  int height = 0;
  std::string title;
  std::function<void(ChartCanvas&)> paint;
};

// A result window's graph as a picture: the graph alone at the chart's size,
// or beside its statistics on the page body. The model draws both
// (`PaintGraph`, `RenderGraphAndStatistics`).
template <typename GraphModel>
GraphPictureSource GraphWindowPicture(GraphModel& model, bool withStatistics, int width, int height,
                                      const CanvasRect& body, std::string title) {
  GraphPictureSource source;
  if (withStatistics) {
    source.width = body.Width();
    source.height = body.Height();
    source.paint = [&model, body](ChartCanvas& canvas) { model.RenderGraphAndStatistics(canvas, body, true); };
  } else {
    source.width = width;
    source.height = height;
    source.paint = [&model, width, height](ChartCanvas& canvas) {
      model.PaintGraph(canvas, CanvasRect{0, 0, width, height});
    };
  }
  source.title = std::move(title);
  return source;
}

// The file types a picture can be saved as.
enum class GraphPictureType { svg, png, jpg, gif };
GraphPictureType GraphPictureTypeOf(const std::string& path);

// The picture as PNG and SVG on the clipboard, replacing what it held.
void CopyGraphPicture(ClipboardPort& clipboard, const GraphPictureSource& source);
// Writes the picture whole, or leaves an earlier file as it was; false
// with `error` when that failed.
bool SaveGraphPicture(const std::string& path, const GraphPictureSource& source, std::string& error);

}  // namespace quel
