// One cell's look and the rectangle setters. Looks are shared: a change
// gives the cell its own copy.
#include <algorithm>
#include <cmath>
#include <memory>

#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/looks/text_alignment.h"
#include "companions/quelgrid/model/grid_error.h"
#include "core/colours/ole_colour.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

template <class Change>
void QuelGrid::ChangeLook(Place place, Change change) {
  GridCellRecord& cell = CellRecord(place);
  auto look = std::make_shared<GridCellLook>(*cell.Look);
  change(*look);
  cell.Look = std::move(look);
}

// Stores a field when it differs and repaints the cell.
template <class Value, class Field>
void QuelGrid::SetPlain(std::int16_t row, std::int16_t col, Value value, Field field) {
  const Place place = Locate(row, col);
  GridCellLook current = LookAt(place);
  if (current.*field == value) return;
  ChangeLook(place, [&](GridCellLook& look) { look.*field = value; });
  RedrawCell(place);
}

std::int32_t QuelGrid::CellBackColor(std::int16_t row, std::int16_t col) const { return CellLook(row, col).BackColor; }

void QuelGrid::SetCellBackColor(std::int16_t row, std::int16_t col, std::int32_t colour) {
  const Place place = Locate(row, col);
  ChangeLook(place, [&](GridCellLook& look) { StoreBackColorDerived(look, colour); });
  RedrawCell(place);
}

std::int32_t QuelGrid::CellForeColor(std::int16_t row, std::int16_t col) const { return CellLook(row, col).ForeColor; }

void QuelGrid::SetCellForeColor(std::int16_t row, std::int16_t col, std::int32_t colour) {
  SetPlain(row, col, colour, &GridCellLook::ForeColor);
}

std::int32_t QuelGrid::CellBorderColor(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).BorderColor;
}

void QuelGrid::SetCellBorderColor(std::int16_t row, std::int16_t col, std::int32_t colour) {
  SetPlain(row, col, colour, &GridCellLook::BorderColor);
}

bool QuelGrid::ButtonPressed(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return cell && cell->ButtonPressed;
}

void QuelGrid::SetButtonPressed(std::int16_t row, std::int16_t col, bool pressed) {
  const Place place = Locate(row, col);
  if (ButtonPressed(row, col) == pressed) return;
  CellRecord(place).ButtonPressed = pressed;
  RedrawCell(place);
}

bool QuelGrid::CellEnabled(std::int16_t row, std::int16_t col) const { return !CellLook(row, col).Disabled; }

void QuelGrid::SetCellEnabled(std::int16_t row, std::int16_t col, bool enabled) {
  // Stored without comparing and without a repaint: the next paint shows it.
  ChangeLook(Locate(row, col), [&](GridCellLook& look) { look.Disabled = !enabled; });
}

void QuelGrid::SetCheckEnable(std::int16_t row, std::int16_t col, bool enabled) {
  SetPlain(row, col, !enabled, &GridCellLook::Disabled);
}

bool QuelGrid::CellFontBold(std::int16_t row, std::int16_t col) const { return CellLook(row, col).FontBold; }
void QuelGrid::SetCellFontBold(std::int16_t row, std::int16_t col, bool value) {
  SetPlain(row, col, value, &GridCellLook::FontBold);
}
bool QuelGrid::CellFontItalic(std::int16_t row, std::int16_t col) const { return CellLook(row, col).FontItalic; }
void QuelGrid::SetCellFontItalic(std::int16_t row, std::int16_t col, bool value) {
  SetPlain(row, col, value, &GridCellLook::FontItalic);
}
bool QuelGrid::CellFontUnderline(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).FontUnderline;
}
void QuelGrid::SetCellFontUnderline(std::int16_t row, std::int16_t col, bool value) {
  SetPlain(row, col, value, &GridCellLook::FontUnderline);
}
bool QuelGrid::CellFontStrikeThrough(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).FontStrikeThrough;
}
void QuelGrid::SetCellFontStrikeThrough(std::int16_t row, std::int16_t col, bool value) {
  SetPlain(row, col, value, &GridCellLook::FontStrikeThrough);
}
std::int16_t QuelGrid::CellFontSize(std::int16_t row, std::int16_t col) const { return CellLook(row, col).FontSize; }
void QuelGrid::SetCellFontSize(std::int16_t row, std::int16_t col, std::int16_t size) {
  SetPlain(row, col, size, &GridCellLook::FontSize);
}
std::string QuelGrid::CellFontName(std::int16_t row, std::int16_t col) const { return CellLook(row, col).FontName; }
void QuelGrid::SetCellFontName(std::int16_t row, std::int16_t col, const std::string& name) {
  SetPlain(row, col, name, &GridCellLook::FontName);
}

std::int32_t QuelGrid::CellGradientEnd(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).GradientEnd;
}

void QuelGrid::SetCellGradientEnd(std::int16_t row, std::int16_t col, std::int32_t colour) {
  const Place place = Locate(row, col);
  ChangeLook(place, [&](GridCellLook& look) {
    look.GradientEnd = colour;
    if (const auto rgb = OleTranslateColor(colour)) look.GradientStop = ShadeColor(static_cast<std::int32_t>(*rgb), 0);
  });
  RedrawCell(place);
}

