// Fitting rows and columns to their texts, measured in each cell's font,
// alignment and column format as the grid draws them.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/paint/cell_text.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/text/pattern_format.h"
#include "platform/drawing/text_measurer.h"

namespace quel {

namespace {

constexpr double kTwipsPerPixel = 15.0;

}  // namespace

// Returns a zero size when there is no measurer, no cell record or no text, and the fitting
// methods read zero as nothing to fit. The column's format is applied before measuring, since it
// can make the text longer or shorter than the stored one. `place.col` must be a valid column
// index.
QuelGrid::TextSize QuelGrid::MeasureCellText(Place place, std::int32_t boxWidth) const {
  const TextMeasurer* measurer = host_.Measurer();
  const GridCellRecord* cell = FindCell(place);
  if (measurer == nullptr || cell == nullptr || cell->Text.empty()) return {};
  const GridCellLook& look = LookAt(place);
  const std::string& format = ColumnTable[static_cast<std::size_t>(place.col)].ColFormat;
  const std::string text = format.empty() ? cell->Text : FormatWithPattern(cell->Text, format);
  const GridTextExtent extent = MeasureGridCellText(*measurer, GridCellFont(look), look.TextAlignment, text, boxWidth);
  return {extent.width, extent.height};
}

// Fits one row to the highest text in the given column, or across the columns for kGridNone. The
// arguments are public indexes, turned into internal ones first. A hidden row is left as it is.
void QuelGrid::AdjustHeight(std::int16_t row, std::int16_t col, bool alsoWidth) {
  const std::int16_t r = InternalRow(row);
  const int firstCol = col == kGridNone ? 0 : InternalCol(col);
  const int lastCol = col == kGridNone ? LastColIndex : firstCol;
  GridRow& record = RowTable[static_cast<std::size_t>(r)];
  if (record.Hidden) return;
  std::int32_t wanted = 0;
  bool widened = false;
  for (int c = firstCol; c <= lastCol; ++c) {
    const GridCellRecord* cell = FindCell({r, static_cast<std::int16_t>(c)});
    const auto mr = static_cast<std::int16_t>(r + (cell != nullptr ? cell->MasterRowOffset : 0));
    const auto mc = static_cast<std::int16_t>(c + (cell != nullptr ? cell->MasterColOffset : 0));
    const GridCellRecord* master = FindCell({mr, mc});
    const int colSpan = master != nullptr ? std::max<int>(master->ColSpan, 1) : 1;
    const int rowSpan = master != nullptr ? std::max<int>(master->RowSpan, 1) : 1;
    const GridCellLook& look = LookAt({mr, mc});
    std::int32_t room = 0;
    // A text may use the whole width of its span, cut off at the last column. With columns of 40
    // and 20 and margins of 2 and 2, the room is 60 - 12 = 48.
    for (int k = mc; k < mc + colSpan && k <= LastColIndex; ++k) room += ColumnTable[static_cast<std::size_t>(k)].Width;
    room -= look.TextMarginLeft + look.TextMarginRight + 8;
    if (room < 0) room = 1;
    const TextSize size = MeasureCellText({mr, mc}, room);
    // The other rows of a span already give part of the height.
    std::int32_t asked = size.height;
    for (int k = mr; k < mr + rowSpan && k <= LastRowIndex; ++k) {
      if (k != r) asked -= RowTable[static_cast<std::size_t>(k)].Height;
    }
    // Without the test an empty cell would still ask for 6 pixels, and a row without texts would
    // shrink to that.
    if (size.height > 0) wanted = std::max(wanted, asked + 6);
    if (alsoWidth && size.width > room) {
      ColumnTable[static_cast<std::size_t>(mc)].Width =
          static_cast<std::int16_t>(std::min<std::int32_t>(look.TextMarginLeft + size.width + look.TextMarginRight + 8, 32767));
      widened = true;
    }
    // Goes on behind the span, so its text is not measured again: a master in column 2 over three
    // columns sets c to 4, and the loop moves on to 5.
    if (colSpan > 1) c = mc + colSpan - 1;
  }
  // A row may grow no higher than the view. A fixed row is itself part of FixedHeight, so its
  // present height is added back: with a client height of 300, a bar of 16 and one fixed row of
  // 24, a scrolled row gets at most 260 and the fixed row 284.
  const std::int32_t room = layout_.ClientHeight() - layout_.HBarHeight() - layout_.FixedHeight();
  wanted = std::min(wanted, r < fixedRows_ ? room + record.Height : room);
  if (wanted > 0) {
    auto height = static_cast<std::int16_t>(std::min<std::int32_t>(wanted, 32767));
    // Redrawing is held off while the host hears of the new height, for the table still has the
    // old one.
    LiveRedraw = false;
    host_.ResizeRow(row, height);
    LiveRedraw = Redraw_;
    RowTable[static_cast<std::size_t>(r)].Height = std::max<std::int16_t>(height, 0);
  } else if (!widened) {
    return;
  }
  LayoutDirty = true;
  RecalcLayout();
}

void QuelGrid::AdjustWidth(std::int16_t col, std::int16_t row) {
  const std::int16_t c = InternalCol(col);
  // The caption in row 0 is drawn across the whole control, so its text must not decide the width
  // of one column.
  int firstRow = CaptionEnabled_ ? 1 : 0;
  int lastRow = LastRowIndex;
  if (row != kGridNone) {
    firstRow = lastRow = InternalRow(row);
    if (CaptionEnabled_ && firstRow == 0) return;
  }
  GridColumn& column = ColumnTable[static_cast<std::size_t>(c)];
  if (column.Hidden) return;
  // Each distinct text in one look and height is measured once.
  std::unordered_map<std::string, std::int32_t> measured;
  std::int32_t wanted = 0;
  for (int r = firstRow; r <= lastRow; ++r) {
    const GridCellRecord* cell = FindCell({static_cast<std::int16_t>(r), c});
    const auto mr = static_cast<std::int16_t>(r + (cell != nullptr ? cell->MasterRowOffset : 0));
    const auto mc = static_cast<std::int16_t>(c + (cell != nullptr ? cell->MasterColOffset : 0));
    const GridCellRecord* master = FindCell({mr, mc});
    const int rowSpan = master != nullptr ? std::max<int>(master->RowSpan, 1) : 1;
    const int colSpan = master != nullptr ? std::max<int>(master->ColSpan, 1) : 1;
    if (master == nullptr || master->Text.empty()) {
      if (rowSpan > 1) r = mr + rowSpan - 1;
      continue;
    }
    const GridCellLook& look = LookAt({mr, mc});
    const std::int32_t rowHeight = RowTable[static_cast<std::size_t>(mr)].Height;
    // The key holds what the measured width depends on: the text, the look by its address, the row
    // height, which can add width, and the master column, whose format changes the text.
    std::string key = master->Text;
    key += '\x1f' + std::to_string(reinterpret_cast<std::uintptr_t>(&look)) + '\x1f' + std::to_string(rowHeight) +
           '\x1f' + std::to_string(mc);
    auto found = measured.find(key);
    if (found == measured.end()) {
      const TextSize size = MeasureCellText({mr, mc}, 5);
      std::int32_t w = size.width;
      // A text too high for its row asks for extra width instead: 30 high in a row of 20 adds 14.
      if (size.height + 4 > rowHeight) w += size.height + 4 - rowHeight;
      found = measured.emplace(std::move(key), w).first;
    }
    if (found->second > 0) {
      std::int32_t asked = look.TextMarginLeft + found->second + look.TextMarginRight + 8;
      // The other columns of a span already give part of the width: 112 asked beside a neighbour
      // of 60 leaves 52 for this column.
      for (int k = mc; k < mc + colSpan && k <= LastColIndex; ++k) {
        if (k != c) asked -= ColumnTable[static_cast<std::size_t>(k)].Width;
      }
      wanted = std::max(wanted, asked);
    }
    if (rowSpan > 1) r = mr + rowSpan - 1;
  }
  if (wanted <= 0) return;
  const std::int32_t room = layout_.ClientWidth() - layout_.VBarWidth() - layout_.FixedWidth();
  // A frozen column counts in FixedWidth, so its own width is added back to the room. A scrolled
  // column is held to the view except under smooth scrolling, where it may be wider.
  if (c < FrozenCols) {
    LayoutDirty = true;
    wanted = std::min(wanted, room + column.Width);
  } else if (ScrollHBar_ != kGridScrollSmooth) {
    wanted = std::min(wanted, room);
  }
  auto width = static_cast<std::int16_t>(std::clamp<std::int32_t>(wanted, 0, 32767));
  LiveRedraw = false;
  host_.ResizeCol(col, width);
  LiveRedraw = Redraw_;
  ColumnTable[static_cast<std::size_t>(c)].Width = std::max<std::int16_t>(width, 0);
  RecalcLayout();
}

// Takes the height from the grid's own font, not from the cells' looks, and leaves the fixed rows
// alone. For 3 lines the sample is two line breaks and "Aj".
void QuelGrid::AutoSizeRows(std::int16_t lines) {
  const TextMeasurer* measurer = host_.Measurer();
  if (lines <= 0 || measurer == nullptr) return;
  std::string sample;
  for (int i = 1; i < lines; ++i) sample += '\n';
  sample += "Aj";
  LOGFONT font;
  // Points become twips, 20 to a point, and then pixels. The size is rounded first: 8.25 becomes
  // 8, which is 160 twips, 10.67 pixels and finally 11. A negative lfHeight asks for the character
  // height without the internal leading.
  font.lfHeight = -static_cast<std::int32_t>(std::nearbyint(std::round(Font_.Size) * 20.0 / kTwipsPerPixel));
  font.lfWeight = Font_.Bold ? 700 : 400;
  font.lfItalic = Font_.Italic ? 1 : 0;
  font.lfFaceName = Font_.Name.substr(0, LOGFONT::kFaceNameMaxLength);
  const GridTextExtent extent = MeasureGridCellText(*measurer, font, 0, sample, 5);
  DefaultHeight_ = static_cast<std::int16_t>(extent.height + 6);
  for (std::int16_t r = fixedRows_; r <= LastRowIndex; ++r) {
    GridRow& row = RowTable[static_cast<std::size_t>(r)];
    // A hidden row takes the height it shows with again.
    (row.Hidden ? row.HiddenHeight : row.Height) = DefaultHeight_;
  }
  RecalcLayout(HasPercentWidths);
}

void QuelGrid::CalcRectText(std::int16_t row, std::int16_t col, std::int32_t& width, std::int32_t& height) const {
  const Place place = Locate(row, col);
  const GridCellLook& look = LookAt(place);
  const std::int32_t margins = look.TextMarginLeft + look.TextMarginRight + 8;
  const TextSize size = MeasureCellText(place, ColumnTable[static_cast<std::size_t>(place.col)].Width - margins);
  width = size.width + margins;
  height = size.height + 4;
}

}  // namespace quel
