// Grid-wide appearance and the defaults that new cells, rows and columns
// receive; the caption, the fillers and the split bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/colours/ole_colour.h"

namespace quel {
namespace {

// Copy on write: the look is duplicated, the copy is changed and then the pointer is swapped.
// Cells or other holders that still point at the old look keep seeing its old values. The pointer
// is dereferenced unchecked, so a template must already hold a look.
template <class Change>
void ChangeTemplate(GridLookRef& look, Change change) {
  auto changed = std::make_shared<GridCellLook>(*look);
  change(*changed);
  look = std::move(changed);
}

// Stores a value that differs from the stored one; tells whether it did.
template <class Value>
bool Changes(Value& stored, Value value) {
  // A false result lets a setter return before it touches templates, repaints or marks the
  // property.
  if (stored == value) return false;
  stored = value;
  return true;
}

}  // namespace

// Applies one change to a rectangle of cells. Both ends of each range are inclusive and are
// internal table indexes, so the caller must keep them within RowTable and the row's elements.
template <class Change>
void QuelGrid::ChangeBlock(int firstRow, int lastRow, int firstCol, int lastCol, Change change) {
  // Empty ranges are normal here: with no fixed rows, ChangeFixedCells asks for rows 0 to -1.
  // Without this test an empty column range would still send each row through the editor.
  if (firstRow > lastRow || firstCol > lastCol) return;
  // One changer serves the whole block, not one per row, so cells in different rows that shared a
  // look can share the changed one too.
  LookChanger<Change> changed(change);
  GridRowEditor editor;
  for (int r = firstRow; r <= lastRow; ++r) {
    editor.Apply(RowTable[static_cast<std::size_t>(r)], [&](auto& elements) {
      for (int c = firstCol; c <= lastCol; ++c) {
        auto& element = elements[static_cast<std::size_t>(c)];
        SetLookOf(element, changed(LookOf(element)));
      }
    });
  }
}

template <class Change>
void QuelGrid::ChangeNonFixedCells(Change change) {
  // The filler row and column are included.
  ChangeBlock(fixedRows_, TotalRows, fixedCols_, TotalCols, change);
}

// Covers the fixed area as two blocks that do not overlap. With 1 fixed row, 2 fixed columns,
// TotalRows 10 and TotalCols 5, the first takes row 0, columns 0 to 5, and the second rows 1 to
// 10, columns 0 to 1. The corner is therefore changed once, which matters for a change that is not
// repeatable.
template <class Change>
void QuelGrid::ChangeFixedCells(Change change) {
  ChangeBlock(0, fixedRows_ - 1, 0, TotalCols, change);
  ChangeBlock(fixedRows_, TotalRows, 0, fixedCols_ - 1, change);
}

void QuelGrid::RepaintWhole() {
  RequestGridRepaint();
}

// --- Defaults --------------------------------------------------------------------------

void QuelGrid::SetDefaultBkColor(std::int32_t colour) {
  if (!Changes(DefaultBkColor_, colour)) return;
  // The template is updated in both modes. Outside the designer this is the only look that
  // changes, so existing cells keep their colours.
  ChangeTemplate(NormalLook, [colour](GridCellLook& look) { StoreBackColorDerived(look, colour); });
  if (host_.IsDesignTime()) {
    // Only the colour: the cells keep their edges and gradients.
    ChangeNonFixedCells([colour](GridCellLook& look) { look.BackColor = colour; });
    RepaintWhole();
  }
  Mark("DefaultBkColor");
}

void QuelGrid::SetDefaultBkColorFixed(std::int32_t colour) {
  if (!Changes(DefaultBkColorFixed_, colour)) return;
  ChangeTemplate(FixedLook, [colour](GridCellLook& look) { StoreBackColorDerived(look, colour); });
  if (host_.IsDesignTime()) {
    // Unlike the cells in SetDefaultBkColor, existing fixed cells also have their light and border
    // colours reset to 0 along with the new background.
    ChangeFixedCells([colour](GridCellLook& look) {
      look.BackColor = colour;
      look.LightColor = 0;
      look.BorderColor = 0;
    });
    RepaintWhole();
  }
  Mark("DefaultBkColorFixed");
}

void QuelGrid::SetDefaultForeColor(std::int32_t colour) {
  if (!Changes(DefaultForeColor_, colour)) return;
  ChangeTemplate(NormalLook, [colour](GridCellLook& look) { look.ForeColor = colour; });
  if (host_.IsDesignTime()) {
    ChangeNonFixedCells([colour](GridCellLook& look) { look.ForeColor = colour; });
    RepaintWhole();
  }
  Mark("DefaultForeColor");
}

void QuelGrid::SetDefaultForeColorFixed(std::int32_t colour) {
  if (!Changes(DefaultForeColorFixed_, colour)) return;
  ChangeTemplate(FixedLook, [colour](GridCellLook& look) { look.ForeColor = colour; });
  if (host_.IsDesignTime()) {
    ChangeFixedCells([colour](GridCellLook& look) { look.ForeColor = colour; });
    RepaintWhole();
  }
  Mark("DefaultForeColorFixed");
}

void QuelGrid::SetDefaultMode(std::int32_t mode) {
  if (!Changes(DefaultMode_, mode)) return;
  ChangeTemplate(NormalLook, [mode](GridCellLook& look) { look.Mode = mode; });
  if (host_.IsDesignTime()) {
    ChangeNonFixedCells([mode](GridCellLook& look) { look.Mode = mode; });
    RepaintWhole();
  }
  Mark("DefaultMode");
}

void QuelGrid::SetDefaultTextAlign(std::int32_t alignment) {
  DefaultTextAlign_ = alignment;
  // The property keeps the bare alignment, while looks get it combined with the common flags. With
  // alignment 1 and flags 32, DefaultTextAlign_ holds 1 and the cells hold 33. There is no
  // equality test, so assigning the same alignment again reapplies it with the current flags.
  const std::int32_t stored = alignment | CommonTextFlags_;
  ChangeTemplate(NormalLook, [stored](GridCellLook& look) { look.TextAlignment = stored; });
  if (host_.IsDesignTime()) {
    ChangeNonFixedCells([stored](GridCellLook& look) { look.TextAlignment = stored; });
    RepaintWhole();
  }
  Mark("DefaultTextAlign");
}

void QuelGrid::SetDefaultTextAlignFixed(std::int32_t alignment) {
  // Existing fixed cells keep their alignment, in the designer too.
  DefaultTextAlignFixed_ = alignment;
  const std::int32_t stored = alignment | CommonTextFlags_;
  ChangeTemplate(FixedLook, [stored](GridCellLook& look) { look.TextAlignment = stored; });
  Mark("DefaultTextAlignFixed");
}

void QuelGrid::SetDefaultLineColor(std::int32_t colour) {
  if (!Changes(DefaultLineColor_, colour)) return;
  // Line colours belong to rows and columns, not to cell looks, so no template is involved. The
  // loops run to TotalRows and TotalCols and so reach the fillers as well.
  if (host_.IsDesignTime()) {
    for (int r = fixedRows_; r <= TotalRows; ++r) RowTable[static_cast<std::size_t>(r)].LineColor = colour;
    for (int c = fixedCols_; c <= TotalCols; ++c) ColumnTable[static_cast<std::size_t>(c)].LineColor = colour;
    RepaintWhole();
  }
  Mark("DefaultLineColor");
}

void QuelGrid::SetDefaultHeight(std::int16_t height) {
  if (!Changes(DefaultHeight_, height)) return;
  if (host_.IsDesignTime()) {
    // Stops at LastRowIndex, not at TotalRows as the colour loops do. Fixed rows are left to
    // SetDefaultHeightFixed.
    for (int r = fixedRows_; r <= LastRowIndex; ++r) RowTable[static_cast<std::size_t>(r)].Height = height;
    RecalcLayout(HasPercentWidths);
  }
  Mark("DefaultHeight");
}

void QuelGrid::SetDefaultHeightFixed(std::int16_t height) {
  if (!Changes(DefaultHeightFixed_, height)) return;
  if (host_.IsDesignTime()) {
    for (int r = 0; r < fixedRows_; ++r) RowTable[static_cast<std::size_t>(r)].Height = height;
    // Set before the recalculation, so that RecalcLayout already finds the flag raised.
    LayoutDirty = true;
    RecalcLayout(HasPercentWidths);
  }
  Mark("DefaultHeightFixed");
}

void QuelGrid::SetDefaultWidth(std::int16_t width) {
  if (!Changes(DefaultWidth_, width)) return;
  if (host_.IsDesignTime()) {
    for (int c = fixedCols_; c <= LastColIndex; ++c) ColumnTable[static_cast<std::size_t>(c)].Width = width;
    RecalcLayout(HasPercentWidths);
  }
  Mark("DefaultWidth");
}

void QuelGrid::SetDefaultWidthFixed(std::int16_t width) {
  if (!Changes(DefaultWidthFixed_, width)) return;
  if (host_.IsDesignTime()) {
    for (int c = 0; c < fixedCols_; ++c) ColumnTable[static_cast<std::size_t>(c)].Width = width;
    LayoutDirty = true;
    RecalcLayout(HasPercentWidths);
  }
  Mark("DefaultWidthFixed");
}

void QuelGrid::SetFont(const GridFont& font) {
  // The font is read now: a later change to the host's font object needs a new assignment.
  Font_ = font;
  // Capturing the font by reference is sound because the lambda runs before ChangeTemplate returns
  // and is not kept.
  ChangeTemplate(NormalLook, [&font](GridCellLook& look) { StoreFont(look, font); });
  if (host_.IsDesignTime()) {
    ChangeNonFixedCells([&font](GridCellLook& look) { StoreFont(look, font); });
    RepaintWhole();
  }
  Mark("Font");
}

void QuelGrid::SetFontFixed(const GridFont& font) {
  FontFixed_ = font;
  ChangeTemplate(FixedLook, [&font](GridCellLook& look) { StoreFont(look, font); });
  if (host_.IsDesignTime()) {
    ChangeFixedCells([&font](GridCellLook& look) { StoreFont(look, font); });
    RepaintWhole();
  }
  Mark("FontFixed");
}

// --- Appearance ------------------------------------------------------------------------

void QuelGrid::SetBackColor(std::int32_t colour) {
  if (!Changes(BackColor_, colour)) return;
  RepaintWhole();
  Mark("BackColor");
}

void QuelGrid::SetBackColorSel(std::int32_t colour) {
  if (Changes(BackColorSel_, colour)) Mark("BackColorSel");
}

void QuelGrid::SetForeColorSel(std::int32_t colour) {
  if (Changes(ForeColorSel_, colour)) Mark("ForeColorSel");
}

void QuelGrid::SetBorderStyle(std::int32_t style) {
  if (!Changes(BorderStyle_, style)) return;
  RecalcLayout(HasPercentWidths);
  Mark("BorderStyle");
}

void QuelGrid::SetGridLines(std::int32_t lines) {
  if (!Changes(GridLines_, lines)) return;
  RepaintWhole();
  Mark("GridLines");
}

void QuelGrid::SetGridLineWidth(std::int16_t width) {
  // A width of 0 is stored as 1. The substitution comes before the comparison, so assigning 0
  // while the width is already 1 counts as no change.
  if (!Changes(GridLineWidth_, width == 0 ? std::int16_t{1} : width)) return;
  RepaintWhole();
  Mark("GridLineWidth");
}

void QuelGrid::SetMaskColor(std::int32_t colour) {
  if (Changes(MaskColor_, colour)) Mark("MaskColor");
}

void QuelGrid::SetUseMask(std::int32_t mode) {
  if (Changes(UseMask_, mode)) Mark("UseMask");
}

void QuelGrid::SetPictureMode(std::int32_t mode) {
  if (!Changes(PictureMode_, mode)) return;
  RepaintWhole();
  Mark("PictureMode");
}

void QuelGrid::SetPicture(std::shared_ptr<void> picture) {
  // The grid takes a share in the picture's ownership. A null pointer is accepted and leaves the
  // grid without one.
  Picture_ = std::move(picture);
  RepaintWhole();
  Mark("Picture");
}

void QuelGrid::SetPictureBrightness(std::int16_t brightness) {
  // Values outside 0 to 100 are ignored and the previous brightness stays.
  if (brightness < 0 || brightness > 100) return;
  PictureBrightness_ = brightness;
  // Brightness matters only with a picture, so no repaint is requested without one.
  if (Picture_) RepaintWhole();
  Mark("PictureBrightness");
}

void QuelGrid::SetOpacity(std::int16_t opacity) {
  // Accepts 1 to 100. Zero is refused, unlike for the picture brightness.
  if (opacity <= 0 || opacity > 100) return;
  Opacity_ = opacity;
  // The blend value is derived from the opacity, so both must be updated together.
  OpacityBlend_ = OpacityToBlend(opacity);
  RepaintWhole();
  Mark("Opacity");
}

void QuelGrid::SetEnabled(bool enabled) {
  Enabled_ = enabled;
  Mark("Enabled");
}

void QuelGrid::SetScrollBarSize(std::int16_t size) {
  if (size == 0 || !Changes(ScrollBarSize_, size)) return;
  RecalcLayout(HasPercentWidths);
  Mark("ScrollBarSize");
}

void QuelGrid::SetScrollHBar(std::int32_t mode) {
  if (!Changes(ScrollHBar_, mode)) return;
  // The offset is reset first, so the layout is computed from the start position.
  layout_.ResetScrollOffset();
  RecalcLayout();
  Mark("ScrollHBar");
}

void QuelGrid::SetScrollVBar(std::int32_t mode) {
  constexpr std::int32_t kSmoothScrolling = 3;  // rows scroll whole or not at all
  constexpr std::int32_t kTrackScrolling = 2;
  // A virtual page would be refilled on every step of a tracked thumb.
  if (VirtualPageSize_ > 0 && mode == kTrackScrolling) mode = 1;
  if (mode == kSmoothScrolling || !Changes(ScrollVBar_, mode)) return;
  RecalcLayout();
  Mark("ScrollVBar");
}

void QuelGrid::SetScrollHEnabled(bool enabled) {
  ScrollHEnabled_ = enabled;
  Mark("ScrollHEnabled");
}

void QuelGrid::SetScrollVEnabled(bool enabled) {
  ScrollVEnabled_ = enabled;
  Mark("ScrollVEnabled");
}

void QuelGrid::SetOLEDragMode(std::int32_t& mode) {
  // The unsigned cast folds two tests into one: -1 becomes 4294967295 and fails, so only 0 and 1
  // pass.
  if (static_cast<std::uint32_t>(mode) >= 2) return;
  OleDragMode_ = mode;
  Mark("OLEDragMode");
}

void QuelGrid::SetOLEDropMode(std::int32_t& mode) {
  constexpr std::int32_t kAutomaticDrop = 2;
  if (mode < 0) return;
  OleDropMode_ = mode;
  // Mode is a reference, so the caller sees this replacement. A request for 2 leaves 2 in
  // OleDropMode_, but 1 in OleDropModeSurface_ and in the caller's variable.
  if (mode == kAutomaticDrop) mode = 1;
  OleDropModeSurface_ = mode;
  Mark("OLEDropMode");
}

std::int32_t QuelGrid::ColorBrightness(std::int32_t colour, std::int16_t percent) {
  if (percent < -100 || percent > 100) return 0;
  const std::optional<ColourRef> rgb = OleTranslateColor(colour);
  // A colour that cannot be translated gives 0, as does a percentage out of range. Since 0 is also
  // black, the result alone does not tell failure from a black shade.
  return rgb ? ShadeColor(static_cast<std::int32_t>(*rgb), percent).Color : 0;
}

// --- Caption, fillers, split bar -------------------------------------------------------

void QuelGrid::SetCaption(const std::string& caption) {
  if (host_.IsDesignTime()) {
    // A caption typed in the designer gets a fixed row of its own; clearing it takes the row away.
    if (!Caption_.empty() && caption.empty()) {
      // The flag is switched before SetFixedRows, so that call already runs with the new caption
      // state.
      CaptionEnabled_ = false;
      SetFixedRows(static_cast<std::int16_t>(fixedRows_ - 1));
    } else if (Caption_.empty() && !caption.empty() && !CaptionEnabled_) {
      CaptionEnabled_ = true;
      SetFixedRows(AddIn16Bits(fixedRows_, 1));
    }
  }
  // Stored only now, because the tests above compare the old text with the new one.
  Caption_ = caption;
  ApplyCaption();
  if (CaptionEnabled_ && fixedRows_ > 0) RedrawCell({0, fixedCols_});
  Mark("Caption");
}

void QuelGrid::SetCaptionEnabled(bool enabled) {
  if (enabled == CaptionEnabled_) return;
  CaptionHeight_ = 0;
  if (enabled) {
    // CaptionHeight_ is already 0 and the flag still false at this point, so a refused request
    // leaves the caption consistently off.
    if (fixedRows_ == 0) return;  // no row to show it in
    CaptionHeight_ = RowTable[0].Height;
  }
  CaptionEnabled_ = enabled;
  ApplyCaption();
  RecalcLayout();
  Mark("CaptionEnabled");
}

void QuelGrid::SetAdjustLast(std::int32_t fillers) {
  constexpr std::int32_t kFillerRow = 1;
  constexpr std::int32_t kFillerCol = 2;
  if (fillers >= 0 && fillers <= 3) {
    // The value is a bit mask: 0 turns both fillers off, 1 means the row, 2 the column and 3 both.
    FillerRowActive_ = (fillers & kFillerRow) != 0;
    FillerColActive_ = (fillers & kFillerCol) != 0;
  }
  AdjustLast_ = fillers;
  RecalcLayout(true);
  Mark("AdjustLast");
}

void QuelGrid::SetShowSplit(bool show) {
  if (show == ShowSplit_) return;
  ShowSplit_ = show;
  if (SplitCols != 0) {
    // The split goes: the whole scrollable part starts again at its first column.
    SplitCols = 0;
    // With the split gone, only the fixed columns stay frozen. The first column and offset are set
    // before RecalcLayout, which then works from the new position.
    FrozenCols = fixedCols_;
    layout_.SetFirstCol(fixedCols_);
    layout_.ResetScrollOffset();
    RecalcLayout();
  } else {
    RepaintWhole();
  }
  Mark("ShowSplit");
}

void QuelGrid::SetSplitCols(std::int16_t count) {
  // The split needs ShowSplit_ and a count from 0 to LastColIndex - 1; other values are ignored.
  if (!ShowSplit_ || count == SplitCols || count < 0 || count >= LastColIndex) return;
  SplitCols = count;
  // FrozenCols counts the fixed columns too: a split of 2 with 1 fixed column freezes 3, and
  // scrolling starts at internal column 3. A count of 0 freezes just the fixed columns.
  FrozenCols = static_cast<std::int16_t>(count + fixedCols_);
  layout_.SetFirstCol(FrozenCols);
  RecalcLayout();
  Mark("SplitCols");
}

}  // namespace quel
