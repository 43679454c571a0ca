/*
 * Picks start and end heights for a link from its two sides and rows, then chooses corner points
 * by side pair. RouteLink first sorts the two ends so that the lower side number comes first,
 * which lets one case serve both directions of a mixed pair. The arrow and tip still describe the
 * given target, so a route built from exchanged ends lists its points starting at the tip. Callers
 * must place the arrow by the tip and not by the last point.
 */
#include "views/barchart/geometry/barchart_link_route.h"

#include <algorithm>
#include <utility>

namespace quel {

// With a bar 20 high, a link leaving from an end starts 13 + 1 = 14 pixels below the bar's top,
// while one entering an end arrives at 7 or 8.
int LinkRowFrame::LeaveY(int side, int row) const {
  const int percent = side == kSideTop ? 50 : 65;
  return RowTop(row) + barTop + barHeight * percent / 100 + 1;
}

int LinkRowFrame::EnterY(int side, int row) const {
  const int top = RowTop(row) + barTop;
  switch (side) {
    case kSideStart: return top + barHeight * 35 / 100;
    case kSideFinish: return top + barHeight * 35 / 100 + 1;
    case kSideTop: return top + 1;
    default: return top + barHeight + 1;
  }
}

namespace {

// A route that turns once at (tx, fy), or goes round through the lane at x k
// and the row gap at y.
void AddCorner(LinkRoute& route, int fx, int fy, int tx, int ty) {
  route.Add(fx, fy);
  route.Add(tx, fy);
  route.Add(tx, ty);
}

// Out to the lane at x m, along it, and in.
void AddAround(LinkRoute& route, int fx, int fy, int m, int tx, int ty) {
  route.Add(fx, fy);
  route.Add(m, fy);
  route.Add(m, ty);
  route.Add(tx, ty);
}

// The last leg is vertical, which suits a top or bottom end; AddAround finishes horizontally and
// suits a start or finish.
void AddLane(LinkRoute& route, int fx, int fy, int k, int y, int tx, int ty) {
  route.Add(fx, fy);
  route.Add(k, fy);
  route.Add(k, y);
  route.Add(tx, y);
  route.Add(tx, ty);
}

}  // namespace

LinkRoute RouteLink(const LinkRowFrame& frame, int fx, int u, int fs, int tx, int v, int ts, int labelWidth) {
  LinkRoute route;
  const int unit = frame.widthUnit;
  const int lane = 2 * unit;
  const int label = labelWidth > 0 ? labelWidth + 2 * unit : 0;
  int fy = frame.LeaveY(fs, u);
  int ty = frame.EnterY(ts, v);
  // Taken before any exchange, so it stays on the given target even when the points are built from
  // the other end.
  route.tip = {tx, ty};
  // Some pairs are routed from the other end: the lanes then lie next to the
  // given from row. Finish-to-start keeps both rows.
  const int givenFrom = fs;
  const bool exchanged = fs > ts;
  if (exchanged) {
    std::swap(fx, tx);
    std::swap(fy, ty);
    std::swap(fs, ts);
    // Only finish-to-start passes this test after the swap. Its tx is now the predecessor's
    // finish, drawn from one pixel further left; other exchanged pairs collapse v onto the given
    // from row.
    if (givenFrom == kSideFinish && ts == kSideFinish) --tx;
    else v = u;
  }
  const int belowFrom = frame.RowTop(u + 1);
  // Sides run from 0 to 3 and fs is never above ts here, so fs * 4 + ts is unique per pair and ten
  // cases cover them all. Other values leave a route with no points.
  switch (fs * 4 + ts) {
    case kSideStart * 4 + kSideStart:
      // The lane must clear both starts, and the label's width is reserved on the tx side. With
      // unit 4, label 20, fx 100 and tx 90 it lies at min(92, 54) = 54.
      AddAround(route, fx, fy, std::min(fx - lane, tx - lane - label), tx, ty);
      route.arrow = LinkArrow::right;
      break;
    case kSideStart * 4 + kSideFinish: {
      const bool fromStart = givenFrom == kSideStart;
      route.arrow = fromStart ? LinkArrow::left : LinkArrow::right;
      // Room means a single vertical fits between the ends. For an unlabelled finish-to-start link
      // with unit 4 and finish 100 (tx 99), a start at 115 gives 107 >= 107 and fits; 114 does not
      // and takes the detour.
      const bool room = fromStart ? fx - lane >= tx + lane + label : fx - lane - label >= tx + lane;
      if (room) {
        AddAround(route, fx, fy, fromStart ? tx + lane + label : tx + lane, tx, ty);
        break;
      }
      int k = fromStart ? fx - lane : fx - lane - label;
      // Without a label, failing the room test already implies this one, so the extra lane is
      // always taken; with a label it depends on the gap.
      if (!fromStart && fx - tx < 2 * lane) k -= lane;
      // The crossing runs along the edge of the from row that faces the target row.
      const int y = u < v ? belowFrom : frame.RowTop(u);
      const int back = tx + (fromStart ? lane + label : lane);
      route.Add(fx, fy);
      route.Add(k, fy);
      route.Add(k, y);
      route.Add(back, y);
      route.Add(back, ty);
      route.Add(tx + 2, ty);
      break;
    }
    case kSideStart * 4 + kSideTop:
      route.arrow = exchanged ? LinkArrow::right : LinkArrow::down;
      // A single corner needs tx at least three units left of fx: with unit 4 and fx 100, tx 88
      // turns once and 89 goes round.
      if (fx - lane < tx + unit) AddLane(route, fx, fy, fx - lane - label, belowFrom, tx, ty);
      else AddCorner(route, fx, fy, tx, ty);
      break;
    case kSideStart * 4 + kSideBottom:
      route.arrow = exchanged ? LinkArrow::right : LinkArrow::up;
      if (fx - lane >= tx + unit) AddCorner(route, fx, fy, tx, ty);
      else AddLane(route, fx, fy, fx - lane - label, exchanged ? belowFrom : frame.RowTop(u), tx, ty);
      break;
    case kSideFinish * 4 + kSideFinish:
      AddAround(route, fx, fy, std::max(fx + lane, tx + lane + label), tx, ty);
      route.arrow = LinkArrow::left;
      break;
    case kSideFinish * 4 + kSideTop:
      route.arrow = exchanged ? LinkArrow::up : LinkArrow::down;
      // On the finish side one unit of clearance is enough for the single corner.
      if (tx + unit < fx + lane) AddLane(route, fx, fy, fx + lane + label, belowFrom, tx, ty);
      else AddCorner(route, fx, fy, tx, ty);
      break;
    case kSideFinish * 4 + kSideBottom:
      route.arrow = exchanged ? LinkArrow::left : LinkArrow::up;
      if (tx + unit < fx + lane) AddLane(route, fx, fy, fx + lane + label, frame.RowTop(u), tx, ty);
      else AddCorner(route, fx, fy, tx, ty);
      break;
    case kSideTop * 4 + kSideBottom:
      route.arrow = exchanged ? LinkArrow::down : LinkArrow::up;
      route.Add(fx, fy);
      if (fx != tx) {
        // In both directions v is the row of the bottom end, so the crossing lies in the gap just
        // under that bar. Equal x values need no crossing and give a straight line.
        const int y = frame.RowTop(v + 1);
        route.Add(fx, y);
        route.Add(tx, y);
      }
      route.Add(tx, ty);
      break;
    case kSideBottom * 4 + kSideBottom:
    case kSideTop * 4 + kSideTop: {
      const bool bottom = fs == kSideBottom;
      const int y = frame.RowTop(bottom ? v + 1 : v);
      route.Add(fx, fy);
      route.Add(fx, y);
      route.Add(tx, y);
      route.Add(tx, ty);
      route.arrow = bottom ? LinkArrow::up : LinkArrow::down;
      break;
    }
    default:
      break;
  }
  return route;
}

}  // namespace quel
