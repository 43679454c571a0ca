// The links of the PERT chart: orthogonal routes through lanes of the gaps
// between the boxes with cut corners, lag texts, stubs labelling links to
// hidden tasks, and the rubber links of freely placed boxes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/arrows.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/text_measurer.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_painter.h"
#include "views/pert/pert_settings.h"

namespace quel {
namespace {

constexpr int kLanesPerGap = 11;
constexpr ColourRef kBlack = 0;
constexpr ColourRef kRubberColour = MakeRgb(255, 0, 255);
// Positions along a row for the lane grids: for column c, 3c is the gap before it, 3c + 1 the
// box's start side and 3c + 2 its finish side. Column 2 has 6, 7 and 8.
constexpr int kSubColumns = 3;
// Positions down a column: 2r is the gap above row r and 2r + 1 the row itself, so row 2 has 4 and
// 5.
constexpr int kHalfRows = 2;
constexpr double kLabelRise = 0.75;

enum class Arrow { none, right, left, up, down };

int Sign(int value) { return (value > 0) - (value < 0); }

// The kind is a pair of bits, one for each end: 2 leaves a finish and enters a start, 1 does the
// reverse.
bool LeavesFinish(int kind) { return (kind & 2) != 0; }
bool EntersFinish(int kind) { return (kind & 1) != 0; }

// The track of a lane (1-8): lanes keep the gap's first two and last track
// free.
int Track(int lane) { return lane + 1; }

}  // namespace

// The corner points of one route, the arrow at its last point and where a
// lag text interrupts it: on the segment from point `gapSegment`.
struct PERTPainter::Route {
  static constexpr std::size_t kCapacity = 8;
  std::array<CanvasPoint, kCapacity> points{};
  std::size_t count = 0;
  Arrow arrow = Arrow::none;
  int gapSegment = -1;
  int gapFrom = 0;  // along the segment's axis
  int gapTo = 0;

