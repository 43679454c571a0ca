// The whole-grid paint: every visible cell through the cell painter at the
// place the layout gives it, a span's master painted in the stead of its
// first covered cell in view, the caption across the control, the area the
// cells leave filled, and the focus mark.
#include <algorithm>
#include <optional>
#include <vector>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/paint/cell_edges.h"
#include "core/text/pattern_format.h"
#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/paint/cell_layers.h"
#include "companions/quelgrid/paint/cell_painter.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/colours/ole_colour.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/canvas_controls.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/keyed_image.h"

namespace quel {

namespace {

// Hands a custom-drawn cell to the host with the cell's public indexes.
class HostCellDrawer final : public GridCellDrawer {
 public:
  HostCellDrawer(GridHost& host, std::int16_t row, std::int16_t col) : host_(host), row_(row), col_(col) {}
  void DrawCell(ChartCanvas& canvas, bool& cancel) override { host_.DrawCell(row_, col_, canvas, cancel); }

 private:
  GridHost& host_;
  std::int16_t row_;
  std::int16_t col_;
};

std::int32_t FloorDiv(std::int32_t value, std::int32_t step) {
  return value >= 0 ? value / step : -((-value + step - 1) / step);
}

// The background picture in a cell: the grid's picture tiled from `origin`
// over white, each tile under the brightness's constant alpha, and under an
// opacity below 100 veiled by the cell's own ground.
class BackgroundPictureLayer final : public GridCellPictureLayer {
 public:
  void Paint(ChartCanvas& canvas, int width, int height) const override {
    if (tile == nullptr || tileAlpha < 255) canvas.FillRect({0, 0, width, height}, CanvasBrush::Solid(0xFFFFFF));
    if (tile != nullptr) {
      const int tw = tile->GetWidth();
      const int th = tile->GetHeight();
      if (tw <= 0 || th <= 0) return;
      const int left = origin.x + FloorDiv(visible.left - origin.x, tw) * tw;
      const int top = origin.y + FloorDiv(visible.top - origin.y, th) * th;
      for (int y = top; y < visible.bottom; y += th) {
        for (int x = left; x < visible.right; x += tw) {
          const CanvasRect at{x, y, x + tw, y + th};
          // A tile the canvas cannot blend shows as it is.
          if (!canvas.DrawImageBlended(at, {0, 0, tw, th}, *tile, tileAlpha)) tile->Paint(canvas, at, {0, 0, tw, th});
        }
      }
    }
    if (groundAlpha > 0) PaintGridCellGround(canvas, *look, width, height, selection, groundAlpha);
  }

  const CDIB* tile = nullptr;  // none at full brightness: plain white
  CanvasPoint origin;
  CanvasRect visible;
  std::uint8_t tileAlpha = 255;
  std::uint8_t groundAlpha = 0;
  const GridCellLook* look = nullptr;
  std::optional<ColourRef> selection;
};

// The cell's own picture at its size, placed by the look's picture alignment, or stretched.
class CellPictureLayer final : public GridCellPictureLayer {
 public:
  // `key`: the colour left out (none: the bitmap drawn as it is); `thin`: the selected cell's look.
  CellPictureLayer(const CDIB& bitmap, std::int32_t alignment, int gridLineWidth, std::optional<ColourRef> key,
                   bool thin)
      : bitmap_(bitmap), alignment_(alignment), gridLineWidth_(gridLineWidth), key_(key), thin_(thin) {}
  void Paint(ChartCanvas& canvas, int width, int height) const override {
    const int pw = bitmap_.GetWidth();
    const int ph = bitmap_.GetHeight();
    if (pw <= 0 || ph <= 0) return;
    if ((alignment_ & kStretch) != 0) {
      // Stretched, the mask is not used.
      bitmap_.Paint(canvas, {0, 0, width, height}, {0, 0, pw, ph});
      return;
    }
    int x = 2;
    int y = 2;
    if ((alignment_ & kRight) != 0) {
      x = width - gridLineWidth_ - pw - 4;
    } else if ((alignment_ & kCentre) != 0) {
      x = (width - pw) / 2;
    }
    if ((alignment_ & kBottom) != 0) {
      y = height - gridLineWidth_ - ph - 4;
    } else if ((alignment_ & kVCentre) != 0) {
      y = (height - ph) / 2;
    }
    if (key_) {
      DrawColourKeyedImage(canvas, bitmap_, {x, y}, *key_, thin_);
    } else {
      bitmap_.Paint(canvas, {x, y, x + pw, y + ph}, {0, 0, pw, ph});
    }
  }

