// The scroll bars' actions: a click moves the bar's value and the view takes
// it (Change); a dragged thumb reports, follows or glides by mode (Scroll).
#include <algorithm>
#include <cstdlib>

#include "companions/quelgrid/layout/grid_axis.h"
#include "companions/quelgrid/layout/grid_layout.h"

namespace quel {

namespace {

// The value a click gives, as a bar computes it; the same value when the bar is at its end.
std::int32_t ClickedValue(const GridScrollBar& bar, GridBarAction action) {
  std::int32_t value = bar.Value;
  switch (action) {
    case GridBarAction::LineBack: value -= bar.SmallChange; break;
    case GridBarAction::LineForward: value += bar.SmallChange; break;
    case GridBarAction::PageBack: value -= bar.LargeChange; break;
    case GridBarAction::PageForward: value += bar.LargeChange; break;
  }
  return std::clamp(value, bar.Min, std::max(bar.Min, bar.Max));
}

// A click on a shown bar that moves it; false when hidden or at its end.
bool Click(GridScrollBar& bar, GridBarAction action) {
  if (!bar.Visible) return false;
  const std::int32_t value = ClickedValue(bar, action);
  if (value == bar.Value) return false;
  bar.Value = value;
  return true;
}

// The thumb of a shown bar dragged to `value`, kept in the range.
bool Drag(GridScrollBar& bar, std::int32_t value) {
  if (!bar.Visible) return false;
  bar.Value = std::clamp(value, bar.Min, std::max(bar.Min, bar.Max));
  return true;
}

}  // namespace

void GridLayout::HBarAction(GridShape& shape, GridBarAction action) {
  if (Click(hBar_, action)) HChange(shape);
}

void GridLayout::HThumbTrack(GridShape& shape, std::int32_t value) {
  if (!Drag(hBar_, value)) return;
  thumbDragged_ = true;
  if (shape.scrollHBar == kGridNormalScroll) {
    events_.ScrollTrackCol(hBar_.Value - shape.fixedCols);
  } else if (shape.scrollHBar == kGridScrollTrack) {
    events_.EndEdit();
    firstCol_ = hBar_.Value;
    DrawGrid(shape);
    events_.Scroll();
  } else if (Smooth(shape)) {
    events_.EndEdit();
    MoveToScrollPos(shape, hBar_.Value);
    DrawGrid(shape);
  }
}

void GridLayout::HThumbRelease(GridShape& shape) {
  if (hBar_.Visible && thumbDragged_) HChange(shape);
}

void GridLayout::HChange(GridShape& shape) {
  if (Smooth(shape)) {
    const std::int32_t pos = HScrollTargetPos(shape);
    hScrollPos_ = pos;
    MoveToScrollPos(shape, pos);
    hBar_.Value = pos;
  } else {
    firstCol_ = HScrollTargetCol(shape);
    hBar_.Value = firstCol_;
  }
  thumbDragged_ = false;
  events_.EndEdit();
  DrawGrid(shape);
  // Track mode reported each step of a drag already; its arrow clicks stay silent.
  if (shape.scrollHBar != kGridScrollTrack) events_.Scroll();
}

void GridLayout::VBarAction(GridShape& shape, GridBarAction action) {
  if (Click(vBar_, action)) VChange(shape);
}

void GridLayout::VThumbTrack(GridShape& shape, std::int32_t value) {
  if (!Drag(vBar_, value)) return;
  thumbDragged_ = true;
  if (shape.scrollVBar == kGridNormalScroll) {
    events_.ScrollTrackRow(vBar_.Value - shape.fixedRows);
  } else if (shape.scrollVBar != kGridNoScrollBar) {
    // The vertical bar has no smooth mode: it tracks.
    events_.EndEdit();
    firstRow_ = vBar_.Value;
    DrawGrid(shape);
    events_.Scroll();
  }
}

void GridLayout::VThumbRelease(GridShape& shape) {
  if (vBar_.Visible && thumbDragged_) VChange(shape);
}

void GridLayout::VChange(GridShape& shape) {
  firstRow_ = VScrollTargetRow(shape);
  vBar_.Value = firstRow_;
  thumbDragged_ = false;
  events_.EndEdit();
  DrawGrid(shape);
  if (shape.scrollVBar == kGridNormalScroll || shape.scrollVBar == kGridNoScrollBar) events_.Scroll();
}

namespace {

// A change of the value by the page marker that no drag made becomes a real
// page; then zero-size entries are skipped in the direction of the move.
template <class Size, class FirstForLast>
std::int32_t TargetIndex(Size size, const GridScrollBar& bar, std::int32_t first, std::int32_t last, bool dragged,
                         FirstForLast firstForLast) {
  std::int32_t v = bar.Value;
  if (std::abs(v - first) == 2 && !dragged) v = v < first ? firstForLast(first - 1) : std::min(last + 1, bar.Max);
  if (size(v) > 0) return v;
  if (v > first) {
    for (std::int32_t i = v + 1; i <= bar.Max; ++i) {
      if (size(i) > 0) return i;
    }
  } else {
    for (std::int32_t i = v - 1; i >= bar.Min; --i) {
      if (size(i) > 0) return i;
    }
  }
  return v;
}

}  // namespace

std::int32_t GridLayout::HScrollTargetCol(const GridShape& shape) const {
  const auto width = [&shape](std::int32_t i) -> std::int32_t {
    return i >= 0 && i <= shape.LastColIndex() ? shape.cols[static_cast<std::size_t>(i)].Width : 0;
  };
  return TargetIndex(width, hBar_, firstCol_, lastCol_, thumbDragged_,
                     [&](std::int32_t c) { return FirstColForLast(shape, c); });
}

std::int32_t GridLayout::VScrollTargetRow(const GridShape& shape) const {
  const auto height = [&shape](std::int32_t i) -> std::int32_t {
    return i >= 0 && i <= shape.LastRowIndex() ? shape.rows[static_cast<std::size_t>(i)].Height : 0;
  };
  return TargetIndex(height, vBar_, firstRow_, lastRow_, thumbDragged_,
                     [&](std::int32_t r) { return FirstRowForLast(shape, r); });
}

std::int32_t GridLayout::ScrollPosOfCol(const GridShape& shape, std::int32_t col) const {
  if (col > shape.LastColIndex()) return 0;
  std::int32_t pos = 0;
  for (std::int32_t c = shape.FrozenCols(); c < col; ++c) pos += shape.cols[static_cast<std::size_t>(c)].Width;
  return pos;
}

std::int32_t GridLayout::HScrollMaxPos(const GridShape& shape) const {
  std::int32_t all = 0;
  for (std::int32_t c = shape.FrozenCols(); c <= shape.LastColIndex(); ++c) {
    all += shape.cols[static_cast<std::size_t>(c)].Width;
  }
  return std::max(all + fixedWidth_ - gridWidth_, 0);
}

void GridLayout::MoveToScrollPos(const GridShape& shape, std::int32_t pos) {
  std::int32_t right = 0;
  for (std::int32_t c = shape.FrozenCols(); c <= shape.LastColIndex(); ++c) {
    const std::int32_t left = right;
    right += shape.cols[static_cast<std::size_t>(c)].Width;
    if (right > pos) {
      firstCol_ = c;
      scrollOffsetX_ = left - pos;
      return;
    }
  }
  firstCol_ = shape.FrozenCols();
}

std::int32_t GridLayout::HScrollTargetPos(const GridShape& shape) {
  std::int32_t v = hBar_.Value;
  const std::int32_t d = v - hScrollPos_;
  if (std::abs(d) == hBar_.LargeChange && !thumbDragged_) {
    if (d < 0) {
      v = ScrollPosOfCol(shape, FirstColForLast(shape, firstCol_ - 1));
    } else if (lastCol_ == shape.LastColIndex()) {
      v = hScrollPos_ + gridWidth_ - fixedWidth_;
    } else {
      v = ScrollPosOfCol(shape, lastCol_ + 1);
    }
    scrollOffsetX_ = 0;
  }
  return std::clamp(v, 0, std::max(hBar_.Max, 0));
}

}  // namespace quel
