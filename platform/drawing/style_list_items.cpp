/*
 * Paints owner-drawn list items for bar shapes, line styles, fill patterns and symbols, and a
 * colour button. Each painter reads the action and state bits of its OwnerDrawItem and repaints
 * only what they ask for. In the lists, StyleOf first turns the item data into a style number; the
 * content is then drawn, and a selected item gets a navy frame or, for symbols, a navy background.
 * Removing the selection has to erase that mark, which most painters do by drawing the content
 * again.
 */
#include "platform/drawing/style_list_items.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/resource_strings.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/shape_fill.h"
#include "platform/string_ids.h"

namespace quel {
namespace {

// Both tables are indexed by bar shape and hold the gaps above and below the sample bar. They must
// keep the same length as the limit of 13 in the two lookup functions.
constexpr std::array<int, 13> kBarTop{0, 1, 1, 4, 8, 1, 6, 11, 1, 4, 7, 11, 14};
constexpr std::array<int, 13> kBarBottom{15, 1, 8, 4, 1, 11, 6, 1, 13, 10, 7, 3, 0};

// The style list text font: the small sans-serif font of list boxes.
LOGFONT ListTextFont() {
  LOGFONT font;
  font.lfHeight = -11;
  font.lfWeight = 400;
  font.lfFaceName = "Arial";
  return font;
}

void ClearWhite(ChartCanvas& canvas, const CanvasRect& rect) { canvas.FillRect(rect, CanvasBrush::Solid(kWhite)); }

// A hollow rectangle in a pen of the colour and width.
void Frame(ChartCanvas& canvas, const CanvasRect& rect, ColourRef colour, int width) {
  // The null brush leaves the content already drawn inside the frame visible.
  canvas.SetBrush(CanvasBrush::Null());
  canvas.SetPen({PenStyle::solid, width, colour, width == 1, 255});
  canvas.Rectangle(rect);
}

// The style of an item, or -1 for the default entry.
int StyleOf(const OwnerDrawItem& item, bool hasDefault) { return hasDefault ? item.itemData - 1 : item.itemData; }

bool Selected(const OwnerDrawItem& item) { return (item.itemState & kItemSelected) != 0; }

bool WantsFrame(const OwnerDrawItem& item) {
  // A focus change alone does not qualify, so it never redraws the frame.
  return Selected(item) && (item.itemAction & (kItemDrawEntire | kItemSelectChange)) != 0;
}

// The common rule: a draw-entire action, or a selection change that takes
// the selection away, draws the item's content.
bool DrawsContent(const OwnerDrawItem& item) {
  return (item.itemAction & kItemDrawEntire) != 0 ||
         ((item.itemAction & kItemSelectChange) != 0 && !Selected(item));
}

void FocusRect(ChartCanvas& canvas, const CanvasRect& rect) {
  canvas.SetBrush(CanvasBrush::Null());
  canvas.SetPen({PenStyle::alternate, 1, 0, true, 255});
  canvas.Rectangle(rect);
}

}  // namespace

int BarShapeTopInset(int shape) {
  // The range check comes before the cast, so a negative shape gives 0 instead of a huge index.
  return shape >= 0 && shape < 13 ? kBarTop[static_cast<std::size_t>(shape)] : 0;
}

int BarShapeBottomInset(int shape) {
  return shape >= 0 && shape < 13 ? kBarBottom[static_cast<std::size_t>(shape)] : 0;
}

void DrawStyleListText(ChartCanvas& canvas, const CanvasRect& rect, std::string_view text) {
  // Clearing the whole item also wipes a selection frame left from an earlier draw.
  ClearWhite(canvas, rect);
  canvas.SetFont(ListTextFont());
  canvas.SetTextColour(0);
  canvas.DrawText(rect, text, kTextCentre | kTextTop | kTextSingleLine);
}

void DrawBarShapeItem(const OwnerDrawItem& item, bool hasDefault) {
  // Item data of -1 is skipped before StyleOf is applied. The default entry is item data 0 with
  // hasDefault set, which StyleOf turns into style -1.
  if (item.itemData == -1 || item.canvas == nullptr) return;
  ChartCanvas& canvas = *item.canvas;
  const CanvasRect& rc = item.rcItem;
  const int shape = StyleOf(item, hasDefault);
  if (DrawsContent(item)) {
    if (shape < 0) {
      DrawStyleListText(canvas, rc, LoadResString(kStrDefaultEntry));
    } else if (shape == 0) {
      DrawStyleListText(canvas, rc, LoadResString(kStrNoBar));
    } else {
      ClearWhite(canvas, rc);
      canvas.SetPen({PenStyle::solid, 1, 0, true, 255});
      canvas.SetBrush(CanvasBrush::Solid(0));
      // For an item from y = 100 to 120, shape 2 has insets 1 and 8, so its bar runs from 101 to
      // 112.
      canvas.Rectangle({rc.left + 10, rc.top + BarShapeTopInset(shape), rc.right - 10,
                        rc.bottom - BarShapeBottomInset(shape)});
    }
  }
  if (WantsFrame(item)) Frame(canvas, {rc.left + 1, rc.top + 1, rc.right, rc.bottom}, kNavy, 2);
}

void DrawLineStyleItem(const OwnerDrawItem& item, bool hasDefault) {
  if (item.itemData == -1 || item.canvas == nullptr) return;
  ChartCanvas& canvas = *item.canvas;
  const CanvasRect& rc = item.rcItem;
  const int style = StyleOf(item, hasDefault);
  // Content is drawn only for a draw-entire action, not when the selection goes away as in the
  // other lists. The frame code below therefore has to erase the old frame itself.
  if ((item.itemAction & kItemDrawEntire) != 0) {
    if (style < 0) {
      DrawStyleListText(canvas, rc, LoadResString(kStrDefaultEntry));
    } else if (style == 0) {
      DrawStyleListText(canvas, rc, LoadResString(kStrNoLine));
    } else {
      ClearWhite(canvas, rc);
      CanvasPen pen;
      CreateLineStylePen(pen, style, kLightGrey, false);
      canvas.SetPen(pen);
      canvas.MoveTo({rc.left + 10, rc.top + 7});
      canvas.LineTo({rc.right - 10, rc.top + 7});
    }
  }
  if (WantsFrame(item))
    Frame(canvas, rc, kNavy, 1);
  else if ((item.itemAction & kItemSelectChange) != 0 && !Selected(item))
    Frame(canvas, rc, kWhite, 1);
}

void DrawFillPatternItem(const OwnerDrawItem& item, bool hasDefault) {
  if (item.itemData == -1 || item.canvas == nullptr) return;
  ChartCanvas& canvas = *item.canvas;
  const CanvasRect& rc = item.rcItem;
  const int kind = StyleOf(item, hasDefault);
  if (DrawsContent(item)) {
    if (kind < 0) {
      DrawStyleListText(canvas, rc, LoadResString(kStrDefaultEntry));
    } else {
      // Gradients run black to white, hatches black on white.
      FillShapeRect(canvas, MakeFillStyle(0x000000, kWhite, 0x000000, kWhite, kWhite, 2, kind), rc);
    }
  }
  if (WantsFrame(item)) Frame(canvas, rc.Inflated(-1, -1), kNavy, 3);
}

void DrawSymbolItem(const OwnerDrawItem& item, bool hasDefault, const SymbolPainter& painter) {
  if (item.itemData == -1 || item.canvas == nullptr) return;
  ChartCanvas& canvas = *item.canvas;
  const CanvasRect& rc = item.rcItem;
  const int symbol = StyleOf(item, hasDefault);
  const int side = rc.Height() - 2;
  // The fixed 8 is half the square's side in an item 18 high: with a width of 40 from x = 0, the
  // side is 16 and the square runs from 12 to 28.
  const int left = rc.left + rc.Width() / 2 - 8;
  const CanvasRect square{left, rc.top + 1, left + side, rc.top + 1 + side};
  const auto drawSymbol = [&](ColourRef colour) {
    // An empty painter is allowed; the item then shows just its background.
    if (painter) painter(canvas, symbol, square, colour);
  };
  // Handled first and ended with a return, because selection changes the background and symbol
  // colours and so repaints the whole item instead of adding a frame.
  if (WantsFrame(item)) {
    if (symbol < 0) {
      DrawStyleListText(canvas, rc, LoadResString(kStrDefaultEntry));
      Frame(canvas, rc, kNavy, 2);
    } else {
      canvas.SetPen({PenStyle::solid, 1, kNavy, true, 255});
      canvas.SetBrush(CanvasBrush::Solid(kNavy));
      canvas.Rectangle(rc);
      drawSymbol(kWhite);
    }
    return;
  }
  if (!DrawsContent(item)) return;
  if (symbol < 0) {
    DrawStyleListText(canvas, rc, LoadResString(kStrDefaultEntry));
    return;
  }
  // Covers the navy background of a former selection before the grey symbol is drawn.
  ClearWhite(canvas, rc);
  drawSymbol(kGrey);
}

// The three action bits are tested one after another, so a single call can paint both content and
// focus marks. For the content, the disabled state wins over a colour, and a colour wins over
// text; -1 means no colour, while 0 is a real one, black. Without colour or text an enabled button
// gets no background here.
void DrawColourButton(const OwnerDrawItem& item, int colour, std::string_view text) {
  if (item.canvas == nullptr) return;
  ChartCanvas& canvas = *item.canvas;
  const CanvasRect& rc = item.rcItem;
  const CanvasRect focus = rc.Inflated(-2, -2);
  if ((item.itemAction & kItemDrawEntire) != 0) {
    if ((item.itemState & kItemDisabled) != 0) {
      canvas.FillRect(rc, CanvasBrush::Solid(kLightGrey));
    } else if (colour != -1) {
      canvas.FillRect(rc, CanvasBrush::Solid(static_cast<ColourRef>(colour) & 0xFFFFFFu));
    } else if (!text.empty()) {
      ClearWhite(canvas, rc);
      canvas.SetFont(ListTextFont());
      canvas.SetTextColour(0);
      // Centred on x = half the item's right edge, from y = 1.
      const int centre = rc.right / 2;
      canvas.DrawText({centre - rc.Width(), 1, centre + rc.Width(), rc.bottom}, text,
                      kTextCentre | kTextTop | kTextSingleLine | kTextNoClip);
    }
    // A selected button is left out here; its marks come from the selection change below.
    if ((item.itemState & kItemFocused) != 0 && (item.itemState & kItemSelected) == 0) FocusRect(canvas, focus);
  }
  if ((item.itemAction & kItemSelectChange) != 0) {
    // Two nested rectangles, 2 and 4 pixels inside the item, mark a selection change; a focus
    // change draws just the outer one.
    FocusRect(canvas, focus);
    FocusRect(canvas, focus.Inflated(-2, -2));
  }
  if ((item.itemAction & kItemFocusChange) != 0) FocusRect(canvas, focus);
}

}  // namespace quel