  void Add(CanvasPoint point) {
    if (count > 0 && points[count - 1] == point) return;
    if (count < kCapacity) points[count++] = point;
  }
};

void PERTPainter::DrawRoute(const Route& route) {
  // Each inner corner is cut by up to r along both of its segments.
  std::array<CanvasPoint, 2 * Route::kCapacity + 2> cut{};
  std::size_t n = 0;
  // Draws what has been gathered and starts afresh, so one route can be drawn in two pieces around
  // a text. A lone point makes no line.
  const auto flush = [&] {
    if (n >= 2) canvas_.Polyline(std::span<const CanvasPoint>(cut.data(), n));
    n = 0;
  };
  for (std::size_t i = 0; i < route.count; ++i) {
    const CanvasPoint p = route.points[i];
    if (i == 0 || i + 1 == route.count) {
      cut[n++] = p;
    } else {
      const CanvasPoint before = route.points[i - 1];
      const CanvasPoint after = route.points[i + 1];
      const int inLength = std::abs(p.x - before.x) + std::abs(p.y - before.y);
      const int outLength = std::abs(after.x - p.x) + std::abs(after.y - p.y);
      // Half of each segment at most, so the cuts at its two ends can't overlap: a cut of 5
      // between segments of 40 and 6 shrinks to 3.
      const int r = std::min({cornerCut_, inLength / 2, outLength / 2});
      // Coming from (0, 0) through (20, 0) to (20, 30), a cut of 3 replaces the corner by (17, 0)
      // and (20, 3). With no cut the corner itself is added once.
      cut[n++] = {p.x - r * Sign(p.x - before.x), p.y - r * Sign(p.y - before.y)};
      if (r > 0) cut[n++] = {p.x + r * Sign(after.x - p.x), p.y + r * Sign(after.y - p.y)};
    }
    if (static_cast<int>(i) == route.gapSegment && i + 1 < route.count) {
      // The line stops at the text and goes on after it.
      const bool horizontal = route.points[i + 1].y == p.y;
      const CanvasPoint last = cut[n - 1];
      cut[n++] = horizontal ? CanvasPoint{route.gapFrom, last.y} : CanvasPoint{last.x, route.gapFrom};
      flush();
      cut[n++] = horizontal ? CanvasPoint{route.gapTo, last.y} : CanvasPoint{last.x, route.gapTo};
    }
  }
  flush();
  if (route.count == 0) return;
  const CanvasPoint end = route.points[route.count - 1];
  switch (route.arrow) {
    case Arrow::right: DrawArrowRight(canvas_, end.x, end.y, false, 0); break;
    case Arrow::left: DrawArrowLeft(canvas_, end.x, end.y, false, 0); break;
    case Arrow::up: DrawArrowUp(canvas_, end.x, end.y, false, 0); break;
    case Arrow::down: DrawArrowDown(canvas_, end.x, end.y, false, 0); break;
    case Arrow::none: break;
  }
}

void PERTPainter::SetLinkStyle(const CTask& predecessor, const CTask& successor, const CLink& link) {
  const int criticality = std::clamp(predecessor.Critical, 0, 2) + 1;
  const bool leftDone = (LeavesFinish(link.Kind) ? predecessor.ActualFinish : predecessor.ActualStart) != 0;
  const bool enteredDone = (EntersFinish(link.Kind) ? successor.ActualFinish : successor.ActualStart) != 0;
  // One done end is enough to give level 0, the complete style. Otherwise the predecessor's
  // criticality of 0 to 2 gives level 1 to 3.
  const int level = std::min(leftDone ? 0 : criticality, enteredDone ? 0 : criticality);
  const int styleIndex = kPertStyleLinkComplete + level;
  const PertStyle& style = settings_.styles[static_cast<std::size_t>(styleIndex)];
  ColourRef colour = style.colour;
  const std::vector<ColourRef>& categories = document_.LinkColours();
  if (link.Category != 0 && link.Category < categories.size()) colour = categories[link.Category];
  CanvasPen pen;
  CreateLineStylePen(pen, style.lineStyle, colour, false);
  canvas_.SetPen(pen);
  canvas_.SetBrush(CanvasBrush::Solid(colour));
  result_.styleUsed[static_cast<std::size_t>(styleIndex)] = true;
}

void PERTPainter::DrawLink(int column, int row, const CTask& task, const CLink& link) {
  if (link.Ignore != 0 || link.EndIgnored != 0) return;
  const CTask* successor = document_.GetRecords().TryGetTask(link.Task);
  if (successor == nullptr) return;
  // Sets pen and brush first, because the routing methods draw with whatever is current.
  SetLinkStyle(task, *successor, link);
  const PertTaskPlace& to = layout_.PlaceOf(link.Task);
  // Only a finish-to-start link without lag runs from side to side; one with a percentage lag goes
  // the other way even when the percentage is 0.
  if (link.Kind == kLinkFinishToStart && link.Lag == 0 && link.LagType != kLagAsPercent)
    DrawFinishStartLink(column, row, to.column, to.row);
  else
    DrawSideLink(column, row, to.column, to.row, link);
}

// A plain FS link: out of the predecessor's right side into the
// successor's left side at mid-height.
void PERTPainter::DrawFinishStartLink(int c, int r, int c1, int r1) {
  const int w = g_.boxWidth;
  const int h = g_.boxHeight;
  const int uh = g_.unitY;
  const int uv = g_.unitX;
  const CanvasPoint from = g_.BoxPosition(c, r);
  const CanvasPoint to = g_.BoxPosition(c1, r1);
  const int top0 = from.y - 1;
  const int top1 = to.y - 1;
  const int startX = ClampX(from.x + w);
  const int endX = ClampX(to.x);
  const int hs = kSubColumns * c + kSubColumns;
  const int he = kSubColumns * c1;
  int vs = kHalfRows * r + 1;
  int ve = kHalfRows * r1 + 1;
  const bool adjacent = c1 == c + 1;
  const bool rowClear = c1 > c && !RowHasTaskBetween(r, c, c1);
  Route route;
  route.arrow = Arrow::right;
  if (r1 == r && (adjacent || rowClear)) {
    const int y = ClampY(top0 + h / 2);
    route.Add({startX, y});
    route.Add({endX, y});
    DrawRoute(route);
    return;
  }
  // Leaving lines sit d below the middle and arriving ones d above, so they don't run together at
  // a box. For h = 64, a unit of 5 gives 5; a unit of 20 fails the test and is quartered, which
  // also gives 5.
  const int d = 4 * uh < h ? uh : uh / 4;
  const int startY = ClampY(top0 + h / 2 + d);
  const int endY = ClampY(top1 + h / 2 - d);
  if (!adjacent) {
    // Going down, the level stretch uses the gap under the predecessor: from row 1 to row 3 vs
    // goes from 3 to 4.
    if (vs < ve)
      ++vs;
    else if (ve < vs)
      ++ve;
    else
      --ve;
  }
  route.Add({startX, startY});
  // Stays at the starting height when the row is clear; then the line runs straight on to the
  // successor's channel and turns only there.
  int laneY = startY;
  if (adjacent || !rowClear) {
    const int lane = buffers_.grids.FindLane(vs, ve, kSubColumns * (c + 1), true, LaneSearch::lowest);
    const int x = ClampX(ChannelLeft(c + 1) + Track(lane) * uv);
    route.Add({x, startY});
    if (adjacent) {
      route.Add({x, endY});
      route.Add({endX, endY});
      DrawRoute(route);
      return;
    }
    const int laneH = buffers_.grids.FindLane(hs, he, vs, false, LaneSearch::middle);
    laneY = ClampY(BandTop(vs / kHalfRows) + Track(laneH) * uh);
    route.Add({x, laneY});
  }
  // Reserves one position beyond ve, away from vs; going down with vs = 4 and ve = 7 the stretch
  // ends at 8. The test for ve > 0 keeps it from becoming negative.
  const int last = ve < vs && ve > 0 ? ve - 1 : ve + 1;
  const int lane = buffers_.grids.FindLane(vs, last, kSubColumns * c1, true, LaneSearch::highest);
  const int x = ClampX(ChannelLeft(c1) + Track(lane) * uv);
  route.Add({x, laneY});
  route.Add({x, endY});
  route.Add({endX, endY});
  DrawRoute(route);
}

// Every other link: out of the top or bottom of the predecessor near the
// side it leaves, through lanes, into the top or bottom of the successor
// near the side it enters.
void PERTPainter::DrawSideLink(int c, int r, int c1, int r1, const CLink& link) {
  const int w = g_.boxWidth;
  const int h = g_.boxHeight;
  const int s = sideOffset_;
  const int uh = g_.unitY;
  const int uv = g_.unitX;
  const CanvasPoint from = g_.BoxPosition(c, r);
  const CanvasPoint to = g_.BoxPosition(c1, r1);
  const int top0 = from.y - 1;
  const int top1 = to.y - 1;
  const bool leavesFinish = LeavesFinish(link.Kind);
  const bool entersFinish = EntersFinish(link.Kind);
  // With w = 120 and s = 6 a finish is left at 108 from the box's left edge and a start at 6; the
  // shifts by s further down keep other directions off the same spot.
  int startX = leavesFinish ? from.x + w - 2 * s : from.x + s;
  const int startPosition = kSubColumns * c + (leavesFinish ? 2 : 1);
  int endX = entersFinish ? to.x + w - 2 * s + (r1 == r ? s : 0) : to.x + s;
  const int endPosition = kSubColumns * c1 + (entersFinish ? 2 : 1);
  if (link.Kind == kLinkFinishToFinish && startX < endX) endX -= 2 * s;
  // The default is the route over the top, kept by links within a row that leave a finish. Between
  // rows the branches pick the gaps that face each other: from row 1 to row 3 the lanes are at 4
  // and 6, from 3 to 1 at 6 and 4.
  int vs = kHalfRows * r;
  int ve = kHalfRows * r1;
  LaneSearch search = LaneSearch::highest;
  bool upward = true;
  int startY = top0;
  int endY = top1;
  if (r < r1) {
    vs += 2;
    search = LaneSearch::middle;
    startY = top0 + h + 1;
    startX += s;
    endX += s;
    upward = false;
  } else if (r1 < r) {
    ve += 2;
    search = LaneSearch::middle;
    endY = top1 + h + 1;
  } else if (!leavesFinish) {
    // Within a row, links that leave a start go under the boxes, away from those that leave a
    // finish.
    vs += 2;
    ve += 2;
    search = LaneSearch::lowest;
    startX += s;
    startY = top0 + h + 1;
    endY = top1 + h + 1;
    upward = false;
  }
  startX = ClampX(startX);
  endX = ClampX(endX);
  startY = ClampY(startY);
  endY = ClampY(endY);

  FormatLag(link);
  const bool showLag = settings_.showLeadsAndLags && !buffers_.lagText.empty();
  const int lagWidth = showLag ? digitWidth_ * Utf16Length(buffers_.lagText) : 0;
  Route route;
  route.Add({startX, startY});

  // Same column and same side with nothing between: one upright line is enough. The lane found
  // inside only sets the height of the lag text.
  if (startPosition == endPosition && (vs == ve || !ColumnHasTaskBetween(c, r, r1))) {
    route.arrow = endY > startY ? Arrow::down : Arrow::up;
    if (showLag) {
      const int lane = buffers_.grids.FindLane(startPosition, startPosition, vs, false, search);
      const int y = ClampY(startY + Track(lane) * uh);
      route.gapSegment = 0;
      route.gapFrom = y;
      route.gapTo = y + textHeight_;
      canvas_.DrawText({startX - lagWidth, y, startX + lagWidth, y + textHeight_}, buffers_.lagText,
                       kTextCentre | kTextSingleLine | kTextNoClip);
    }
    route.Add({endX, endY});
    DrawRoute(route);
    return;
  }

  // If both boxes border the same gap, one level lane leads all the way to the end; otherwise it
  // stops at the channel before the successor's column.
  const int firstEnd = vs == ve ? endPosition : kSubColumns * c1;
  const int lane = buffers_.grids.FindLane(startPosition, firstEnd, vs, false, search);
  const int track = Track(lane);
  // Both forms count the track from the top of the gap: track 4 lies 7 units above the box below
  // the gap, or 4 units below the box above it.
  const int laneY = ClampY(upward ? startY - (kLanesPerGap - track) * uh : startY + track * uh);
  route.Add({startX, laneY});
  int turnX = endX;
  if (vs != ve) {
    const int laneV = buffers_.grids.FindLane(vs, ve, kSubColumns * c1, true, search);
    turnX = ClampX(ChannelLeft(c1) + Track(laneV) * uv);
  }
  if (showLag) {
    // After the corner, a little way along the lane; going left the text
    // ends there.
    int offset = digitWidth_ * (track % 2 != 0 ? 3 : 1);
    const bool left = turnX < startX;
    // Odd tracks start their text two digits further along, so texts in neighbouring lanes are
    // staggered. Going right, too short a stretch falls back to one digit: with digits of 7, a lag
    // width of 21 and a cut of 5, an odd track does so below a length of 47.
    if (!left && offset + lagWidth > std::abs(turnX - startX) - cornerCut_) offset = digitWidth_;
    const int textX = left ? startX - cornerCut_ - offset : startX + cornerCut_ + offset;
    const int textTop = laneY - textHeight_ / 2;
    if (left) {
      canvas_.DrawText({textX - lagWidth, textTop, textX, textTop + textHeight_}, buffers_.lagText,
                       kTextRight | kTextSingleLine | kTextNoClip);
      route.gapFrom = textX;
      route.gapTo = textX - lagWidth;
    } else {
      canvas_.DrawText({textX, textTop, textX + lagWidth, textTop + textHeight_}, buffers_.lagText,
                       kTextLeft | kTextSingleLine | kTextNoClip);
      route.gapFrom = textX;
      route.gapTo = textX + lagWidth;
    }
    route.gapSegment = 1;
  }
  route.Add({turnX, laneY});
  if (vs != ve) {
    const int lane2 = buffers_.grids.FindLane(kSubColumns * c1, endPosition, ve, false, search);
    const int y2 = ClampY(BandTop(ve / kHalfRows) + Track(lane2) * uh);
    route.Add({turnX, y2});
    route.Add({endX, y2});
  }
  const int lastY = route.points[route.count - 1].y;
  route.arrow = endY < lastY ? Arrow::up : Arrow::down;
  route.Add({endX, endY});
  DrawRoute(route);
}

void PERTPainter::DrawHiddenLinkStub(int column, int row, std::string_view label, bool outgoing, bool startSide) {
  const int w = g_.boxWidth;
  const int h = g_.boxHeight;
  const int s = sideOffset_;
  const CanvasPoint box = g_.BoxPosition(column, row);
  const int bx = std::clamp(box.x, -2 * w, setup_.areaWidth + 2 * w);
  const int by = std::clamp(box.y, -2 * h, setup_.areaHeight + 2 * h);
  canvas_.SetPen({PenStyle::solid, 1, kBlack});
  canvas_.SetBrush(CanvasBrush::Solid(kBlack));
  const int x = startSide ? bx + s : bx + w - 2 * s;
  const int base = kSubColumns * column;
  // An outgoing stub reserves the way towards the next column, an incoming one the way from the
  // column before: in column 2 the ranges are 7 to 9 or 8 to 10, and 5 to 7 or 5 to 8.
  const int from = outgoing ? base + (startSide ? 1 : 2) : base - 1;
  const int to = outgoing ? base + (startSide ? 3 : 4) : base + (startSide ? 1 : 2);
  const int band = outgoing ? row : row + 1;
  const LaneSearch search = outgoing ? LaneSearch::highest : LaneSearch::lowest;
  const int y = outgoing ? by - 1 : by + h;
  // A lane found is also reserved, so this call takes one and the next, whose lane is used,
  // another; the label stands taller than a single line.
  buffers_.grids.FindLane(from, to, kHalfRows * band, false, search);
  const int lane = buffers_.grids.FindLane(from, to, kHalfRows * band, false, search);
  const int laneY = outgoing ? y + (lane - 10) * g_.unitY : y + (lane + 1) * g_.unitY;
  const int labelWidth = canvas_.Measurer().TextWidth(linkFont_, label);
  const int labelTop = laneY - static_cast<int>(kLabelRise * textHeight_);
  Route route;
  route.Add({x, y});
  route.Add({x, laneY});
  if (outgoing) {
    const int endX = bx + w + g_.gapX + w / 4;
    route.Add({endX, laneY});
    route.arrow = Arrow::right;
    DrawRoute(route);
    canvas_.DrawText({endX, labelTop, endX + labelWidth, labelTop + textHeight_}, label,
                     kTextLeft | kTextSingleLine | kTextNoClip);
  } else {
    const int endX = bx - g_.gapX - w / 4;
    route.Add({endX, laneY});
    DrawRoute(route);
    // The route is built from the box outwards, so its last point is at the label; the arrow at
    // the box has to be drawn separately.
    DrawArrowUp(canvas_, x, y, false, 0);
    canvas_.DrawText({endX - labelWidth, labelTop, endX, labelTop + textHeight_}, label,
                     kTextRight | kTextSingleLine | kTextNoClip);
  }
}

void PERTPainter::DrawRubberLink(CanvasPoint from, CanvasPoint to, int kind) {
  const int w = g_.boxWidth;
  const int middle = g_.boxHeight / 2;
  canvas_.SetPen({PenStyle::solid, 1, kRubberColour});
  canvas_.SetBrush(CanvasBrush::Solid(kRubberColour));
  const bool entersFinish = EntersFinish(kind);
  const int startX = ClampX(from.x + (LeavesFinish(kind) ? w : 0));
  const int endX = ClampX(to.x + (entersFinish ? w : 0));
  // The last piece is level and lies outside the entered side, left of a start or right of a
  // finish, so the arrow fits the line. With unitX = 6 it is 12 long.
  const int stub = 2 * g_.unitX * (entersFinish ? 1 : -1);
  const int startY = ClampY(from.y + middle);
  const int endY = ClampY(to.y + middle);
  const std::array<CanvasPoint, 3> points{{{startX, startY}, {endX + stub, endY}, {endX, endY}}};
  canvas_.Polyline(points);
  if (entersFinish)
    DrawArrowLeft(canvas_, endX, endY, false, 0);
  else
    DrawArrowRight(canvas_, endX, endY, false, 0);
}

}  // namespace quel
