#pragma once
// The owner-drawn items of the style lists (bar shapes, line styles, fill
// patterns, symbols) and the owner-drawn colour button. An item's data is
// its style number, plus 1 when the list begins with a "<default>" entry
// (then data 0 is that entry); data -1 draws nothing.
#include <functional>
#include <string_view>

#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

// What the list asks of an item.
inline constexpr unsigned kItemDrawEntire = 0x1;
inline constexpr unsigned kItemSelectChange = 0x2;
inline constexpr unsigned kItemFocusChange = 0x4;
// The item's state.
inline constexpr unsigned kItemSelected = 0x1;
inline constexpr unsigned kItemDisabled = 0x4;
inline constexpr unsigned kItemFocused = 0x10;

struct OwnerDrawItem {
  ChartCanvas* canvas = nullptr;
  CanvasRect rcItem;
  int itemData = -1;
  unsigned itemAction = kItemDrawEntire;
  unsigned itemState = 0;
};

// Draws symbol `symbol` in `square` in `colour`; the style painters bring it.
using SymbolPainter = std::function<void(ChartCanvas&, int symbol, const CanvasRect& square, ColourRef colour)>;

inline constexpr ColourRef kNavy = 0x800000;
inline constexpr ColourRef kLightGrey = 0xC0C0C0;
inline constexpr ColourRef kGrey = 0x808080;
inline constexpr ColourRef kWhite = 0xFFFFFF;

// Bar shape k runs from the item's top + BarShapeTopInset(k) to its bottom -
// BarShapeBottomInset(k); shapes outside 0-12 have no insets.
int BarShapeTopInset(int shape);
int BarShapeBottomInset(int shape);

// A white rectangle over the item, then the text black on white, centred at
// the item's top.
void DrawStyleListText(ChartCanvas& canvas, const CanvasRect& rect, std::string_view text);
void DrawBarShapeItem(const OwnerDrawItem& item, bool hasDefault);
void DrawLineStyleItem(const OwnerDrawItem& item, bool hasDefault);
void DrawFillPatternItem(const OwnerDrawItem& item, bool hasDefault);
void DrawSymbolItem(const OwnerDrawItem& item, bool hasDefault, const SymbolPainter& painter);
// A colour button; `colour` -1 shows `text` (when any) instead of a colour.
void DrawColourButton(const OwnerDrawItem& item, int colour, std::string_view text);

}  // namespace quel
