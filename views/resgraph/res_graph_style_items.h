#pragma once
// The owner-drawn items of the Resource Graph Styles dialog: fill patterns,
// line styles, graph type samples and the six series styles with a sample of
// each. A selected item is framed in navy; a selected series is navy with
// white text.
#include <span>
#include <string_view>

#include "platform/drawing/canvas_types.h"
#include "platform/drawing/style_list_items.h"

namespace quel {

struct ResGraphStyle;

// The outline of a graph type's sample (0 bars, 1 steps, 2 line), relative
// to the item's top-left corner; empty for other types.
std::span<const CanvasPoint> ResGraphTypeSample(int type);

// Item heights: the series list and the type combo are taller.
inline constexpr int kResGraphTallItemHeight = 30;
inline constexpr int kResGraphItemHeight = 15;

void DrawResGraphFillItem(const OwnerDrawItem& item);
void DrawResGraphLineItem(const OwnerDrawItem& item);
void DrawResGraphTypeItem(const OwnerDrawItem& item);
// Series `item.itemData` (0 Downtime .. 5 Budget) drawn in `style`.
void DrawResGraphStyleItem(const OwnerDrawItem& item, const ResGraphStyle& style, std::string_view name);

}  // namespace quel
