#pragma once
// The grid's geometry: which part of the client area shows which rows and
// columns, when the two scroll bars show and what their line, page and thumb
// actions do, and the mapping between pixels and cells. Indexes are internal
// (fixed rows and columns first). Sizes and their sums are 32-bit so that a
// long grid cannot wrap; the positions handed to the host stay 16-bit.
#include <cstdint>
#include <functional>
#include <span>

#include "companions/quelgrid/model/grid_records.h"

namespace quel {

inline constexpr std::int32_t kGridNoCell = -32767;

// The bar modes of ScrollHBar and ScrollVBar.
enum GridScrollMode : std::int32_t {
  kGridNoScrollBar = 0,   // laid out with zero thickness: the position stays valid
  kGridNormalScroll = 1,  // moves when a value is taken; dragging only reports
  kGridScrollTrack = 2,   // follows the thumb while it is dragged
  kGridScrollSmooth = 3,  // horizontal only: the value is a pixel position
};

// What the layout reads of the grid. The percentage fit writes column widths
// and the end of a split writes splitCols back.
struct GridShape {
  std::span<GridColumn> cols;      // fixed ones first, the filler left out
  std::span<const GridRow> rows;   // likewise
  std::int32_t fixedCols = 0;
  std::int32_t fixedRows = 0;
  std::int32_t splitCols = 0;
  bool captionEnabled = false;
  bool showSplit = false;
  std::int32_t scrollHBar = kGridNormalScroll;
  std::int32_t scrollVBar = kGridNormalScroll;
  std::int32_t scrollBarSize = 17;
  // The master cell and extent of the span through a cell; none given means no spans.
  std::function<GridSpanBox(std::int32_t row, std::int32_t col)> spanAt;

  std::int32_t FrozenCols() const { return fixedCols + splitCols; }
  std::int32_t LastColIndex() const { return static_cast<std::int32_t>(cols.size()) - 1; }
  std::int32_t LastRowIndex() const { return static_cast<std::int32_t>(rows.size()) - 1; }
};

// One scroll bar as the view shows it.
struct GridScrollBar {
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  std::int32_t Value = 0;
  std::int32_t SmallChange = 1;
  std::int32_t LargeChange = 1;
  bool Visible = false;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The corner box between the bars: its place, or parked out of sight.
struct GridBox {
  std::int32_t Left = -1;
  std::int32_t Top = 0;
  std::int32_t Width = 1;
  std::int32_t Height = 0;
};

struct GridCellHit {
  std::int32_t row = kGridNoCell;
  std::int32_t col = kGridNoCell;
  bool hit = false;
};

// A cell and the resize borders under a point: the row whose bottom edge and
// the column whose right edge the pointer may grab, or none.
struct GridBorderHit {
  std::int32_t row = kGridNoCell;
  std::int32_t col = kGridNoCell;
  std::int32_t borderRow = kGridNoCell;
  std::int32_t borderCol = kGridNoCell;
  bool hit = false;
};

struct GridPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// What the layout tells the grid. Paint is the whole-grid paint.
class GridLayoutEvents {
 public:
  virtual ~GridLayoutEvents() = default;
  virtual void Paint() {}
  virtual void EndEdit() {}
  virtual void Scroll() {}
  virtual void ScrollTrackCol(std::int32_t col) { (void)col; }
  virtual void ScrollTrackRow(std::int32_t row) { (void)row; }
};

// A click on a bar's arrow or trough, as the view reports it.
enum class GridBarAction { LineBack, LineForward, PageBack, PageForward };

// Gives the percentage columns their share of the grid area's width that the
// other shown columns leave; a hidden column's percentage still counts.
void SharePercentColumns(std::span<GridColumn> cols, std::int32_t gridWidth);

class GridLayout {
 public:
  explicit GridLayout(GridLayoutEvents& events) : events_(events) {}

  // Puts the scroll position at the start, as building the grid does.
  void Reset(const GridShape& shape);
  // The whole layout pass for a client area, then one paint.
  void RecalcLayout(GridShape& shape, std::int32_t clientWidth, std::int32_t clientHeight, bool fitColumns);
  // After a change of the scroll position alone.
  void RedrawView(GridShape& shape);

  // The bars' actions, from the view.
  void HBarAction(GridShape& shape, GridBarAction action);
  void HThumbTrack(GridShape& shape, std::int32_t value);
  void HThumbRelease(GridShape& shape);
  void VBarAction(GridShape& shape, GridBarAction action);
  void VThumbTrack(GridShape& shape, std::int32_t value);
  void VThumbRelease(GridShape& shape);

