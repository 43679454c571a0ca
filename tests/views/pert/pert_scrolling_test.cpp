/*
 * Runs a table of scroll actions through PertScrollPosition and compares the new positions, which
 * count half cells.
 */
#include "views/pert/pert_scrolling.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

TEST(PertScrollPosition, HalfCellStepsWithTheirBounds) {
  struct Case {
    PertScroll action;
    int position;
    bool vertical;
    int expected;
  };
  // 10 rows: paging down stops at position 20.
  const Case cases[] = {
      {PertScroll::lineBack, 3, false, 2},     {PertScroll::lineBack, 0, true, 0},
      {PertScroll::lineForward, 0, true, 1},   {PertScroll::pageBack, 7, false, 2},
      {PertScroll::pageBack, 3, true, 0},      {PertScroll::pageBack, 0, false, 0},
      {PertScroll::pageForward, 12, true, 17}, {PertScroll::pageForward, 18, true, 20},
      {PertScroll::pageForward, 20, true, 20}, {PertScroll::pageForward, 400, false, 405},
      {PertScroll::thumbTrack, 4, true, 9},    {PertScroll::other, 4, true, 4},
  };
  // The 9 is the thumb's position, which only thumbTrack takes over. A page is 5 steps: 18 + 5
  // stops at 2 x 10 rows = 20 going down, while 400 becomes 405 across, where no such limit
  // applies.
  for (const Case& c : cases)
    EXPECT_EQ(PertScrollPosition(c.action, c.position, 9, c.vertical, 10), c.expected)
        << static_cast<int>(c.action) << " from " << c.position << (c.vertical ? " down" : " across");
}

}  // namespace
}  // namespace quel
