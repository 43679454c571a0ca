// Link routes worked out by hand from the route table: rows start at 50,
// rows are 20 high, bars 16 high 2 below the row top, the width unit is 7
// (a lane of 14). So a link leaves a row at y 63 (61 from the top edge) and
// enters at 57 (start), 58 (finish), 53 (top) or 69 (bottom), plus 20 a row.
#include "views/barchart/geometry/barchart_link_route.h"

#include <gtest/gtest.h>

#include <vector>

namespace quel {
namespace {

constexpr LinkRowFrame kFrame{50, 20, 2, 16, 7};

struct RouteCase {
  const char* name;
  // x, row and side of the predecessor's end, then of the successor's. Sides count 0 start, 1
  // finish, 2 top, 3 bottom.
  int fx, u, fs, tx, v, ts;
  std::vector<CanvasPoint> points;
  LinkArrow arrow;
  CanvasPoint tip;
};

// Only the first count entries of the point array belong to the route, so the rest must stay out
// of the comparison.
std::vector<CanvasPoint> RoutePoints(const LinkRoute& route) {
  return {route.points.begin(), route.points.begin() + route.count};
}

// The bar of row 0 has its top at 50 + 2 + 1 = 53. Links leave a start or finish 10 below that and
// enter 4 or 5 below, so lines leaving and entering the same bar end do not overlap.
TEST(LinkRoute, SidesLeaveLowAndEnterHigh) {
  EXPECT_EQ(kFrame.LeaveY(kSideStart, 0), 63);
  EXPECT_EQ(kFrame.LeaveY(kSideFinish, 1), 83);
  EXPECT_EQ(kFrame.LeaveY(kSideTop, 0), 61);
  EXPECT_EQ(kFrame.LeaveY(kSideBottom, 0), 63);
  EXPECT_EQ(kFrame.EnterY(kSideStart, 0), 57);
  EXPECT_EQ(kFrame.EnterY(kSideFinish, 0), 58);
  EXPECT_EQ(kFrame.EnterY(kSideTop, 0), 53);
  EXPECT_EQ(kFrame.EnterY(kSideBottom, 0), 69);
}

TEST(LinkRoute, EachPairOfSidesFollowsTheRouteTable) {
  // Start to finish with room: leave at (301, 63), run to one lane right of the finish, 101 + 14 =
  // 115, drop to 58 + 20 = 78 and end at 101. Without room the line turns at 101 - 14 = 87, goes
  // back along the top of row 2 at 50 + 2 x 20 = 90 and comes in from 115.
  const RouteCase cases[] = {
      {"start to start goes round the left", 101, 0, 0, 201, 2, 0, {{101, 63}, {87, 63}, {87, 97}, {201, 97}},
       LinkArrow::right, {201, 97}},
      {"start to finish with room", 301, 0, 0, 101, 1, 1, {{301, 63}, {115, 63}, {115, 78}, {101, 78}},
       LinkArrow::left, {101, 78}},
      {"start to finish without room comes back through the row gap", 101, 2, 0, 101, 0, 1,
       {{101, 103}, {87, 103}, {87, 90}, {115, 90}, {115, 58}, {103, 58}}, LinkArrow::left, {101, 58}},
      {"finish to finish goes round the right", 200, 0, 1, 150, 1, 1, {{200, 63}, {214, 63}, {214, 78}, {150, 78}},
       LinkArrow::left, {150, 78}},
      {"finish to start with room is routed from the successor", 100, 0, 1, 200, 1, 0,
       {{200, 77}, {113, 77}, {113, 63}, {99, 63}}, LinkArrow::right, {200, 77}},
      {"finish to start on the same day drops between the rows", 474, 0, 1, 474, 1, 0,
       {{474, 77}, {446, 77}, {446, 70}, {487, 70}, {487, 63}, {475, 63}}, LinkArrow::right, {474, 77}},
      {"start to top edge through the lane", 100, 0, 0, 150, 2, 2,
       {{100, 63}, {86, 63}, {86, 70}, {150, 70}, {150, 93}}, LinkArrow::down, {150, 93}},
      {"start to top edge with one turn", 200, 0, 0, 150, 2, 2, {{200, 63}, {150, 63}, {150, 93}}, LinkArrow::down,
       {150, 93}},
      {"top edge to start from the other end", 100, 0, 2, 300, 2, 0, {{300, 97}, {100, 97}, {100, 61}},
       LinkArrow::right, {300, 97}},
      {"finish to bottom edge with one turn", 100, 2, 1, 150, 0, 3, {{100, 103}, {150, 103}, {150, 69}},
       LinkArrow::up, {150, 69}},
      {"finish to bottom edge through the lane", 200, 2, 1, 150, 0, 3,
       {{200, 103}, {214, 103}, {214, 90}, {150, 90}, {150, 69}}, LinkArrow::up, {150, 69}},
      {"top to bottom edge", 100, 0, 2, 150, 3, 3, {{100, 61}, {100, 130}, {150, 130}, {150, 129}}, LinkArrow::up,
       {150, 129}},
      {"top to bottom edge in one line", 100, 0, 2, 100, 3, 3, {{100, 61}, {100, 129}}, LinkArrow::up, {100, 129}},
      {"bottom to top edge from the other end", 100, 2, 3, 150, 0, 2, {{150, 53}, {150, 110}, {100, 110}, {100, 103}},
       LinkArrow::down, {150, 53}},
      {"bottom to bottom edge", 100, 0, 3, 120, 2, 3, {{100, 63}, {100, 110}, {120, 110}, {120, 109}}, LinkArrow::up,
       {120, 109}},
      {"top to top edge", 100, 2, 2, 120, 0, 2, {{100, 101}, {100, 50}, {120, 50}, {120, 53}}, LinkArrow::down,
       {120, 53}},
  };
  for (const RouteCase& c : cases) {
    // The last argument is the label's width; 0 keeps the lanes at 14.
    const LinkRoute route = RouteLink(kFrame, c.fx, c.u, c.fs, c.tx, c.v, c.ts, 0);
    EXPECT_EQ(RoutePoints(route), c.points) << c.name;
    EXPECT_EQ(route.arrow, c.arrow) << c.name;
    // The tip needs its own check because it is not always the last point. A route worked out from
    // the successor has it first, and the route through the row gap stops at 103, 2 pixels short
    // of its tip at 101.
    EXPECT_EQ(route.tip, c.tip) << c.name;
  }
}

TEST(LinkRoute, ALabelWidensTheLaneOnItsSide) {
  // Label 21 wide: W = 21 + 14. Start to start: m = min(101 - 14, 201 - 14 - 35).
  const LinkRoute route = RouteLink(kFrame, 101, 0, 0, 201, 2, 0, 21);
  // min(87, 152) = 87: the successor is far enough right for the label, so the lane stays where it
  // would be without one.
  EXPECT_EQ(route.points[1], (CanvasPoint{87, 63}));
  const LinkRoute tight = RouteLink(kFrame, 101, 0, 0, 120, 2, 0, 21);
  // With the successor at 120 the second term wins: 120 - 14 - 35 = 71, which moves the lane left
  // to make room for the label.
  EXPECT_EQ(tight.points[1], (CanvasPoint{71, 63}));
}

}  // namespace
}  // namespace quel