std::int32_t QuelGrid::CellGradientMode(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).GradientMode;
}

void QuelGrid::SetCellGradientMode(std::int16_t row, std::int16_t col, std::int32_t mode) {
  const Place place = Locate(row, col);
  ChangeLook(place, [&](GridCellLook& look) { look.GradientMode = mode; });
  RedrawCell(place);
}

std::int32_t QuelGrid::CellMode(std::int16_t row, std::int16_t col) const { return CellLook(row, col).Mode; }

void QuelGrid::SetCellMode(std::int16_t row, std::int16_t col, std::int32_t mode) {
  constexpr std::int32_t kCheckBoxMode = 1;
  constexpr std::int32_t kCentredText = 1;
  const Place place = Locate(row, col);
  if (LookAt(place).Mode == mode) return;
  ChangeLook(place, [&](GridCellLook& look) {
    look.Mode = mode;
    // A check box is placed by the alignment alone: every other flag goes.
    if (mode == kCheckBoxMode) look.TextAlignment = kCentredText;
  });
  RedrawCell(place);
}

std::int32_t QuelGrid::CellPictureAlignment(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).PictureAlignment;
}
void QuelGrid::SetCellPictureAlignment(std::int16_t row, std::int16_t col, std::int32_t alignment) {
  SetPlain(row, col, alignment, &GridCellLook::PictureAlignment);
}
std::int32_t QuelGrid::CellStyle(std::int16_t row, std::int16_t col) const { return CellLook(row, col).Style; }
void QuelGrid::SetCellStyle(std::int16_t row, std::int16_t col, std::int32_t style) {
  SetPlain(row, col, style, &GridCellLook::Style);
}

std::int32_t QuelGrid::TextAlignment(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).TextAlignment ^ CommonTextFlags_;
}

void QuelGrid::SetTextAlignment(std::int16_t row, std::int16_t col, std::int32_t alignment) {
  const Place place = Locate(row, col);
  const std::int32_t stored = LookAt(place).TextAlignment;
  if (stored == alignment) return;
  const std::int32_t next = NextTextAlignment(stored, alignment, CommonTextFlags_);
  ChangeLook(place, [&](GridCellLook& look) { look.TextAlignment = next; });
  RedrawCell(place);
}

std::int16_t QuelGrid::TextMarginLeft(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).TextMarginLeft;
}

void QuelGrid::SetTextMarginLeft(std::int16_t row, std::int16_t col, std::int16_t margin) {
  if (margin < 0) return;  // ignored before the indexes are looked at
  SetPlain(row, col, margin, &GridCellLook::TextMarginLeft);
}

std::int16_t QuelGrid::TextMarginRight(std::int16_t row, std::int16_t col) const {
  return CellLook(row, col).TextMarginRight;
}

void QuelGrid::SetTextMarginRight(std::int16_t row, std::int16_t col, std::int16_t margin) {
  if (margin < 0) return;
  SetPlain(row, col, margin, &GridCellLook::TextMarginRight);
}

namespace {

struct GridRectangle {
  std::int16_t row1, col1, row2, col2;
};

// Corners to internal indexes, ordered; each cell is checked as it is reached.
GridRectangle OrderedRectangle(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                               std::int16_t fixedRows, std::int16_t fixedCols) {
  GridRectangle r{AddIn16Bits(row1, fixedRows), AddIn16Bits(col1, fixedCols), AddIn16Bits(row2, fixedRows),
                  AddIn16Bits(col2, fixedCols)};
  if (r.row1 > r.row2) std::swap(r.row1, r.row2);
  if (r.col1 > r.col2) std::swap(r.col1, r.col2);
  return r;
}

}  // namespace

// Changes every cell of a rectangle row by row, repainting each before the
// next; a cell outside the table stops it there.
template <class Change>
void QuelGrid::ChangeRectangle(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                               Change change) {
  const GridRectangle rect = OrderedRectangle(row1, col1, row2, col2, fixedRows_, fixedCols_);
  for (auto r = rect.row1; r <= rect.row2; ++r) {
    for (auto c = rect.col1; c <= rect.col2; ++c) {
      const Place place = Locate(static_cast<std::int16_t>(r - fixedRows_), static_cast<std::int16_t>(c - fixedCols_));
      ChangeLook(place, change);
      RedrawCell(place);
    }
  }
}

void QuelGrid::SetCellsBackColor(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                                 std::int32_t colour) {
  ChangeRectangle(row1, col1, row2, col2, [&](GridCellLook& look) { look.BackColor = colour; });
}

void QuelGrid::SetCellsForeColor(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                                 std::int32_t colour) {
  ChangeRectangle(row1, col1, row2, col2, [&](GridCellLook& look) { look.ForeColor = colour; });
}

void QuelGrid::SetCellsFont(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2,
                            const GridFont* font) {
  OrderedRectangle(row1, col1, row2, col2, fixedRows_, fixedCols_);  // overflow comes before the missing font
  if (!font) throw GridError(GridErrorNumber::kObjectNotSet);
  ChangeRectangle(row1, col1, row2, col2, [&](GridCellLook& look) { StoreFont(look, *font); });
}

}  // namespace quel
