/*
 * Computes the outline around two overlapping polygons and shrinks a polygon by a fixed distance.
 * UnionOutline turns both polygons the same way, cuts each one's edges where they meet the other,
 * keeps the pieces outside it and joins them end to start. InsetPolygon moves each corner along
 * the bisector of its edges. Both work in doubles and round to whole points only for the result,
 * so rounding errors do not build up between steps.
 */
#include "platform/drawing/polygon_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quel {
namespace {

struct PointF {
  double x = 0;
  double y = 0;
};

constexpr double kSamePoint = 1e-6;

std::vector<PointF> ToFloat(std::span<const CanvasPoint> points) {
  std::vector<PointF> out;
  out.reserve(points.size());
  for (const CanvasPoint& p : points) out.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  return out;
}

// The sign gives the turning sense: (0,0), (10,0), (10,10), (0,10), clockwise on a y-down screen,
// gives +100, and the reverse order -100.
double SignedArea(const std::vector<PointF>& polygon) {
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PointF& a = polygon[i];
    const PointF& b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

bool Inside(const std::vector<PointF>& polygon, PointF p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PointF& a = polygon[i];
    const PointF& b = polygon[j];
    // Counts the edges crossed by a ray to the right; an odd count is inside. Testing one end with
    // > and the other with its opposite counts a shared corner once and skips level edges, so the
    // division never meets a zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Parameter along a-b where it crosses c-d, when it crosses inside both.
bool Crossing(PointF a, PointF b, PointF c, PointF d, double& t) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double denominator = rx * sy - ry * sx;
  // Parallel edges, including ones on the same line, count as not crossing.
  if (std::abs(denominator) < kSamePoint) return false;
  t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator;
  const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denominator;
  // Ends of a-b are left out because the caller already has cuts at 0 and 1, while the ends of c-d
  // count, so passing through a corner still cuts. For (0,0)-(10,0) against (4,-5)-(4,5), t is 0.4
  // and u is 0.5.
  return t > kSamePoint && t < 1 - kSamePoint && u > -kSamePoint && u < 1 + kSamePoint;
}

struct Segment {
  PointF from;
  PointF to;
};

// The pieces of `polygon`'s edges that lie outside `other`.
void AppendOutsidePieces(const std::vector<PointF>& polygon, const std::vector<PointF>& other,
                         std::vector<Segment>& pieces) {
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PointF a = polygon[i];
    const PointF b = polygon[(i + 1) % polygon.size()];
    std::vector<double> cuts{0.0, 1.0};
    for (std::size_t j = 0; j < other.size(); ++j) {
      double t = 0;
      if (Crossing(a, b, other[j], other[(j + 1) % other.size()], t)) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      // A corner of the other polygon can be reported by both its edges, which leaves two nearly
      // equal cuts and an empty piece between them.
      if (cuts[k + 1] - cuts[k] < kSamePoint) continue;
      const PointF from{a.x + (b.x - a.x) * cuts[k], a.y + (b.y - a.y) * cuts[k]};
      const PointF to{a.x + (b.x - a.x) * cuts[k + 1], a.y + (b.y - a.y) * cuts[k + 1]};
      // No crossing was found between neighbouring cuts, so the midpoint decides for the whole
      // piece.
      if (!Inside(other, {(from.x + to.x) / 2, (from.y + to.y) / 2})) pieces.push_back({from, to});
    }
  }
}

// Looser than kSamePoint, because the two ends compared may be computed along different edges.
bool Same(PointF a, PointF b) { return std::abs(a.x - b.x) < 1e-4 && std::abs(a.y - b.y) < 1e-4; }

CanvasPoint Rounded(PointF p) {
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

std::vector<CanvasPoint> Concatenated(std::span<const CanvasPoint> first, std::span<const CanvasPoint> second) {
  std::vector<CanvasPoint> out(first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

}  // namespace

std::vector<CanvasPoint> UnionOutline(std::span<const CanvasPoint> first, std::span<const CanvasPoint> second) {
  // Too few points to enclose an area: the caller gets the points of both, one list after the
  // other.
  if (first.size() < 3 || second.size() < 3) return Concatenated(first, second);
  std::vector<PointF> a = ToFloat(first);
  std::vector<PointF> b = ToFloat(second);
  // One turning sense for both, so that the kept pieces chain head to tail.
  if (SignedArea(a) < 0) std::reverse(a.begin(), a.end());
  if (SignedArea(b) < 0) std::reverse(b.begin(), b.end());
  std::vector<Segment> pieces;
  AppendOutsidePieces(a, b, pieces);
  AppendOutsidePieces(b, a, pieces);
  if (pieces.empty()) return Concatenated(first, second);

  std::vector<bool> used(pieces.size(), false);
  std::vector<CanvasPoint> outline;
  std::size_t current = 0;
  used[0] = true;
  // Squares (0,0)-(10,10) and (5,5)-(15,15) leave eight pieces, walked as (0,0), (10,0), (10,5),
  // (15,5), (15,15), (5,15), (5,10), (0,10). Each round uses up a piece, which bounds the loop.
  for (std::size_t count = 0; count < pieces.size(); ++count) {
    const CanvasPoint point = Rounded(pieces[current].from);
    if (outline.empty() || !(outline.back() == point)) outline.push_back(point);
    // The size stands for "none found". The walk stops there, as when it is back at the start,
    // since piece 0 is already used.
    std::size_t next = pieces.size();
    for (std::size_t k = 0; k < pieces.size() && next == pieces.size(); ++k)
      if (!used[k] && Same(pieces[k].from, pieces[current].to)) next = k;
    if (next == pieces.size()) break;
    used[next] = true;
    current = next;
  }
  // The outline is closed implicitly, so a last point that rounds onto the first is dropped.
  if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
  return outline;
}

std::vector<CanvasPoint> InsetPolygon(std::span<const CanvasPoint> polygon, int distance) {
  std::vector<CanvasPoint> out(polygon.begin(), polygon.end());
  if (distance <= 0 || polygon.size() < 3) return out;
  // Corners are computed from this copy, so moving one does not disturb the normals of the next.
  const std::vector<PointF> p = ToFloat(polygon);
  // The inward normal of an edge lies to the left for a clockwise polygon on
  // a y-down screen, to the right otherwise.
  const double sense = SignedArea(p) > 0 ? 1.0 : -1.0;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PointF prev = p[(i + n - 1) % n];
    const PointF here = p[i];
    const PointF next = p[(i + 1) % n];
    const auto normal = [sense](PointF a, PointF b) {
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double length = std::hypot(dx, dy);
      // Repeated points give a zero normal instead of a division by zero.
      if (length < kSamePoint) return PointF{};
      return PointF{-dy / length * sense, dx / length * sense};
    };
    const PointF n1 = normal(prev, here);
    const PointF n2 = normal(here, next);
    PointF bisector{n1.x + n2.x, n1.y + n2.y};
    // For unit normals this is 1 plus the cosine of the turn. It is 0 where the outline folds
    // straight back or the edge before has no length, and such a corner stays where it is.
    const double dot = bisector.x * n1.x + bisector.y * n1.y;
    if (std::abs(dot) < kSamePoint) continue;
    // Moving along the bisector by d / cos(half angle) keeps both edges d away.
    const double scale = distance / dot;
    // In a 10 x 10 square at (0,0) with distance 2, the first corner has normals (1,0) and (0,1),
    // so dot is 1, scale is 2 and it moves to (2,2).
    out[i] = Rounded({here.x + bisector.x * scale, here.y + bisector.y * scale});
  }
  return out;
}

}  // namespace quel
