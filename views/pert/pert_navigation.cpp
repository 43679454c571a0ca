/*
 * Finds the box a move leads to and the scroll positions that show a cell. FindPertMoveTarget runs
 * Search, which fixes the starting point and offers first the free boxes, then the grid cells on
 * the wanted side, to a MoveSearch. That object keeps the best candidate so far, so the order of
 * the offers decides ties. The scroll functions work on cell numbers alone.
 */
#include "views/pert/pert_navigation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quel {
namespace {

struct Candidate {
  int task = -1;
  CanvasPoint at;
};

class MoveSearch {
 public:
  MoveSearch(const PertLayout& layout, const PertGeometry& geometry, CanvasPoint from, PertMove move)
      : layout_(layout), geometry_(geometry), from_(from), move_(move) {}

  void Offer(int task, CanvasPoint at) {
    if (!Accepts(at)) return;
    const std::int64_t score = Score(at);
    if (best_.task >= 0 && score >= bestScore_) return;  // the first found wins a tie
    best_ = {task, at};
    bestScore_ = score;
  }
  // Empty and covered cells hold negative values and are passed over. The position is the cell's
  // own, without the offsets of a free box.
  void OfferCell(int column, int row) {
    const int task = layout_.TaskAt(column, row);
    if (task >= 0) Offer(task, {column * geometry_.CellWidth(), row * geometry_.CellHeight()});
  }
  int Best() const { return best_.task; }

 private:
  bool Accepts(CanvasPoint at) const {
    const int w = geometry_.boxWidth;
    const int h = geometry_.boxHeight;
    // The band reaches one box size to either side, ends included: from x 300 with boxes 100 wide,
    // positions 200 to 400 qualify.
    const bool inColumnBand = at.x >= from_.x - w && at.x <= from_.x + w;
    const bool inRowBand = at.y >= from_.y - h && at.y <= from_.y + h;
    switch (move_) {
      // The comparisons are strict, so a box level with the start is no target.
      case PertMove::Up: return inColumnBand && at.y < from_.y;
      case PertMove::Down: return inColumnBand && at.y > from_.y;
      case PertMove::Left: return inRowBand && at.x < from_.x;
      case PertMove::Right: return inRowBand && at.x > from_.x;
      case PertMove::FromCell:
      case PertMove::NearestAbove: return at.y < from_.y;
      case PertMove::NearestBelow: return at.y > from_.y;
      case PertMove::NearestLeft: return at.x < from_.x;
      case PertMove::NearestRight: return at.x > from_.x;
    }
    return false;
  }
  // Smaller is better.
  std::int64_t Score(CanvasPoint at) const {
    switch (move_) {
      // Only the distance along the arrow counts. The negated y favours the closest box above: y
      // 80 scores -80 and beats y 40 with -40.
      case PertMove::Up: return -at.y;
      case PertMove::Down: return at.y;
      case PertMove::Left: return -at.x;
      case PertMove::Right: return at.x;
      default: {
        const double dx = at.x - from_.x;
        const double dy = at.y - from_.y;
        // The fraction is cut off, so distances 50.2 and 50.9 tie at 50 and the earlier offer
        // wins.
        return static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
      }
    }
  }

