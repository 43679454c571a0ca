/*
 * Paints single list and combo items onto the canvas that comes with each item. Every draw
 * function first rejects items that cannot be drawn, clears the background, sets its own pen and
 * brush, draws the sample and leaves the selection frame for last. Pen and brush are canvas state
 * that FrameSelection replaces, so nothing after it may rely on the earlier ones. The type combo
 * and the series list share one table of outlines.
 */
#include "views/resgraph/res_graph_style_items.h"

#include <array>

#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/line_style_pen.h"
#include "views/resgraph/res_graph_patterns.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {

namespace {

using Sample = std::array<CanvasPoint, 12>;

// Each row is one closed outline that starts along the baseline. The line type needs fewer corners
// and repeats points to fill all twelve, so one array size serves every type. The coordinates stay
// within 55 by 28, inside the 64-wide sample and the 30-high item.
constexpr std::array<Sample, 3> kTypeSamples = {{
    {{{5, 26}, {55, 26}, {15, 26}, {15, 9}, {25, 9}, {25, 26}, {25, 4}, {35, 4}, {35, 26}, {35, 20}, {45, 20}, {45, 26}}},
    {{{5, 26}, {55, 26}, {15, 26}, {15, 9}, {25, 9}, {25, 9}, {25, 4}, {34, 4}, {35, 4}, {35, 20}, {45, 20}, {45, 26}}},
    {{{5, 28}, {55, 28}, {10, 28}, {10, 28}, {20, 9}, {20, 9}, {30, 4}, {30, 4}, {40, 20}, {40, 20}, {50, 28}, {50, 28}}},
}};

constexpr ColourRef kBlack = 0x000000;
constexpr int kSelectedFrameWidth = 3;
constexpr int kSampleWidth = 64;

bool Selected(const OwnerDrawItem& item) { return (item.itemState & kItemSelected) != 0; }

void ClearRect(ChartCanvas& canvas, const CanvasRect& rect, ColourRef colour) {
  canvas.FillRect(rect, CanvasBrush::Solid(colour));
}

// The selection frame inside the item: navy when selected, white otherwise.
void FrameSelection(const OwnerDrawItem& item) {
  CanvasPen pen{PenStyle::solid, kSelectedFrameWidth, Selected(item) ? kNavy : kWhite, true, 255};
  ChartCanvas& canvas = *item.canvas;
  canvas.SetPen(pen);
  // The null brush keeps the frame from filling over the sample already drawn.
  canvas.SetBrush(CanvasBrush::Null());
  const CanvasRect& rc = item.rcItem;
  canvas.Rectangle({rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1});
}

// The type sample moved to the item's top-left corner.
std::array<CanvasPoint, 12> PlacedSample(int type, CanvasPoint origin) {
  // An unknown type leaves all twelve points at 0,0, so callers check ResGraphTypeSample for empty
  // before drawing them. With origin 0,30 the bars' first point 5,26 lands at 5,56.
  std::array<CanvasPoint, 12> placed{};
  const std::span<const CanvasPoint> sample = ResGraphTypeSample(type);
  for (std::size_t i = 0; i < sample.size() && i < placed.size(); ++i)
    placed[i] = {origin.x + sample[i].x, origin.y + sample[i].y};
  return placed;
}

bool Drawable(const OwnerDrawItem& item) { return item.canvas != nullptr && item.itemData >= 0; }

}  // namespace

// The span points into the static table, so it stays valid after the call.
std::span<const CanvasPoint> ResGraphTypeSample(int type) {
  if (type < 0 || type >= static_cast<int>(kTypeSamples.size())) return {};
  return kTypeSamples[static_cast<std::size_t>(type)];
}

void DrawResGraphFillItem(const OwnerDrawItem& item) {
  if (!Drawable(item)) return;
  ChartCanvas& canvas = *item.canvas;
  ClearRect(canvas, item.rcItem, kWhite);
  canvas.SetTextColour(kBlack);
  // Without a pen the pattern has no outline that could be taken for part of it.
  canvas.SetPen(CanvasPen::Null());
  canvas.SetBrush(ResGraphPatternBrush(item.itemData, kBlack));
  const CanvasRect& rc = item.rcItem;
  canvas.Rectangle({rc.left + 4, rc.top + 3, rc.right - 4, rc.bottom - 3});
  FrameSelection(item);
}

void DrawResGraphLineItem(const OwnerDrawItem& item) {
  if (!Drawable(item)) return;
  ChartCanvas& canvas = *item.canvas;
  const CanvasRect& rc = item.rcItem;
  ClearRect(canvas, rc, kWhite);
  CanvasPen pen;
  // When no pen can be made for the style, the item is still cleared and framed, only without a
  // line. The offset of 7 is the middle of a 15-high item.
  if (CreateLineStylePen(pen, item.itemData, kLightGrey, false)) {
    canvas.SetPen(pen);
    canvas.MoveTo({rc.left + 10, rc.top + 7});
    canvas.LineTo({rc.right - 10, rc.top + 7});
  }
  FrameSelection(item);
}

void DrawResGraphTypeItem(const OwnerDrawItem& item) {
  if (!Drawable(item)) return;
  ChartCanvas& canvas = *item.canvas;
  ClearRect(canvas, item.rcItem, kWhite);
  canvas.SetPen(CanvasPen{PenStyle::solid, 2, kBlack, true, 255});
  canvas.SetBrush(CanvasBrush::Null());
  const auto points = PlacedSample(item.itemData, {item.rcItem.left, item.rcItem.top});
  if (!ResGraphTypeSample(item.itemData).empty()) canvas.Polygon(points);
  FrameSelection(item);
}

void DrawResGraphStyleItem(const OwnerDrawItem& item, const ResGraphStyle& style, std::string_view name) {
  if (!Drawable(item)) return;
  ChartCanvas& canvas = *item.canvas;
  const CanvasRect& rc = item.rcItem;
  const bool selected = Selected(item);
  ClearRect(canvas, rc, selected ? kNavy : kWhite);
  canvas.SetTextColour(selected ? kWhite : kBlack);
  canvas.DrawText({rc.left + kSampleWidth + 1 + 5, rc.top + 5, rc.right, rc.bottom}, name, 0);

  // The sample left of the name, on white so that the pattern shows.
  const CanvasRect sample{rc.left, rc.top, rc.left + kSampleWidth, rc.bottom};
  ClearRect(canvas, sample, kWhite);
  CanvasPen pen;
  // A series without a usable line style loses its outline but still shows its fill.
  if (!CreateLineStylePen(pen, style.line, style.colour, false)) pen = CanvasPen::Null();
  canvas.SetPen(pen);
  canvas.SetBrush(style.fill == 0 ? CanvasBrush::Null() : ResGraphPatternBrush(style.fill, style.colour));
  // Downtime has no graph type, so its sample is a plain rectangle and style.type is ignored.
  if (item.itemData == kSeriesDowntime) {
    canvas.Rectangle({sample.left + 5, sample.top + 4, sample.right - 5, sample.bottom - 4});
  } else if (!ResGraphTypeSample(style.type).empty()) {
    canvas.Polygon(PlacedSample(style.type, {sample.left, sample.top}));
  }
  // Drawn after the white sample so that the navy frame closes around it too.
  if (selected) FrameSelection(item);
}

}  // namespace quel