  bool EnsureCellVisible(GridShape& shape, std::int32_t row, std::int32_t col);
  GridCellHit CellFromPoint(const GridShape& shape, std::int32_t x, std::int32_t y) const;
  GridBorderHit HitTestBorders(const GridShape& shape, std::int32_t x, std::int32_t y) const;
  GridPoint CalcCellOffset(const GridShape& shape, std::int32_t row, std::int32_t col) const;
  std::int32_t FirstColForLast(const GridShape& shape, std::int32_t col) const;
  std::int32_t FirstRowForLast(const GridShape& shape, std::int32_t row) const;

  // Scroll position (internal indexes) and what the last paint showed whole.
  std::int32_t FirstCol() const { return firstCol_; }
  std::int32_t FirstRow() const { return firstRow_; }
  std::int32_t ScrollOffsetX() const { return scrollOffsetX_; }
  std::int32_t LastCol() const { return lastCol_; }
  std::int32_t LastRow() const { return lastRow_; }
  std::int32_t PaintLastCol() const { return paintLastCol_; }
  std::int32_t PaintLastRow() const { return paintLastRow_; }
  void SetFirstCol(std::int32_t col) { firstCol_ = col, scrollOffsetX_ = 0; }
  void SetFirstRow(std::int32_t row) { firstRow_ = row; }
  void ResetScrollOffset() { scrollOffsetX_ = 0; }
  std::int32_t ClientWidth() const { return clientWidth_; }
  std::int32_t ClientHeight() const { return clientHeight_; }

  // Extents of the last pass.
  std::int32_t GridWidth() const { return gridWidth_; }
  std::int32_t GridHeight() const { return gridHeight_; }
  std::int32_t FixedWidth() const { return fixedWidth_; }
  std::int32_t FixedColsWidth() const { return fixedColsWidth_; }
  std::int32_t FixedHeight() const { return fixedHeight_; }
  std::int32_t CaptionHeight() const { return captionHeight_; }
  std::int32_t HBarHeight() const { return hBarHeight_; }
  std::int32_t VBarWidth() const { return vBarWidth_; }
  const GridScrollBar& HBar() const { return hBar_; }
  const GridScrollBar& VBar() const { return vBar_; }
  const GridBox& Corner() const { return corner_; }
  bool SplitBoxShown() const { return splitBoxShown_; }
  static constexpr std::int32_t kSplitBoxWidth = 6;
  // Off only while an interactive resize is being finished.
  void SetHideBarsFirst(bool hide) { hideBarsFirst_ = hide; }

  // The bars a client area needs; percentage columns are fitted in between when asked.
  void DecideScrollBars(GridShape& shape, bool fitColumns);
  // Only the bar decision and the percentage fit, for a grid not yet laid out.
  void FitPercentColumns(GridShape& shape, std::int32_t clientWidth, std::int32_t clientHeight);

 private:
  void CalcFixedExtents(const GridShape& shape);
  void CalcGridArea();
  void SetupScrollBars(GridShape& shape);
  void SetupHScrollBar(const GridShape& shape);
  void SetupVScrollBar(const GridShape& shape);
  void DrawGrid(const GridShape& shape);
  void HChange(GridShape& shape);
  void VChange(GridShape& shape);
  std::int32_t HScrollTargetCol(const GridShape& shape) const;
  std::int32_t VScrollTargetRow(const GridShape& shape) const;
  std::int32_t HScrollTargetPos(const GridShape& shape);
  std::int32_t ScrollPosOfCol(const GridShape& shape, std::int32_t col) const;
  std::int32_t HScrollMaxPos(const GridShape& shape) const;
  void MoveToScrollPos(const GridShape& shape, std::int32_t pos);
  bool Smooth(const GridShape& shape) const { return shape.scrollHBar == kGridScrollSmooth; }

  GridLayoutEvents& events_;
  std::int32_t clientWidth_ = 0;
  std::int32_t clientHeight_ = 0;
  std::int32_t firstCol_ = 0;
  std::int32_t firstRow_ = 0;
  std::int32_t scrollOffsetX_ = 0;
  std::int32_t hScrollPos_ = 0;
  std::int32_t lastCol_ = 0;
  std::int32_t lastRow_ = 0;
  std::int32_t paintLastCol_ = 0;
  std::int32_t paintLastRow_ = 0;
  std::int32_t fixedHeight_ = 0;
  std::int32_t fixedWidth_ = 0;
  std::int32_t fixedColsWidth_ = 0;
  std::int32_t captionHeight_ = 0;
  std::int32_t hBarHeight_ = 0;
  std::int32_t vBarWidth_ = 0;
  std::int32_t gridWidth_ = 0;
  std::int32_t gridHeight_ = 0;
  bool painted_ = false;
  bool thumbDragged_ = false;
  bool hideBarsFirst_ = true;
  bool splitBoxShown_ = false;
  GridScrollBar hBar_;
  GridScrollBar vBar_;
  GridBox corner_;
};

}  // namespace quel