  const PertLayout& layout_;
  const PertGeometry& geometry_;
  CanvasPoint from_;
  PertMove move_;
  Candidate best_;
  std::int64_t bestScore_ = 0;
};

bool IsPlaced(const PertLayout& layout, int task) {
  return task >= 0 && (layout.PlaceOf(task).rowSpan >= 1 || layout.IsFreePlaced(task));
}

int Search(const PertLayout& layout, const PertGeometry& g, int task, int c, int r, PertMove move) {
  const CanvasPoint from = IsPlaced(layout, task) ? PertChartPosition(layout, g, task)
                                                  : CanvasPoint{c * g.CellWidth(), r * g.CellHeight()};
  // A placed task overrides the caller's cell as the origin of the scan.
  if (IsPlaced(layout, task)) {
    c = layout.PlaceOf(task).column;
    r = layout.PlaceOf(task).row;
  }
  MoveSearch search(layout, g, from, move);
  for (const PertFreeBox& box : layout.FreeBoxes()) search.Offer(box.task, PertChartPosition(layout, g, box.task));
  const int columns = layout.ColumnCount();
  const int rows = layout.RowCount();
  const int lastRow = std::min(r, rows - 1);
  switch (move) {
    case PertMove::Up:
      // The next column is scanned too, since the offset of a free box can move the start to the
      // right and bring that column into the band.
      for (int row = lastRow; row >= 0; --row)
        for (int column = c; column <= c + 1 && column < columns; ++column) search.OfferCell(column, row);
      break;
    case PertMove::Down:
      for (int row = std::max(r, 0); row < rows; ++row)
        for (int column = c; column <= c + 1 && column < columns; ++column) search.OfferCell(column, row);
      break;
    case PertMove::Left:
      for (int column = std::min(c, columns - 1); column >= 0; --column)
        for (int row = r; row <= r + 1 && row < rows; ++row) search.OfferCell(column, row);
      break;
    case PertMove::Right:
      for (int column = std::max(c, 0); column < columns; ++column)
        for (int row = r; row <= r + 1 && row < rows; ++row) search.OfferCell(column, row);
      break;
    case PertMove::FromCell:
    case PertMove::NearestAbove:
      for (int row = lastRow; row >= 0; --row)
        for (int column = 0; column < columns; ++column) search.OfferCell(column, row);
      break;
    case PertMove::NearestBelow:
      for (int row = std::max(r, 0); row < rows; ++row)
        for (int column = 0; column < columns; ++column) search.OfferCell(column, row);
      break;
    case PertMove::NearestLeft:
      for (int column = 0; column <= c && column < columns; ++column)
        for (int row = 0; row < rows; ++row) search.OfferCell(column, row);
      break;
    case PertMove::NearestRight:
      for (int column = std::max(c, 0); column < columns; ++column)
        for (int row = 0; row < rows; ++row) search.OfferCell(column, row);
      break;
  }
  return search.Best();
}

}  // namespace

CanvasPoint PertChartPosition(const PertLayout& layout, const PertGeometry& geometry, int task) {
  const PertTaskPlace& place = layout.PlaceOf(task);
  CanvasPoint at{place.column * geometry.CellWidth(), place.row * geometry.CellHeight()};
  if (const PertFreeBox* box = layout.FindFreeBox(task)) {
    at.x += box->offsetX;
    at.y += box->offsetY;
  }
  return at;
}

int FindPertMoveTarget(const PertLayout& layout, const PertGeometry& geometry, int task, int column, int row,
                       PertMove move) {
  const int found = Search(layout, geometry, task, column, row, move);
  const int kind = static_cast<int>(move);
  // The nearest moves follow the arrows by 4, so Left (3) retries as NearestLeft (7). The search
  // can return the task itself when it has a free box and its cell still holds it, because the two
  // positions differ.
  if ((found < 0 || found == task) && kind >= 1 && kind <= 4)
    return Search(layout, geometry, task, column, row, static_cast<PertMove>(kind + 4));
  return found;
}

PertScrollPositions ScrollPertCellIntoView(PertScrollPositions p, const PertGeometry& g, int areaWidth, int areaHeight,
                                           int column, int row) {
  // Half of the position is the first cell shown. With 5 whole cells in the area and position 0,
  // cell 7 takes three steps to position 6, which shows cells 3 to 7. When the area is smaller
  // than a cell, the first loop can overshoot by one cell and the second steps back.
  const auto follow = [](int& position, int cell, int area, int pitch) {
    if (pitch <= 0) return;
    const int whole = area / pitch;
    // A cell wider than the area would never count as shown.
    for (int guard = 0; position / 2 + whole - 1 < cell && guard <= 2 * cell + 2; ++guard) position += 2;
    while (cell < position / 2 && position > 1) position -= 2;
  };
  follow(p.horizontal, column, areaWidth, g.CellWidth());
  follow(p.vertical, row, areaHeight, g.CellHeight());
  return p;
}

// Column 3 gives 5, half a cell ahead of it; column 0 would give -1 and is raised to 0.
PertScrollPositions PertPositionsShowingCell(int column, int row) {
  return {std::max(2 * column - 1, 0), std::max(2 * row - 1, 0)};
}

}  // namespace quel
