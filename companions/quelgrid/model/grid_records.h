#pragma once
// The records of the grid: one cell's look (shared, immutable once stored),
// one cell, one row and one column.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quel {

// A colour in the two forms a gradient needs: RGB and 16-bit channels.
struct ShadedColor {
  std::int32_t Color = 0;
  std::uint16_t Red = 0;
  std::uint16_t Green = 0;
  std::uint16_t Blue = 0;
  std::uint16_t Alpha = 0;
  bool operator==(const ShadedColor&) const = default;
};

// A font as the grid reads it (the standard font object's properties).
struct GridFont {
  std::string Name;
  double Size = 8.0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  std::int16_t Charset = 0;
};

struct GridCellLook {
  std::int32_t Mode = 0;
  std::int32_t Style = 0;
  std::int32_t BackColor = 0;
  std::int32_t ForeColor = 0;
  std::int32_t PictureAlignment = 0;
  std::int32_t TextAlignment = 0;
  std::int16_t TextMarginLeft = 0;
  std::int16_t TextMarginRight = 0;
  std::string FontName;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikeThrough = false;
  std::int16_t FontSize = 0;
  std::int32_t FontCharset = 0;
  bool Disabled = false;
  std::int32_t LightColor = 0;
  std::int32_t BorderColor = 0;
  std::int32_t DarkColor = 0;
  std::int32_t GradientMode = 0;
  std::int32_t GradientEnd = 0;
  ShadedColor GradientStart;
  ShadedColor GradientStop;
  bool operator==(const GridCellLook&) const = default;
};

// Looks are shared between cells until one of them changes its own.
using GridLookRef = std::shared_ptr<const GridCellLook>;

// A span's master and extent, in internal indexes.
struct GridSpanBox {
  int row, col, rows, cols;
};

struct GridCellRecord {
  std::string Text;
  std::string Key;
  std::shared_ptr<void> Picture;  // the host's picture object; none when empty
  std::int16_t RowSpan = 0;
  std::int16_t ColSpan = 0;
  std::int16_t MasterRowOffset = 0;
  std::int16_t MasterColOffset = 0;
  bool ButtonPressed = false;
  GridLookRef Look;
};

// Per-column looks of a row that holds no cell records yet; rows made
// alike share one list.
using GridLookList = std::shared_ptr<const std::vector<GridLookRef>>;

struct GridRow {
  bool Selected = false;
  bool Resizable = true;
  std::int32_t LineColor = 0;
  std::int16_t Height = 0;
  std::int16_t HiddenHeight = 0;
  std::int32_t Spare = 0;  // read by no member; moves with the row
  bool Hidden = false;
  // Either Cells holds one record per column (filler included), or it is
  // empty and Looks gives each column's look of otherwise blank cells.
  std::vector<GridCellRecord> Cells;
  GridLookList Looks;
};

struct GridColumn {
  bool Selected = false;
  bool Resizable = true;
  std::int32_t LineColor = 0;
  std::int16_t Width = 0;
  std::int16_t HiddenWidth = 0;
  std::int16_t WidthPercent = 0;
  std::int16_t OrderNo = 0;
  std::string ColFormat;
  std::string ListSource;  // set by no member; kept in a saved column setting
  std::int32_t SortType = 0;
  std::int32_t SortCriteria = 0;
  bool SortUseKey = false;
  std::string Name;
  std::string HeaderText;
  bool Hidden = false;
  GridLookRef Look;
};

}  // namespace quel
