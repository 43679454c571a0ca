#pragma once
// The orthogonal route of one Gantt link between two bar ends: where a link
// leaves and enters a bar on each side, and the route table that picks the
// points for each pair of sides. Pure geometry, so every route can be
// checked by hand.
#include <array>

#include "platform/drawing/canvas_types.h"

namespace quel {

// Bar end sides.
enum LinkSide : int { kSideStart = 0, kSideFinish = 1, kSideTop = 2, kSideBottom = 3 };

enum class LinkArrow : unsigned char { right, left, up, down };

// The rows a route runs over, in pixels.
struct LinkRowFrame {
  int rowsTop = 0;
  int rowHeight = 0;
  int barTop = 0;
  int barHeight = 0;
  int widthUnit = 0;

  int RowTop(int row) const { return rowsTop + row * rowHeight; }
  // Links leave a bar low and enter the next high, so parallel links in and
  // out of one bar do not overlap.
  int LeaveY(int side, int row) const;
  int EnterY(int side, int row) const;
};

struct LinkRoute {
  static constexpr int kCapacity = 10;
  std::array<CanvasPoint, kCapacity> points{};
  int count = 0;
  LinkArrow arrow = LinkArrow::right;
  // The arrow's tip: always the given end point.
  CanvasPoint tip;

  void Add(int x, int y) { points[static_cast<std::size_t>(count++)] = {x, y}; }
};

// The route from side fs of a bar end at x fx on row u to side ts of one at
// tx on row v (rows counted from the first row drawn); `labelWidth` is the
// width of the branch label (0 without one).
LinkRoute RouteLink(const LinkRowFrame& frame, int fx, int u, int fs, int tx, int v, int ts, int labelWidth);

}  // namespace quel
