// Whole columns and whole rows: their looks, sizes, names and flags, the
// common text flags and the sharing of percentage widths.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "companions/quelgrid/layout/grid_layout.h"
#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/looks/text_alignment.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/quel_grid_cell_changes.h"
#include "core/colours/ole_colour.h"

namespace quel {
namespace {

constexpr std::int32_t kCheckBoxMode = 1;
constexpr std::int32_t kCentredText = 1;

void StoreGradientEnd(GridCellLook& look, std::int32_t colour) {
  look.GradientEnd = colour;
  if (const auto rgb = OleTranslateColor(colour)) look.GradientStop = ShadeColor(static_cast<std::int32_t>(*rgb), 0);
}

void StoreMode(GridCellLook& look, std::int32_t mode) {
  look.Mode = mode;
  // A check box is placed by the alignment alone: every other flag goes.
  if (mode == kCheckBoxMode) look.TextAlignment = kCentredText;
}

}  // namespace

GridColumn& QuelGrid::ColumnAt(std::int16_t col) { return ColumnTable[static_cast<std::size_t>(InternalCol(col))]; }
const GridColumn& QuelGrid::ColumnAt(std::int16_t col) const {
  return ColumnTable[static_cast<std::size_t>(InternalCol(col))];
}
GridRow& QuelGrid::RowAt(std::int16_t row) { return RowTable[static_cast<std::size_t>(InternalRow(row))]; }
const GridRow& QuelGrid::RowAt(std::int16_t row) const { return RowTable[static_cast<std::size_t>(InternalRow(row))]; }

template <class Change>
void QuelGrid::ChangeColumn(std::int16_t col, bool paint, Change change) {
  GridColumn& column = ColumnAt(col);
  auto look = std::make_shared<GridCellLook>(*column.Look);
  change(*look);
  column.Look = std::move(look);
  // A fixed column's header cells go with it; a scrollable column's keep theirs.
  const std::int16_t firstRow = col < 0 ? std::int16_t{0} : fixedRows_;
  ChangeColumnCells(static_cast<std::int16_t>(col + fixedCols_), firstRow, TotalRows, paint, change);
}

template <class Change>
void QuelGrid::ChangeRowCells(std::int16_t internalRow, std::int16_t firstCol, std::int16_t lastCol, bool paint,
                              Change change) {
  LookChanger<Change> changed(change);
  GridRowEditor editor;
  editor.Apply(RowTable[static_cast<std::size_t>(internalRow)], [&](auto& elements) {
    for (int c = firstCol; c <= lastCol; ++c) {
      auto& element = elements[static_cast<std::size_t>(c)];
      SetLookOf(element, changed(LookOf(element)));
    }
  });
  if (!paint) return;
  for (int c = firstCol; c <= lastCol; ++c) RedrawCell({internalRow, static_cast<std::int16_t>(c)});
}

template <class Change>
void QuelGrid::ChangeRow(std::int16_t row, bool paint, Change change) {
  const std::int16_t internal = InternalRow(row);
  const std::int16_t firstCol = row < 0 ? std::int16_t{0} : fixedCols_;
  ChangeRowCells(internal, firstCol, TotalCols, paint, change);
}

// --- Column looks --------------------------------------------------------------

void QuelGrid::SetColBackColor(std::int16_t col, std::int32_t colour) {
  ChangeColumn(col, true, [colour](GridCellLook& look) { StoreBackColorDerived(look, colour); });
}
void QuelGrid::SetColBorderColor(std::int16_t col, std::int32_t colour) {
  ChangeColumn(col, true, [colour](GridCellLook& look) { look.BorderColor = colour; });
}
void QuelGrid::SetColForeColor(std::int16_t col, std::int32_t colour) {
  ChangeColumn(col, true, [colour](GridCellLook& look) { look.ForeColor = colour; });
}
void QuelGrid::SetColGradientEnd(std::int16_t col, std::int32_t colour) {
  ChangeColumn(col, true, [colour](GridCellLook& look) { StoreGradientEnd(look, colour); });
}
void QuelGrid::SetColGradientMode(std::int16_t col, std::int32_t mode) {
  ChangeColumn(col, true, [mode](GridCellLook& look) { look.GradientMode = mode; });
}
std::int32_t QuelGrid::ColPictureAlignment(std::int16_t col) const { return ColumnAt(col).Look->PictureAlignment; }
void QuelGrid::SetColPictureAlignment(std::int16_t col, std::int32_t alignment) {
  ChangeColumn(col, true, [alignment](GridCellLook& look) { look.PictureAlignment = alignment; });
}
std::int32_t QuelGrid::ColStyle(std::int16_t col) const { return ColumnAt(col).Look->Style; }
void QuelGrid::SetColStyle(std::int16_t col, std::int32_t style) {
  ChangeColumn(col, true, [style](GridCellLook& look) { look.Style = style; });
}
std::int32_t QuelGrid::ColTextAlign(std::int16_t col) const {
  return ColumnAt(col).Look->TextAlignment ^ CommonTextFlags_;
}
void QuelGrid::SetColTextAlign(std::int16_t col, std::int32_t alignment) {
  const std::int32_t common = CommonTextFlags_;
  ChangeColumn(col, true, [alignment, common](GridCellLook& look) {
    look.TextAlignment = NextTextAlignment(look.TextAlignment, alignment, common);
  });
}
bool QuelGrid::ColEnabled(std::int16_t col) const { return !ColumnAt(col).Look->Disabled; }
void QuelGrid::SetColEnabled(std::int16_t col, bool enabled) {
  // Shown at the next paint: enabling paints nothing by itself.
  ChangeColumn(col, false, [enabled](GridCellLook& look) { look.Disabled = !enabled; });
}

std::int32_t QuelGrid::ColMode(std::int16_t col) const { return ColumnAt(col).Look->Mode; }

void QuelGrid::SetColMode(std::int16_t col, std::int32_t mode) {
  GridColumn& column = ColumnAt(col);
  auto look = std::make_shared<GridCellLook>(*column.Look);
  StoreMode(*look, mode);
  column.Look = std::move(look);
  // Headers and the filler row keep their modes, whatever the column.
  ChangeColumnCells(static_cast<std::int16_t>(col + fixedCols_), fixedRows_, LastRowIndex, true,
                    [mode](GridCellLook& cellLook) { StoreMode(cellLook, mode); });
}

void QuelGrid::SetColPicture(std::int16_t col, std::shared_ptr<void> picture) {
  const std::int16_t internal = InternalCol(col);
  const std::int16_t firstRow = col < 0 ? std::int16_t{0} : fixedRows_;
  for (int r = firstRow; r <= TotalRows; ++r) {
    const Place place{static_cast<std::int16_t>(r), internal};
    // Clearing needs no cell records where none exist.
    if (picture) {
      CellRecord(place).Picture = picture;
    } else if (GridCellRecord* cell = ExistingCell(place.row, place.col)) {
      cell->Picture.reset();
    }
    RedrawCell(place);
  }
}

bool QuelGrid::HasCellPicture(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return cell && cell->Picture;
}

void QuelGrid::SetColLineColor(std::int16_t col, std::int32_t colour) {
  const std::int16_t internal = InternalCol(col);
  ColumnTable[static_cast<std::size_t>(internal)].LineColor = colour;
  for (int r = layout_.FirstRow(); r <= LastRowIndex; ++r) RedrawCell({static_cast<std::int16_t>(r), internal});
}
std::int32_t QuelGrid::ColLineColor(std::int16_t col) const { return ColumnAt(col).LineColor; }

void QuelGrid::SetColFormat(std::int16_t col, const std::string& format) {
  const std::int16_t internal = InternalCol(col);
  // Only the display changes: the stored texts stay as they are.
  ColumnTable[static_cast<std::size_t>(internal)].ColFormat = format;
  for (int r = layout_.FirstRow(); r <= LastRowIndex; ++r) RedrawCell({static_cast<std::int16_t>(r), internal});
}

bool QuelGrid::ColHide(std::int16_t col) const { return ColumnAt(col).Hidden; }
void QuelGrid::SetColHide(std::int16_t col, bool hide) {
  if (hide) {
    HideCol(col, 1);
  } else {
    ShowCol(col, 1);
  }
  Mark("ColHide");
}

bool QuelGrid::ColResize(std::int16_t col) const { return ColumnAt(col).Resizable; }
void QuelGrid::SetColResize(std::int16_t col, bool resizable) {
  GridColumn& column = ColumnAt(col);
  if (column.Resizable == resizable) return;
  column.Resizable = resizable;
  Mark("ColResize");
}

// --- Sizes -----------------------------------------------------------------------

std::int16_t QuelGrid::ColWidth(std::int16_t col) const { return ColumnAt(col).Width; }

void QuelGrid::SetColWidth(std::int16_t col, std::int16_t width) {
  const std::int16_t internal = InternalCol(col);
  GridColumn& column = ColumnTable[static_cast<std::size_t>(internal)];
  if (column.Width == width) return;
  column.Width = std::max<std::int16_t>(width, 0);
  if (internal == layout_.FirstCol() && column.Width == 0) {
    // The first column drawn is the next one that has a width.
    for (int c = internal; c <= TotalCols; ++c) {
      if (ColumnTable[static_cast<std::size_t>(c)].Width != 0) {
        layout_.SetFirstCol(static_cast<std::int16_t>(c));
        break;
      }
    }
  }
  LayoutDirty = true;
  RecalcLayout();
}

std::int16_t QuelGrid::RowHeight(std::int16_t row) const { return RowAt(row).Height; }

void QuelGrid::SetRowHeight(std::int16_t row, std::int16_t height) {
  const std::int16_t internal = InternalRow(row);
  GridRow& record = RowTable[static_cast<std::size_t>(internal)];
  if (record.Height == height) return;
  record.Height = std::max<std::int16_t>(height, 0);
  if (internal == layout_.FirstRow() && record.Height == 0) {
    for (int r = internal; r <= TotalRows; ++r) {
      if (RowTable[static_cast<std::size_t>(r)].Height != 0) {
        layout_.SetFirstRow(static_cast<std::int16_t>(r));
        break;
      }
    }
  }
  LayoutDirty = true;
  RecalcLayout();
}

std::int16_t QuelGrid::ColWidthPercent(std::int16_t col) const { return ColumnAt(col).WidthPercent; }

void QuelGrid::SetColWidthPercent(std::int16_t col, std::int16_t percent) {
  ColumnAt(col).WidthPercent = percent;
  HasPercentWidths = percent != 0 || std::any_of(ColumnTable.begin(), ColumnTable.begin() + TotalCols,
                                                 [](const GridColumn& column) { return column.WidthPercent != 0; });
  LayoutDirty = true;
  RecalcLayout(HasPercentWidths);
}

void QuelGrid::SharePercentWidths(std::int32_t cellAreaWidth) {
  if (SplitCols != 0 || cols_ <= 0) return;
  // The filler takes no share.
  SharePercentColumns(std::span<GridColumn>(ColumnTable.data(), static_cast<std::size_t>(TotalCols)), cellAreaWidth);
  FrozenCols = static_cast<std::int16_t>(fixedCols_ + SplitCols);
}

// --- Row looks -------------------------------------------------------------------

void QuelGrid::SetRowBackColor(std::int16_t row, std::int32_t colour) {
  ChangeRow(row, true, [colour](GridCellLook& look) { StoreBackColorDerived(look, colour); });
}
void QuelGrid::SetRowBorderColor(std::int16_t row, std::int32_t colour) {
  ChangeRow(row, true, [colour](GridCellLook& look) { look.BorderColor = colour; });
}
void QuelGrid::SetRowForeColor(std::int16_t row, std::int32_t colour) {
  ChangeRow(row, true, [colour](GridCellLook& look) { look.ForeColor = colour; });
}
void QuelGrid::SetRowGradientEnd(std::int16_t row, std::int32_t colour) {
  ChangeRow(row, true, [colour](GridCellLook& look) { StoreGradientEnd(look, colour); });
}
void QuelGrid::SetRowGradientMode(std::int16_t row, std::int32_t mode) {
  ChangeRow(row, true, [mode](GridCellLook& look) { look.GradientMode = mode; });
}
void QuelGrid::SetRowStyle(std::int16_t row, std::int32_t style) {
  ChangeRow(row, true, [style](GridCellLook& look) { look.Style = style; });
}
void QuelGrid::SetRowTextAlign(std::int16_t row, std::int32_t alignment) {
  const std::int32_t common = CommonTextFlags_;
  ChangeRow(row, true, [alignment, common](GridCellLook& look) {
    look.TextAlignment = NextTextAlignment(look.TextAlignment, alignment, common);
  });
}
void QuelGrid::SetRowEnabled(std::int16_t row, bool enabled) {
  ChangeRow(row, false, [enabled](GridCellLook& look) { look.Disabled = !enabled; });
}
void QuelGrid::SetRowMode(std::int16_t row, std::int32_t mode) {
  // The fixed columns and the filler column keep their modes.
  ChangeRowCells(InternalRow(row), fixedCols_, LastColIndex, true, [mode](GridCellLook& look) { StoreMode(look, mode); });
}

std::int32_t QuelGrid::RowLineColor(std::int16_t row) const { return RowAt(row).LineColor; }
void QuelGrid::SetRowLineColor(std::int16_t row, std::int32_t colour) {
  const std::int16_t internal = InternalRow(row);
  RowTable[static_cast<std::size_t>(internal)].LineColor = colour;
  for (int c = 0; c <= LastColIndex; ++c) RedrawCell({internal, static_cast<std::int16_t>(c)});
}

bool QuelGrid::RowHide(std::int16_t row) const { return RowAt(row).Hidden; }
void QuelGrid::SetRowHide(std::int16_t row, bool hide) {
  if (hide) {
    HideRow(row, 1);
  } else {
    ShowRow(row, 1);
  }
  Mark("RowHide");
}

bool QuelGrid::RowResize(std::int16_t row) const { return RowAt(row).Resizable; }
void QuelGrid::SetRowResize(std::int16_t row, bool resizable) {
  GridRow& record = RowAt(row);
  if (record.Resizable == resizable) return;
  record.Resizable = resizable;
  Mark("RowResize");
}

// --- Common text flags -----------------------------------------------------------

void QuelGrid::SetCommonTextAlign(std::int32_t flags) {
  const std::int32_t common = flags | 2048;  // no prefix characters, always
  auto normal = std::make_shared<GridCellLook>(*NormalLook);
  normal->TextAlignment = DefaultTextAlign_ | common;
  NormalLook = std::move(normal);
  auto fixed = std::make_shared<GridCellLook>(*FixedLook);
  fixed->TextAlignment = DefaultTextAlignFixed_ | common;
  FixedLook = std::move(fixed);
  CommonTextFlags_ = common;
  // Flags are only ever added to the cells; the column looks stay.
  const auto add = [flags](GridCellLook& look) { look.TextAlignment |= flags; };
  LookChanger<decltype(add)> changed(add);
  GridRowEditor editor;
  for (GridRow& row : RowTable) {
    editor.Apply(row, [&](auto& elements) {
      for (auto& element : elements) SetLookOf(element, changed(LookOf(element)));
    });
  }
  RequestGridRepaint();
  Mark("CommonTextAlign");
}

}  // namespace quel
