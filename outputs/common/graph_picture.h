#pragma once
// The graph-with-statistics picture that the risk graph windows print, copy
// and save: the page body, the graph in its left two thirds and the
// statistics rows in its right third (the graph alone takes the whole body),
// clipped to the body grown by 3 units and framed by a black line 2 units
// wide. Bodies are laid out at a fixed resolution, so that a picture can be
// made with no printer installed; a printer maps the units onto its own.
#include <functional>

#include "document/print/print_graph_window.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class CGridRiskStat;
class CPageSetup;
class ChartCanvas;

// Units of the picture per inch.
inline constexpr int kGraphPictureDpi = 96;
// The statistics are laid out for at least this many rows.
inline constexpr int kGraphPictureMinimumRows = 30;
inline constexpr int kGraphPictureClipMargin = 3;
inline constexpr int kGraphPictureFrameWidth = 2;

// The body (0, 0, width, height) in picture units from the page setup's
// body size in tenths of a millimetre.
CanvasRect GraphPictureBody(int widthTenthsMm, int heightTenthsMm);
// The page setup's body on a page of that size (0.1 mm): at the corner of
// the picture, or where it lies on the page (inside the left and top
// margins, below the header).
CanvasRect GraphPictureBodyOf(const CPageSetup& setup, int pageWidthTenthsMm, int pageHeightTenthsMm);
CanvasRect GraphPictureBodyOnPage(const CPageSetup& setup, int pageWidthTenthsMm, int pageHeightTenthsMm);

struct GraphPictureLayout {
  CanvasRect body;
  CanvasRect clip;
  CanvasRect graph;
  CanvasRect statistics;  // empty without statistics
};

GraphPictureLayout LayoutGraphPicture(const CanvasRect& body, bool withStatistics);

// Paints the graph into its area of the picture (the window's plot, in
// print mode).
using GraphPainter = std::function<void(ChartCanvas& canvas, const CanvasRect& area)>;

// Composes the picture on `canvas`. With `statistics`, a grid of fewer than
// 30 rows is drawn as 30 and holds its own rows again afterwards.
void ComposeGraphPicture(ChartCanvas& canvas, const CanvasRect& body, CGridRiskStat* statistics,
                         const GraphPainter& paintGraph);

using GraphBodyPainter = std::function<void(ChartCanvas& canvas, const CanvasRect& body)>;

// The picture as a graph window's page draws it: laid out in picture units
// over the body it is given (0.1 mm on a printed page), wherever the canvas
// maps that body.
GraphPagePicture GraphPagePictureOf(GraphBodyPainter paint);

}  // namespace quel
