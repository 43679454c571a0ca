// Stored column layouts: giving a setting to columns, switching the active
// one, capturing the columns into a slot; and the order columns were made in.
#include <algorithm>
#include <cmath>
#include <memory>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/live_redraw_pause.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/quel_grid_cell_changes.h"

namespace quel {
namespace {

constexpr std::int16_t kLastActiveSetting = 9;  // the column page's slots; 10 is kept in memory only

// Saving, copying and reading a slot throw on a bad index through this check, while
// SetColumnSetting ignores one quietly.
void CheckSlotIndex(std::int16_t index) {
  if (index < 0 || index >= static_cast<std::int16_t>(kColumnSettingSlots)) {
    throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  }
}

// The look fields a setting carries, for a column's look and its cells alike.
void StoreSettingLook(GridCellLook& look, const ColumnSettingEntry& entry, std::int32_t alignment) {
  // The alignment is a separate argument because the callers have already ORed the grid's own
  // flags into it; taking entry.TextAlignment here would lose them.
  look.Mode = entry.Mode;
  look.Style = entry.Style;
  look.TextAlignment = alignment;
  look.PictureAlignment = entry.PictureAlignment;
  look.TextMarginLeft = entry.TextMarginLeft;
  look.TextMarginRight = entry.TextMarginRight;
}

}  // namespace

void QuelGrid::GiveEntryToColumn(const ColumnSettingEntry& entry, GridColumn& column) {
  // The look is held by shared pointer, so the changes go into a copy that replaces it at the end.
  // Writing through the old pointer would also change it for anyone else holding it.
  auto look = std::make_shared<GridCellLook>(*column.Look);
  StoreSettingLook(*look, entry, entry.TextAlignment | CommonTextFlags_ | DefaultTextAlign_);
  column.ColFormat = entry.Format;
  column.WidthPercent = entry.WidthPercent;
  // The flag is only raised here, since other columns may still have percent widths when this one
  // has none.
  if (entry.WidthPercent > 0) HasPercentWidths = true;
  // A column hidden when the setting was saved keeps its width for ShowCol,
  // and so does a column that is hidden now.
  if (entry.Hidden || column.Hidden) {
    column.HiddenWidth = entry.Width;
    column.Width = 0;
    column.Hidden = true;
  } else {
    column.Width = entry.Width;
  }
  column.Look = std::move(look);
}

// Gives the active slot's entries to the columns from first on, and returns true when at least one
// column got an entry. With no column text set, nothing is applied and the columns stay as they
// were made.
bool QuelGrid::ApplySettingToNewColumns(std::int16_t first) {
  if (PropColumns_.empty()) return false;
  const ColumnSettingSlot& slot = ColumnSettings[static_cast<std::size_t>(ColumnSetting_)];
  bool given = false;
  for (int c = first; c <= LastColIndex; ++c) {
    const int k = c - fixedCols_;
    // Fixed columns give a negative k and have no entry. Columns beyond the slot's count or its
    // stored entries are passed over too.
    if (k < 0 || k >= slot.Count || k >= static_cast<int>(slot.Entries.size())) continue;
    const ColumnSettingEntry& entry = slot.Entries[static_cast<std::size_t>(k)];
    GridColumn& column = ColumnTable[static_cast<std::size_t>(c)];
    column.HeaderText = entry.HeaderText;
    // Cleared first because GiveEntryToColumn keeps a hidden column hidden; a new column has to
    // take this state from the entry alone.
    column.Hidden = false;
    GiveEntryToColumn(entry, column);
    // GiveEntryToColumn leaves the disabled state out, as SetColumnSetting relies on, so it is
    // added here in another copy of the look.
    auto look = std::make_shared<GridCellLook>(*column.Look);
    look->Disabled = entry.Disabled;
    column.Look = std::move(look);
    column.Resizable = !entry.FixedSize;
    given = true;
  }
  return given;
}

void QuelGrid::SetColumnSetting(std::int16_t index) {
  if (index < 0 || index > kLastActiveSetting) return;
  ColumnSetting_ = index;
  const ColumnSettingSlot& slot = ColumnSettings[static_cast<std::size_t>(index)];
  // An empty slot has no columns to offer, and going on would set the column count to zero.
  if (slot.Count == 0) return;  // the index stays chosen
  AddIn16Bits(slot.Count, fixedCols_);
  ClearColSelection();
  cols_ = slot.Count;
  // The count is changed before the entries are handed out, so that the loop below runs over the
  // new set of columns.
  SetColCount();
  // With fewer columns than before, the first column scrolled to may lie past the end; the view is
  // then moved back to the last one.
  if (layout_.FirstCol() > TotalCols) layout_.SetFirstCol(LastColIndex);
  for (int c = fixedCols_; c <= LastColIndex; ++c) {
    const auto k = static_cast<std::size_t>(c - fixedCols_);
    if (k >= slot.Entries.size()) break;
    const ColumnSettingEntry& entry = slot.Entries[k];
    const auto internal = static_cast<std::int16_t>(c);
    // The text goes to the lowest fixed row, the one SaveColumnSetting reads: with two fixed rows
    // that is row 1. An entry without a text leaves the present header standing.
    if (fixedRows_ > 0 && !entry.HeaderText.empty()) {
      CellRecord({static_cast<std::int16_t>(fixedRows_ - 1), internal}).Text = entry.HeaderText;
    }
    // Enabled, hidden and resize states stay each column's own.
    GiveEntryToColumn(entry, ColumnTable[static_cast<std::size_t>(c)]);
    const std::int32_t alignment = entry.TextAlignment | CommonTextFlags_ | DefaultTextAlign_;
    // The scrolling cells get the same look fields as the column itself; the range starts at
    // fixedRows_, so header cells keep their look.
    ChangeColumnCells(internal, fixedRows_, LastRowIndex, false,
                      [&entry, alignment](GridCellLook& look) { StoreSettingLook(look, entry, alignment); });
  }
  LayoutDirty = true;
  RecalcLayout(HasPercentWidths);
}

void QuelGrid::SetPropColumns(const std::string& text) {
  // Read when the grid is next built, not now.
  PropColumns_ = text;
  Mark("propColumns");
}

void QuelGrid::SaveColumnSetting(std::int16_t index) {
  CheckSlotIndex(index);
  ColumnSettingSlot& slot = ColumnSettings[static_cast<std::size_t>(index)];
  // Only scrolling columns are stored. With one fixed column, entry 0 holds internal column 1, and
  // applying the slot adds the same offset again.
  slot.Count = cols_;
  slot.Entries.resize(static_cast<std::size_t>(cols_));
  for (int j = 0; j < cols_; ++j) {
    const auto c = static_cast<std::int16_t>(j + fixedCols_);
    const GridColumn& column = ColumnTable[static_cast<std::size_t>(c)];
    ColumnSettingEntry& entry = slot.Entries[static_cast<std::size_t>(j)];
    // Without a fixed row there is no header to read, and an entry that existed before keeps its
    // text, because resize leaves existing entries alone.
    if (fixedRows_ > 0) {
      const GridCellRecord* header = FindCell({static_cast<std::int16_t>(fixedRows_ - 1), c});
      entry.HeaderText = header ? header->Text : std::string();
    }
    const GridCellLook& look = *column.Look;
    entry.Disabled = look.Disabled;
    // A hidden column is stored with the width it comes back with.
    entry.Width = column.Hidden ? column.HiddenWidth : column.Width;
    entry.WidthPercent = column.WidthPercent;
    entry.Format = column.ColFormat;
    entry.Hidden = column.Hidden;
    entry.Mode = look.Mode;
    entry.FixedSize = !column.Resizable;
    entry.PictureAlignment = look.PictureAlignment;
    entry.ListSource = column.ListSource;
    entry.Style = look.Style;
    // This value may already hold the grid's common and default flags. Applying the slot ORs them
    // in once more, which changes nothing while those flags stay the same.
    entry.TextAlignment = look.TextAlignment;
    entry.TextMarginLeft = look.TextMarginLeft;
    entry.TextMarginRight = look.TextMarginRight;
  }
}

// Both indexes are checked before anything is written. The target slot is replaced whole, its
// count and entries together, so the two cannot come from different slots.
void QuelGrid::CopyColumnSetting(std::int16_t index, std::int16_t toIndex) {
  CheckSlotIndex(index);
  CheckSlotIndex(toIndex);
  if (index == toIndex) return;
  ColumnSettings[static_cast<std::size_t>(toIndex)] = ColumnSettings[static_cast<std::size_t>(index)];
}

// The result refers to the stored slot itself, so a later save or copy into that slot changes what
// the caller sees.
const ColumnSettingSlot& QuelGrid::ColumnSettingSlotAt(std::int16_t index) const {
  CheckSlotIndex(index);
  return ColumnSettings[static_cast<std::size_t>(index)];
}

std::int16_t QuelGrid::ColOrder(const std::string& index) const {
  double number = 0;
  // Text that reads as a number is taken as a column number, so a column whose name is a number
  // cannot be reached by that name here.
  if (ParseGridNumber(index, number)) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined.
    const double rounded = std::nearbyint(number);
    if (rounded < -32768 || rounded > 32767) throw GridError(GridErrorNumber::kOverflow);
    return ColOrder(static_cast<std::int16_t>(rounded));
  }
  for (int c = 0; c <= LastColIndex; ++c) {
    // Names are compared with exact case and the first match wins. A fixed column gives a negative
    // number, as the result counts from the first scrolling column.
    if (ColumnTable[static_cast<std::size_t>(c)].Name == index) return static_cast<std::int16_t>(c - fixedCols_);
  }
  return kGridNone;
}

void QuelGrid::ReOrderCols() {
  {
    // The pause belongs to the inner block and ends with it, so the moves run under it and the
    // repaint after it does not.
    LiveRedrawPause pause(LiveRedraw, Redraw_);
    // A selection by order number: each misplaced column costs one move.
    for (int i = 0; i <= LastColIndex; ++i) {
      const int wanted = i - fixedCols_;
      // Columns left of i are already settled, so the search only looks to the right. Without
      // fixed columns, order numbers 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. If no column has the
      // wanted number, the one at i stays.
      if (ColumnTable[static_cast<std::size_t>(i)].OrderNo == wanted) continue;
      for (int j = i + 1; j <= LastColIndex; ++j) {
        if (ColumnTable[static_cast<std::size_t>(j)].OrderNo == wanted) {
          MoveCol(static_cast<std::int16_t>(j - fixedCols_), static_cast<std::int16_t>(wanted));
          break;
        }
      }
    }
  }
  host_.RepaintGrid();
}

void QuelGrid::Rebuild() {
  BuildGrid();
  // The percent flag is read after the build, so a width given while building counts in this
  // layout.
  RecalcLayout(HasPercentWidths);
}

}  // namespace quel