 private:
  static constexpr std::int32_t kCentre = 1;
  static constexpr std::int32_t kRight = 2;
  static constexpr std::int32_t kVCentre = 4;
  static constexpr std::int32_t kBottom = 8;
  static constexpr std::int32_t kStretch = 16;
  const CDIB& bitmap_;
  std::int32_t alignment_;
  int gridLineWidth_;
  std::optional<ColourRef> key_;
  bool thin_;
};

// Where a cell is and what shows in it, for its background picture.
struct BackgroundPlace {
  CanvasPoint cellOrigin;  // the whole cell's top-left corner on the client area
  CanvasRect visible;      // its part in view, on the client area
  CanvasPoint gridOrigin;  // the grid area's corner: right of the fixed columns, below the fixed rows
};

// Whether the cell shows the background picture, and how. Cells of the
// normal colour without a gradient show it as it is; others only under an
// opacity below 100, veiled by their own ground.
bool SetUpBackground(const QuelGrid& grid, const CDIB* bitmap, ColourRef normalBack, const BackgroundPlace& place,
                     const GridCellLook& look, std::optional<ColourRef> selection, BackgroundPictureLayer& layer) {
  if (grid.Picture() == nullptr) return false;
  const bool white = grid.PictureBrightness() >= 100;
  if (!white && bitmap == nullptr) return false;
  const ColourRef shown = selection ? *selection : OleTranslateColor(look.BackColor).value_or(0);
  const bool plain = shown == normalBack && look.GradientMode == 0;
  if (!plain && grid.Opacity() == 100) return false;
  layer.tile = white ? nullptr : bitmap;
  // The picture lightened towards white: drawn at (100 - brightness) percent over white.
  layer.tileAlpha = static_cast<std::uint8_t>(OpacityToBlend(grid.PictureBrightness()) >> 16);
  if (!plain) layer.groundAlpha = static_cast<std::uint8_t>(255 - ((grid.OpacityBlend() >> 16) & 0xFF));
  layer.look = &look;
  layer.selection = selection;
  // The tiled plane starts at the grid area, or afresh in each row, column or cell.
  CanvasPoint origin = place.gridOrigin;
  if (grid.PictureMode() == 1) origin.y = place.visible.top;
  if (grid.PictureMode() == 2) origin.x = place.visible.left;
  if (grid.PictureMode() == 3) origin = {place.visible.left, place.visible.top};
  const CanvasPoint at = place.cellOrigin;
  layer.origin = {origin.x - at.x, origin.y - at.y};
  layer.visible = {place.visible.left - at.x, place.visible.top - at.y, place.visible.right - at.x,
                   place.visible.bottom - at.y};
  return true;
}

}  // namespace

// What one paint reads of the layout, taken once.
struct QuelGrid::PaintFrame {
  std::int32_t firstRow = 0;
  std::int32_t firstCol = 0;
  std::int32_t frozenCols = 0;
  std::int32_t offsetX = 0;
  std::int32_t gridWidth = 0;
  std::int32_t gridHeight = 0;
  std::int32_t fixedWidth = 0;
  std::int32_t fixedHeight = 0;
  std::int32_t clientWidth = 0;
  std::int32_t fixedColsWidth = 0;
  ColourRef normalBack = 0xFFFFFF;
  // The background picture's bitmap, when there is a picture the host can draw.
  const CDIB* pictureBitmap = nullptr;
  // The table's size when painting began: a cell drawer that changes it ends the paint.
  std::int32_t totalRows = 0;
  std::int32_t totalCols = 0;
  ColourRef back = 0xFFFFFF;
  ColourRef selBack = 0;
};

// One cell painted: the cell whose look and text show, where its whole
// rectangle lies on the client area, and the part of it in view.
struct QuelGrid::CellBox {
  Place cell;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  CanvasRect visible;
  bool caption = false;
};

const CDIB* QuelGrid::PictureBitmap(const void* picture) const {
  if (pictureReader_) {
    if (const CDIB* bitmap = pictureReader_(picture)) return bitmap;
  }
  return host_.PictureBitmap(picture);
}

std::int32_t QuelGrid::ColumnLeft(const PaintFrame& frame, std::int32_t col) const {
  const auto width = [this](std::int32_t c) -> std::int32_t { return ColumnTable[static_cast<std::size_t>(c)].Width; };
  std::int32_t x = 0;
  if (col < frame.frozenCols) {
    for (std::int32_t c = 0; c < col; ++c) x += width(c);
    return x;
  }
  x = frame.fixedWidth + frame.offsetX;
  if (col >= frame.firstCol) {
    for (std::int32_t c = frame.firstCol; c < col; ++c) x += width(c);
  } else {
    // Scrolled away to the left: it ends where the first scrolled column starts.
    for (std::int32_t c = col; c < frame.firstCol; ++c) x -= width(c);
  }
  return x;
}

std::int32_t QuelGrid::RowTop(const PaintFrame& frame, std::int32_t row) const {
  const auto height = [this](std::int32_t r) -> std::int32_t { return RowTable[static_cast<std::size_t>(r)].Height; };
  std::int32_t y = 0;
  if (row < fixedRows_) {
    for (std::int32_t r = 0; r < row; ++r) y += height(r);
    return y;
  }
  y = frame.fixedHeight;
  if (row >= frame.firstRow) {
    for (std::int32_t r = frame.firstRow; r < row; ++r) y += height(r);
  } else {
    for (std::int32_t r = row; r < frame.firstRow; ++r) y -= height(r);
  }
  return y;
}

void QuelGrid::PaintGrid(ChartCanvas& canvas) {
  if (!LiveRedraw || painting_) return;
  PaintFrame frame;
  frame.clientWidth = layout_.ClientWidth();
  frame.gridWidth = layout_.GridWidth();
  frame.gridHeight = layout_.GridHeight();
  if (frame.clientWidth <= 0 || layout_.ClientHeight() <= 0 || frame.gridWidth <= 0 || frame.gridHeight <= 0) return;
  frame.firstRow = layout_.FirstRow();
  frame.firstCol = layout_.FirstCol();
  frame.frozenCols = std::min<std::int32_t>(FrozenCols, TotalCols);
  frame.offsetX = layout_.ScrollOffsetX();
  frame.fixedWidth = layout_.FixedWidth();
  frame.fixedHeight = layout_.FixedHeight();
  frame.back = OleTranslateColor(BackColor_).value_or(0xFFFFFF);
  frame.selBack = OleTranslateColor(BackColorSel_).value_or(0);
  frame.fixedColsWidth = layout_.FixedColsWidth();
  frame.normalBack = OleTranslateColor(DefaultBkColor_).value_or(0xFFFFFF);
  frame.pictureBitmap = Picture_ != nullptr ? PictureBitmap(Picture_.get()) : nullptr;
  frame.totalRows = TotalRows;
  frame.totalCols = TotalCols;
  painting_ = true;
  canvas.SaveState();
  canvas.PushClip({0, 0, frame.clientWidth, layout_.ClientHeight()});

  const std::int32_t lastCol = std::min<std::int32_t>(layout_.PaintLastCol(), LastColIndex);
  std::int32_t y = 0;
  for (std::int32_t r = 0; r <= LastRowIndex; ++r) {
    if (r == fixedRows_ && frame.firstRow > r) r = frame.firstRow;
    if (r > LastRowIndex || y >= frame.gridHeight || Reshaped(frame)) break;
    const std::int32_t height = RowTable[static_cast<std::size_t>(r)].Height;
    PaintRow(canvas, frame, r, y, height, lastCol);
    y += height;
  }
  if (Reshaped(frame)) {
    // What is painted so far stays; the repaint after shows the new table.
    canvas.RestoreState();
    painting_ = false;
    repaintAfterPaint_ = false;
    RecalcLayout(HasPercentWidths);
    return;
  }
  // Where the painted columns end.
  std::int32_t right = frame.offsetX;
  for (std::int32_t c = 0; c < frame.frozenCols && c <= lastCol; ++c) right += ColumnTable[static_cast<std::size_t>(c)].Width;
  for (std::int32_t c = std::max(frame.firstCol, frame.frozenCols); c <= lastCol; ++c) {
    right += ColumnTable[static_cast<std::size_t>(c)].Width;
  }
  const CanvasBrush ground = CanvasBrush::Solid(frame.back);
  if (right < frame.gridWidth) {
    if (FillerColActive_) {
      // The filler column takes what the columns leave.
      GridColumn& filler = ColumnTable[static_cast<std::size_t>(TotalCols)];
      filler.Width = ClampTo16(frame.gridWidth - right);
      std::int32_t fy = 0;
      for (std::int32_t r = 0; r <= LastRowIndex && fy < frame.gridHeight; ++r) {
        if (r == fixedRows_ && frame.firstRow > r) r = frame.firstRow;
        if (r > LastRowIndex) break;
        if (!(CaptionEnabled_ && r == 0)) PaintCellAt(canvas, frame, r, TotalCols, right, fy);
        fy += RowTable[static_cast<std::size_t>(r)].Height;
      }
    } else {
      const std::int32_t top = CaptionEnabled_ && fixedRows_ > 0 ? layout_.CaptionHeight() : 0;
      canvas.FillRect({right, top, frame.gridWidth, frame.gridHeight}, ground);
    }
  }
  if (y < frame.gridHeight) {
    if (FillerRowActive_) {
      GridRow& filler = RowTable[static_cast<std::size_t>(TotalRows)];
      filler.Height = ClampTo16(frame.gridHeight - y);
      PaintRow(canvas, frame, TotalRows, y, filler.Height, lastCol);
    } else {
      canvas.FillRect({0, y, frame.gridWidth, frame.gridHeight}, ground);
    }
  }
  canvas.RestoreState();
  painting_ = false;
  if (repaintAfterPaint_) {
    // What the host's drawing changed shows in one paint after this one.
    repaintAfterPaint_ = false;
    if (LayoutDirty) {
      RecalcLayout(HasPercentWidths);
    } else {
      RequestGridRepaint();
    }
  }
}

void QuelGrid::PaintRow(ChartCanvas& canvas, const PaintFrame& frame, std::int32_t row, std::int32_t top,
                        std::int32_t height, std::int32_t lastCol) {
  if (height <= 0) return;
  if (CaptionEnabled_ && row == 0 && fixedRows_ > 0) {
    // The caption is one cell across the whole control.
    CellBox box;
    box.cell = {0, fixedCols_};
    box.width = frame.clientWidth;
    box.height = height;
    box.visible = {0, 0, frame.clientWidth, height};
    box.caption = true;
    PaintCellBox(canvas, frame, box, false);
    return;
  }
  std::int32_t x = 0;
  const auto visit = [&](std::int32_t c) {
    if (Reshaped(frame)) return;
    const std::int32_t width = ColumnTable[static_cast<std::size_t>(c)].Width;
    if (width > 0 && x < frame.gridWidth) PaintCellAt(canvas, frame, row, c, x, top);
    x += width;
  };
  for (std::int32_t c = 0; c < frame.frozenCols && c <= lastCol; ++c) visit(c);
  x += frame.offsetX;
  for (std::int32_t c = std::max(frame.firstCol, frame.frozenCols); c <= lastCol; ++c) visit(c);
}

void QuelGrid::PaintCellAt(ChartCanvas& canvas, const PaintFrame& frame, std::int32_t row, std::int32_t col,
                           std::int32_t left, std::int32_t top) {
  CellBox box;
  box.cell = {static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
  box.left = left;
  box.top = top;
  if (const GridCellRecord* cell = FindCell(box.cell); cell != nullptr && IsSpanCovered(*cell)) {
    const std::int32_t masterRow = row + cell->MasterRowOffset;
    const std::int32_t masterCol = col + cell->MasterColOffset;
    const std::int32_t end = row < fixedRows_ ? 0 : frame.firstRow;
    const std::int32_t last = col >= frame.frozenCols ? frame.firstCol : 0;
    // A master in view paints the whole span itself; else the covered cell
    // in the first row or column of the span in view paints it.
    if (masterRow >= end && masterCol >= last) return;
    if (row != end && col != last) return;
    box.cell = {static_cast<std::int16_t>(masterRow), static_cast<std::int16_t>(masterCol)};
    box.left = ColumnLeft(frame, masterCol);
    box.top = RowTop(frame, masterRow);
  }
  const GridPoint spanned = SpannedSize(box.cell);
  box.width = spanned.x;
  box.height = spanned.y;
  // Scrolled cells never show over the frozen columns or the fixed rows.
  const std::int32_t clipLeft = col >= frame.frozenCols ? frame.fixedWidth : 0;
  const std::int32_t clipTop = row >= fixedRows_ ? frame.fixedHeight : 0;
  box.visible = {std::max(box.left, clipLeft), std::max(box.top, clipTop),
                 std::min(box.left + box.width, frame.gridWidth), std::min(box.top + box.height, frame.gridHeight)};
  if (box.visible.right <= box.visible.left || box.visible.bottom <= box.visible.top) return;
  PaintCellBox(canvas, frame, box, false);
  if (!Reshaped(frame) && IsFocusCell(box.cell.row, box.cell.col)) {
    if (FocusRect_ == 3) {
      // The focus shows as the cell in the selection's colours; a check box has no text to show it.
      if (LookAt(box.cell).Mode != kGridModeCheckBox) PaintCellBox(canvas, frame, box, true);
      return;
    }
    // The mark inverts the ground it crosses.
    const ColourRef under = OleTranslateColor(LookAt(box.cell).BackColor).value_or(frame.back);
    const int rings = FocusRect_ == 2 ? 3 : 1;
    for (int ring = 0; ring < rings; ++ring) {
      DrawFocusRect(canvas,
                    {box.visible.left + ring, box.visible.top + ring, box.visible.right - 1 - ring,
                     box.visible.bottom - 1 - ring},
                    ~under & 0xFFFFFFu);
    }
  }
}

GridPoint QuelGrid::CellRangeSize(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2) const {
  const Place a = Locate(row1, col1);
  const Place b = Locate(row2, col2);
  GridPoint size;
  if (a.row == b.row && a.col == b.col) return SpannedSize(a);  // one cell: with the cells its span covers
  for (int r = std::min(a.row, b.row); r <= std::max(a.row, b.row); ++r) {
    size.y += RowTable[static_cast<std::size_t>(r)].Height;
  }
  for (int c = std::min(a.col, b.col); c <= std::max(a.col, b.col); ++c) {
    size.x += ColumnTable[static_cast<std::size_t>(c)].Width;
  }
  return size;
}

GridPoint QuelGrid::PaintCellRange(ChartCanvas& canvas, std::int16_t row1, std::int16_t col1, std::int16_t row2,
                                   std::int16_t col2) {
  const Place a = Locate(row1, col1);
  const Place b = Locate(row2, col2);
  const GridPoint size = CellRangeSize(row1, col1, row2, col2);
  if (painting_ || size.x <= 0 || size.y <= 0) return size;
  const int firstRow = std::min(a.row, b.row);
  const int lastRow = std::max(a.row, b.row);
  const int firstCol = std::min(a.col, b.col);
  const int lastCol = std::max(a.col, b.col);
  PaintFrame frame;
  frame.back = OleTranslateColor(BackColor_).value_or(0xFFFFFF);
  frame.selBack = OleTranslateColor(BackColorSel_).value_or(0);
  frame.normalBack = OleTranslateColor(DefaultBkColor_).value_or(0xFFFFFF);
  frame.totalRows = TotalRows;
  frame.totalCols = TotalCols;
  const auto width = [this](int c) -> std::int32_t { return ColumnTable[static_cast<std::size_t>(c)].Width; };
  const auto height = [this](int r) -> std::int32_t { return RowTable[static_cast<std::size_t>(r)].Height; };
  // Where each row and column of the range starts, taken before any drawer may change the table.
  std::vector<std::int32_t> tops(1, 0);
  for (int r = firstRow; r <= lastRow; ++r) tops.push_back(tops.back() + height(r));
  std::vector<std::int32_t> lefts(1, 0);
  for (int c = firstCol; c <= lastCol; ++c) lefts.push_back(lefts.back() + width(c));
  painting_ = true;
  canvas.SaveState();
  canvas.PushClip({0, 0, size.x, size.y});
  for (int r = firstRow; r <= lastRow && !Reshaped(frame); ++r) {
    const std::int32_t y = tops[static_cast<std::size_t>(r - firstRow)];
    if (height(r) <= 0) continue;
    if (CaptionEnabled_ && r == 0 && fixedRows_ > 0) {
      // The caption across the range.
      CellBox box;
      box.cell = {0, fixedCols_};
      box.top = y;
      box.width = size.x;
      box.height = height(r);
      box.visible = {0, y, size.x, y + height(r)};
      box.caption = true;
      PaintCellBox(canvas, frame, box, false);
      continue;
    }
    for (int c = firstCol; c <= lastCol && !Reshaped(frame); ++c) {
      if (width(c) <= 0) continue;
      CellBox box;
      box.cell = {static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
      box.left = lefts[static_cast<std::size_t>(c - firstCol)];
      box.top = y;
      const GridCellRecord* cell = FindCell(box.cell);
      if (cell != nullptr && IsSpanCovered(*cell)) {
        const int masterRow = r + cell->MasterRowOffset;
        const int masterCol = c + cell->MasterColOffset;
        // A master inside the range paints the span; one outside it is
        // painted once, by the first covered cell inside.
        if (masterRow >= firstRow && masterCol >= firstCol) continue;
        if ((masterRow < firstRow && r != firstRow) || (masterCol < firstCol && c != firstCol)) continue;
        box.cell = {static_cast<std::int16_t>(masterRow), static_cast<std::int16_t>(masterCol)};
        for (int m = masterCol; m < c; ++m) box.left -= width(m);
        for (int m = masterRow; m < r; ++m) box.top -= height(m);
      }
      const GridPoint spanned = SpannedSize(box.cell);
      box.width = spanned.x;
      box.height = spanned.y;
      box.visible = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.left + box.width, size.x),
                     std::min(box.top + box.height, size.y)};
      if (box.visible.right > box.visible.left && box.visible.bottom > box.visible.top) {
        PaintCellBox(canvas, frame, box, false);
      }
    }
  }
  canvas.RestoreState();
  painting_ = false;
  if (repaintAfterPaint_) {
    repaintAfterPaint_ = false;
    RecalcLayout(HasPercentWidths);
  }
  return size;
}

GridPoint QuelGrid::SpannedSize(Place cell) const {
  const GridCellRecord* record = FindCell(cell);
  const int rows = record != nullptr ? SpanExtent(record->RowSpan) : 1;
  const int cols = record != nullptr ? SpanExtent(record->ColSpan) : 1;
  GridPoint size;
  for (int r = cell.row; r < cell.row + rows && r <= TotalRows; ++r) size.y += RowTable[static_cast<std::size_t>(r)].Height;
  for (int c = cell.col; c < cell.col + cols && c <= TotalCols; ++c) size.x += ColumnTable[static_cast<std::size_t>(c)].Width;
  return size;
}

bool QuelGrid::Reshaped(const PaintFrame& frame) const {
  return frame.totalRows != TotalRows || frame.totalCols != TotalCols;
}

void QuelGrid::PaintCellBox(ChartCanvas& canvas, const PaintFrame& frame, const CellBox& box, bool focusPaint) {
  const GridCellRecord* cell = FindCell(box.cell);
  const GridRow& rowRecord = RowTable[static_cast<std::size_t>(box.cell.row)];
  // Held while the host draws: a drawer may give the cell another look or text.
  const GridLookRef lookHeld =
      cell != nullptr ? cell->Look : (*rowRecord.Looks)[static_cast<std::size_t>(box.cell.col)];
  const GridCellLook& look = *lookHeld;
  const GridColumn& colRecord = ColumnTable[static_cast<std::size_t>(box.cell.col)];
  GridCellPaint paint;
  paint.width = box.width;
  paint.height = box.height;
  const bool inner = box.cell.row >= fixedRows_ && box.cell.col >= fixedCols_ && box.cell.row < TotalRows &&
                     box.cell.col < TotalCols;
  const std::int16_t rowSpan = cell != nullptr ? cell->RowSpan : 0;
  const std::int16_t colSpan = cell != nullptr ? cell->ColSpan : 0;
  paint.selected = focusPaint || (inner && ((rowRecord.Selected && rowSpan == 0) || (colRecord.Selected && colSpan == 0)));
  paint.captionRow = box.caption;
  paint.buttonPressed = cell != nullptr && cell->ButtonPressed;
  paint.held = pointer_.cellDownRaised && pointer_.buttonCellDown && box.cell.row == pointer_.pressedRow &&
               box.cell.col == pointer_.pressedCol;
  paint.backColorSel = BackColorSel_;
  paint.foreColorSel = ForeColorSel_;
  paint.gridLines = GridLines_;
  paint.gridLineWidth = GridLineWidth_;
  paint.rowLineColour = rowRecord.LineColor;
  paint.colLineColour = colRecord.LineColor;
  paint.gridBack = frame.back;
  BackgroundPictureLayer background;
  const BackgroundPlace place{{box.left, box.top}, box.visible, {frame.fixedColsWidth, frame.fixedHeight}};
  if (SetUpBackground(*this, frame.pictureBitmap, frame.normalBack, place, look,
                      paint.selected ? std::optional<ColourRef>(frame.selBack) : std::nullopt, background)) {
    paint.background = &background;
  }
  const CDIB* ownBitmap = cell != nullptr && cell->Picture ? PictureBitmap(cell->Picture.get()) : nullptr;
  std::optional<CellPictureLayer> ownPicture;
  if (ownBitmap != nullptr) {
    std::optional<ColourRef> key;
    if (UseMask_ == 2) key = DibPixel(*ownBitmap, 0, 0);
    if (UseMask_ == 1) key = OleTranslateColor(MaskColor_).value_or(0);
    ownPicture.emplace(*ownBitmap, look.PictureAlignment, GridLineWidth_, key, key && paint.selected);
    paint.picture = &*ownPicture;
  }
  canvas.SaveState();
  CanvasMapping mapping = canvas.Mapping();
  mapping.logicalOrigin.x -= box.left;
  mapping.logicalOrigin.y -= box.top;
  canvas.SetMapping(mapping);
  canvas.PushClip({box.visible.left - box.left, box.visible.top - box.top, box.visible.right - box.left,
                   box.visible.bottom - box.top});
  HostCellDrawer drawer(host_, static_cast<std::int16_t>(box.cell.row - fixedRows_),
                        static_cast<std::int16_t>(box.cell.col - fixedCols_));
  const std::string_view text = cell != nullptr ? std::string_view(cell->Text) : std::string_view();
  if (!colRecord.ColFormat.empty()) {
    PaintGridCell(canvas, look, FormatWithPattern(text, colRecord.ColFormat), paint, &drawer);
  } else if ((look.Style & kGridCustomDraw) != 0) {
    // A copy, for the drawer may change the text.
    PaintGridCell(canvas, look, std::string(text), paint, &drawer);
  } else {
    PaintGridCell(canvas, look, text, paint, &drawer);
  }
  canvas.RestoreState();
}

bool QuelGrid::IsFocusCell(std::int32_t row, std::int32_t col) const {
  if (row != FocusRow || col != FocusCol || !HasFocus_ || FocusRect_ == 0) return false;
  if (row < fixedRows_ || col < fixedCols_ || row > TotalRows - 1 || col > TotalCols - 1) return false;
  // A page row shows the mark only while it holds the current record.
  if (VirtualPageSize_ > 0 && row + VirtualOffset_ != VirtualCurRow) return false;
  const GridCellRecord* cell = FindCell({static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)});
  const std::int32_t rowSpan = cell != nullptr ? SpanExtent(cell->RowSpan) : 1;
  const std::int32_t colSpan = cell != nullptr ? SpanExtent(cell->ColSpan) : 1;
  if (row < layout_.FirstRow() && row + rowSpan - 1 < layout_.FirstRow()) return false;
  if (col < layout_.FirstCol() && col >= FrozenCols && col + colSpan - 1 < layout_.FirstCol()) return false;
  return true;
}

}  // namespace quel
