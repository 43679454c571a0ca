#pragma once
// Scroll ranges whose thumb stays long enough to grab, and the layout rules
// of tab pages.
#include <array>

#include "platform/widgets/window_placement.h"

namespace quel {

struct ScrollRange {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  bool operator==(const ScrollRange&) const = default;
};

inline constexpr int kMinimumThumbPixels = 25;

// The range and page to set on a scroll bar whose track is `trackLength`
// pixels long (the window's longer side) so that the thumb is at least
// kMinimumThumbPixels long: the page grows, and the maximum with it, so the
// last position still shows the end. Negative values are taken as 0.
ScrollRange ScrollRangeMinThumb(int trackLength, int minimum, int maximum, int page);

// Clamps `position` into the range.
void ClampToScrollRange(const ScrollRange& range, int& position);

// The font sizes offered in font-size lists, in order.
inline constexpr std::array<int, 13> kFontSizes{6, 8, 9, 10, 12, 14, 16, 20, 22, 24, 28, 36, 72};

// The place of a tab page: inside the area beside the tab strip, 2 pixels in
// on every side; a blank page takes no room.
WindowRect TabPageRect(const WindowRect& pageArea, bool blankPage);

}  // namespace quel
