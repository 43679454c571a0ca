/*
 * Computes the range and page of a scroll bar, clamps positions into such a range and insets tab
 * pages, by plain arithmetic without state.
 */
#include "platform/widgets/scroll_range.h"

#include <algorithm>

namespace quel {

ScrollRange ScrollRangeMinThumb(int trackLength, int minimum, int maximum, int page) {
  if (minimum < 0) minimum = 0;
  if (maximum < minimum) minimum = 0;
  if (maximum < 0) maximum = 0;
  if (page < 0) page = 0;
  ScrollRange range{minimum, maximum, page};
  if (page == 0) return range;
  const long long span = static_cast<long long>(maximum) - minimum;
  const long long steps = span / page;
  // A page greater than the span gives zero steps, which the division below could not take.
  if (steps == 0) return range;
  if (trackLength != 0 && trackLength / steps < kMinimumThumbPixels) {
    const long long newPage = span * kMinimumThumbPixels / trackLength;
    range.maximum = static_cast<int>(maximum + newPage - page);
    range.page = static_cast<int>(newPage);
  } else {
    // Track 200, range 0 to 100 and page 20 give 5 steps of 40 pixels, so the maximum becomes 120.
    range.maximum = maximum + page;
  }
  return range;
}

void ClampToScrollRange(const ScrollRange& range, int& position) {
  // std::clamp is undefined when its upper bound is below the lower, hence the inner max.
  position = std::clamp(position, range.minimum, std::max(range.minimum, range.maximum));
}

WindowRect TabPageRect(const WindowRect& pageArea, bool blankPage) {
  if (blankPage) return WindowRect{};
  return WindowRect{pageArea.left + 2, pageArea.top + 2, pageArea.right - 2, pageArea.bottom - 2};
}

}  // namespace quel
