/*
 * Checks the arithmetic behind scroll bars and tab pages with plain numbers, so no window is
 * needed.
 */
#include "platform/widgets/scroll_range.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

// The expected braces list minimum, maximum and page in that order.
struct ScrollCase {
  const char* name;
  int track, minimum, maximum, page;
  ScrollRange expected;
};

class ScrollRangeMinThumbTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollRangeMinThumbTest, KeepsTheThumbGrabbable) {
  const ScrollCase& c = GetParam();
  EXPECT_EQ(ScrollRangeMinThumb(c.track, c.minimum, c.maximum, c.page), c.expected);
}

// Normally the page is added to the maximum: 100 + 50 = 150. A page of 10 in 1010 would give about
// 3 of 300 track units, so it grows to 83 in 1073, about 23 units. A page larger than the range
// leaves the maximum alone, and a minimum of 50 comes back as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollRangeMinThumbTest,
    ::testing::Values(ScrollCase{"ShortThumbGrows", 300, 0, 1000, 10, {0, 1073, 83}},
                      ScrollCase{"LongThumbAddsPage", 300, 0, 100, 50, {0, 150, 50}},
                      ScrollCase{"PageLargerThanRange", 300, 0, 100, 500, {0, 100, 500}},
                      ScrollCase{"NoPage", 300, 0, 1000, 0, {0, 1000, 0}},
                      ScrollCase{"ZeroTrackAddsPage", 0, 0, 1000, 10, {0, 1010, 10}},
                      ScrollCase{"NegativesBecomeZero", 300, -5, -3, -2, {0, 0, 0}},
                      ScrollCase{"MaximumBelowMinimum", 300, 50, 20, 10, {0, 30, 10}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ClampToScrollRangeTest, ClampsIntoTheRange) {
  const ScrollRange range{10, 90, 5};
  int low = 3, inside = 40, high = 200;
  ClampToScrollRange(range, low);
  ClampToScrollRange(range, inside);
  ClampToScrollRange(range, high);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(inside, 40);
  // The page of 5 is not subtracted, so the upper limit is 90 and not 85.
  EXPECT_EQ(high, 90);
}

TEST(TabPageRectTest, PagesSitTwoPixelsInAndBlankPagesTakeNoRoom) {
  EXPECT_EQ(TabPageRect({10, 30, 210, 130}, false), (WindowRect{12, 32, 208, 128}));
  EXPECT_EQ(TabPageRect({10, 30, 210, 130}, true), (WindowRect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace quel
