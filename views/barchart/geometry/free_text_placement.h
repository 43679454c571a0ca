#pragma once
// Where the chart's text boxes and pictures go: anchors to tasks resolved
// into positions, positions (fifths of a time unit and of a row) turned into
// a rectangle, and the box's text and picture drawn in it.
#include <array>
#include <string_view>

#include "platform/drawing/canvas_types.h"

namespace quel {

class BarchartGeometry;
class BarchartRows;
class CDIB;
class CFreeTextItem;
class CTask;
class ChartCanvas;

// What anchoring reads of the plan.
class FreeTextTasks {
 public:
  virtual ~FreeTextTasks() = default;
  virtual int TaskCount() const = 0;
  virtual const CTask& Task(int index) const = 0;
  virtual bool FindTaskIndexById(std::string_view id, int& index) const = 0;
};

// Moves anchored items onto their tasks. An anchor whose task is gone is
// kept and the item shows where it was. False when the vertical anchor's
// task is in the plan but not shown in the view.
bool ResolveFreeTextAnchors(CFreeTextItem& item, const FreeTextTasks& tasks, const BarchartRows& rows);

// The item's anchor point on a chart whose dates start at x `chartLeft`.
// Each coordinate is truncated once, after the chart's offset is added, so
// the painter and the tracker put a box partly off the view on one pixel.
CanvasPoint FreeTextAnchorPoint(const CFreeTextItem& item, const BarchartGeometry& geometry, int chartLeft);
// The item's rectangle on the screen.
CanvasRect PlaceFreeTextItem(const CFreeTextItem& item, const BarchartGeometry& geometry);
// Stores a rectangle the user moved or sized the item to: its top left as
// the position (fifths, rounded), kept as offsets from the anchor tasks of
// an anchored item, and its size as the extents. A picture that keeps its
// aspect ratio takes the larger of the two scale factors.
void MoveFreeTextItemTo(CFreeTextItem& item, const CanvasRect& rect, const BarchartGeometry& geometry,
                        const FreeTextTasks& tasks, const BarchartRows& rows);

// A printed page's line height and character width against the screen's,
// by which a box's font is scaled.
struct FreeTextPrintScale {
  bool printing = false;
  int pageLineHeight = 0;
  int pageCharWidth = 0;
};

void DrawFreeTextText(ChartCanvas& canvas, const CanvasRect& rect, const CFreeTextItem& item,
                      const BarchartGeometry& geometry, const FreeTextPrintScale& print = {});
void DrawFreeTextPicture(ChartCanvas& canvas, const CDIB& picture, const CanvasRect& rect);

// The selected box's tracker: its handle size, and the eight resize handles
// inside the box's corners and edge middles (corners first, clockwise from
// the top left, then the top, right, bottom and left middles).
inline constexpr int kFreeTextHandleSize = 10;
std::array<CanvasRect, 8> FreeTextTrackerHandles(const CanvasRect& box, int size = kFreeTextHandleSize);

}  // namespace quel
