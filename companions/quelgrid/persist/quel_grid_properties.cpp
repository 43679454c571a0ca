// The grid's life as a control: a new grid's factory and saved defaults, the
// 49 saved properties read and written by key, the first show and resizes.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/model/column_settings.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/persist/grid_property_bag.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

// OLE system colours: the high bit marks an index into the system's colour table, held in the low
// byte. As signed 32-bit numbers they are negative, so kWindowBackground is saved as the text
// -2147483643.
constexpr std::int32_t kWindowBackground = static_cast<std::int32_t>(0x80000005);
constexpr std::int32_t kWindowText = static_cast<std::int32_t>(0x80000008);
constexpr std::int32_t kButtonFace = static_cast<std::int32_t>(0x8000000F);
constexpr std::int32_t kButtonText = static_cast<std::int32_t>(0x80000012);
constexpr std::int32_t kHighlight = static_cast<std::int32_t>(0x8000000D);
constexpr std::int32_t kHighlightText = static_cast<std::int32_t>(0x8000000E);

std::string BagBool(bool value) { return value ? "True" : "False"; }

// A whole number within [low, high]; none for anything else.
std::optional<std::int64_t> BagWhole(std::string_view text, std::int64_t low, std::int64_t high) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The number must fill the whole trimmed text: " 12 " is 12, while "12 px", "+5" and an empty
  // text give none.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// The words must match in letter case; any other text has to be a 32-bit whole number, so "-1" is
// true, "0" is false and "true" is refused.
std::optional<bool> BagBoolValue(std::string_view text) {
  if (text == "True") return true;
  if (text == "False") return false;
  if (const auto number = BagWhole(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())) {
    return *number != 0;
  }
  return std::nullopt;
}

// The name goes last because it may hold commas itself. A bold font of size 9 with charset 0
// becomes "9,1,0,0,0,0,Name".
std::string BagFont(const GridFont& font) {
  char size[32];
  const auto written = std::to_chars(size, size + sizeof size, font.Size);
  return std::string(size, written.ptr) + "," + (font.Bold ? "1" : "0") + "," + (font.Italic ? "1" : "0") + "," +
         (font.Underline ? "1" : "0") + "," + (font.Strikethrough ? "1" : "0") + "," + std::to_string(font.Charset) +
         "," + font.Name;
}

// Cuts at the first six commas and takes the rest as the name, commas included. The font is built
// in a local, so a text refused halfway changes nothing in the grid.
std::optional<GridFont> BagFontValue(std::string_view text) {
  std::vector<std::string_view> parts;
  for (int i = 0; i < 6; ++i) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    parts.push_back(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  GridFont font;
  font.Name = std::string(text);
  const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), font.Size);
  // Written as a negated comparison so that a size that is not a number is refused along with zero
  // and negative ones.
  if (error != std::errc() || end != parts[0].data() + parts[0].size() || !(font.Size > 0)) return std::nullopt;
  bool* flags[] = {&font.Bold, &font.Italic, &font.Underline, &font.Strikethrough};
  for (int i = 0; i < 4; ++i) {
    // parts[0] is the size, so the four flags are parts 1 to 4 and the charset is part 5. A flag
    // other than "0" or "1" refuses the whole font.
    if (parts[static_cast<std::size_t>(i) + 1] != "0" && parts[static_cast<std::size_t>(i) + 1] != "1") return std::nullopt;
    *flags[i] = parts[static_cast<std::size_t>(i) + 1] == "1";
  }
  const auto charset = BagWhole(parts[5], -32768, 32767);
  if (!charset) return std::nullopt;
  font.Charset = static_cast<std::int16_t>(*charset);
  return font;
}

// Saved-defaults tokens: the number the whole token is (rounded), or none.
std::optional<std::int64_t> DefaultsNumber(std::string_view token, std::int64_t low, std::int64_t high) {
  double value = 0;
  if (!ParseGridNumber(token, value)) return std::nullopt;
  // The range is tested on the rounded double, before the conversion, because converting a double
  // that does not fit is undefined. "20.6" gives 21, and "40000" gives none for a 16-bit field.
  const double rounded = std::nearbyint(value);
  if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high)) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

// Adds as int, where two 16-bit values cannot overflow: 20000 + 20000 is 40000 and so too large.
bool AddsBeyond16Bits(std::int16_t a, std::int16_t b) { return static_cast<int>(a) + b > 32767; }

}  // namespace

// One saved property: its key, its default as text, how it reads from the
// grid and how a text goes back into the grid's field (false: not taken).
struct QuelGrid::SavedProperty {
  const char* key;
  // Takes the container's font because the two font properties default to it; the other defaults
  // ignore the argument.
  std::function<std::string(const GridFont& ambient)> defaultText;
  std::function<std::string(const QuelGrid&)> get;
  // On false the field keeps the value it had.
  std::function<bool(QuelGrid&, std::string_view)> set;
};

// Builds the table that ReadProperties and WriteProperties both walk, once, on the first call. The
// helpers below make a getter and setter pair from a pointer to a member, so one entry serves any
// grid. The functions kept in the table must capture by value, since they outlive this call; the
// helpers that capture by reference run only while the table is built. The order of entries is the
// order of the lines when an empty bag is filled.
const std::vector<QuelGrid::SavedProperty>& QuelGrid::SavedProperties() {
  using Ambient = const GridFont&;
  const auto fixed = [](std::string text) { return [text](Ambient) { return text; }; };
  // `low` is the only difference between plain 16-bit fields and counts: "-1" is taken for
  // DefaultWidth and refused for Rows.
  const auto ranged16 = [](std::int16_t QuelGrid::*field, std::int64_t low) {
    return std::pair{[field](const QuelGrid& grid) { return std::to_string(grid.*field); },
                     [field, low](QuelGrid& grid, std::string_view text) {
                       const auto value = BagWhole(text, low, 32767);
                       if (value) grid.*field = static_cast<std::int16_t>(*value);
                       return value.has_value();
                     }};
  };
  const auto i16 = [&](std::int16_t QuelGrid::*field) { return ranged16(field, -32768); };
  // Counts of rows and columns cannot be negative.
  const auto count = [&](std::int16_t QuelGrid::*field) { return ranged16(field, 0); };
  const auto i32 = [](std::int32_t QuelGrid::*field) {
    return std::pair{[field](const QuelGrid& grid) { return std::to_string(grid.*field); },
                     [field](QuelGrid& grid, std::string_view text) {
                       // Colours are written as the unsigned numbers they are read as too.
                       const auto value = BagWhole(text, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::uint32_t>::max());
                       // Going through the unsigned type maps both spellings of a colour to the
                       // same bits: 2147483653 and -2147483643 are both 0x80000005.
                       if (value) grid.*field = static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
                       return value.has_value();
                     }};
  };
  const auto boolean = [](bool QuelGrid::*field) {
    return std::pair{[field](const QuelGrid& grid) { return BagBool(grid.*field); },
                     [field](QuelGrid& grid, std::string_view text) {
                       const auto value = BagBoolValue(text);
                       if (value) grid.*field = *value;
                       return value.has_value();
                     }};
  };
  const auto font = [](GridFont QuelGrid::*field) {
    return std::pair{[field](const QuelGrid& grid) { return BagFont(grid.*field); },
                     [field](QuelGrid& grid, std::string_view text) {
                       const auto value = BagFontValue(text);
                       if (value) grid.*field = *value;
                       return value.has_value();
                     }};
  };
  // Takes any text, so these properties are not reported as problems.
  const auto text = [](std::string QuelGrid::*field) {
    return std::pair{[field](const QuelGrid& grid) { return grid.*field; },
                     [field](QuelGrid& grid, std::string_view value) {
                       grid.*field = std::string(value);
                       return true;
                     }};
  };
  const auto entry = [](const char* key, std::function<std::string(Ambient)> defaultText, auto access) {
    return SavedProperty{key, std::move(defaultText), access.first, access.second};
  };
  // The default is spelled by std::to_string, as the getter spells the value. The bag compares
  // texts, so a default written in another form, such as hexadecimal, would get an unchanged
  // colour stored.
  const auto colour = [&](const char* key, std::int32_t QuelGrid::*field, std::int32_t value) {
    return entry(key, fixed(std::to_string(value)), i32(field));
  };
  const auto ambient = [](Ambient container) { return BagFont(container); };
  // Each default must be a text its own setter accepts, because ReadProperties puts defaults into
  // the grid through that setter and ignores its answer.
  static const std::vector<SavedProperty> table = {
      entry("PropColumns", fixed(""), text(&QuelGrid::PropColumns_)),
      entry("Enabled", fixed("True"), boolean(&QuelGrid::Enabled_)),
      entry("DefaultMode", fixed("0"), i32(&QuelGrid::DefaultMode_)),
      colour("DefaultBkColor", &QuelGrid::DefaultBkColor_, kWindowBackground),
      colour("DefaultForeColor", &QuelGrid::DefaultForeColor_, kWindowText),
      colour("DefaultLineColor", &QuelGrid::DefaultLineColor_, kButtonFace),
      colour("DefaultBkColorFixed", &QuelGrid::DefaultBkColorFixed_, kButtonFace),
      colour("DefaultForeColorFixed", &QuelGrid::DefaultForeColorFixed_, kButtonText),
      colour("BackColorSel", &QuelGrid::BackColorSel_, kHighlight),
      colour("ForeColorSel", &QuelGrid::ForeColorSel_, kHighlightText),
      entry("DefaultHeight", fixed("21"), i16(&QuelGrid::DefaultHeight_)),
      entry("DefaultWidth", fixed("60"), i16(&QuelGrid::DefaultWidth_)),
      entry("DefaultHeightFixed", fixed("21"), i16(&QuelGrid::DefaultHeightFixed_)),
      entry("DefaultWidthFixed", fixed("60"), i16(&QuelGrid::DefaultWidthFixed_)),
      entry("DefaultTextAlign", fixed("0"), i32(&QuelGrid::DefaultTextAlign_)),
      entry("DefaultTextAlignFixed", fixed("0"), i32(&QuelGrid::DefaultTextAlignFixed_)),
      entry("Cols", fixed("1"), count(&QuelGrid::cols_)),
      entry("Rows", fixed("1"), count(&QuelGrid::rows_)),
      entry("FixedCols", fixed("0"), count(&QuelGrid::fixedCols_)),
      entry("FixedRows", fixed("0"), count(&QuelGrid::fixedRows_)),
      entry("BorderStyle", fixed("0"), i32(&QuelGrid::BorderStyle_)),
      colour("BackColor", &QuelGrid::BackColor_, kWindowBackground),
      entry("Font", ambient, font(&QuelGrid::Font_)),
      entry("FontFixed", ambient, font(&QuelGrid::FontFixed_)),
      entry("PictureBrightness", fixed("0"),
            std::pair{[](const QuelGrid& grid) { return std::to_string(grid.PictureBrightness_); },
                      [](QuelGrid& grid, std::string_view value) {
                        // Narrower than the 16-bit field: "256" is refused and the default 0 is
                        // used.
                        const auto number = BagWhole(value, 0, 255);
                        if (number) grid.PictureBrightness_ = static_cast<std::int16_t>(*number);
                        return number.has_value();
                      }}),
      // The picture travels in the bag beside the texts (see ReadProperties).
      entry("PictureMode", fixed("0"), i32(&QuelGrid::PictureMode_)),
      entry("ScrollHBar", fixed("1"), i32(&QuelGrid::ScrollHBar_)),
      entry("ScrollVBar", fixed("1"), i32(&QuelGrid::ScrollVBar_)),
      entry("GridLines", fixed("3"), i32(&QuelGrid::GridLines_)),
      entry("FocusRect", fixed("1"), i32(&QuelGrid::FocusRect_)),
      entry("UseMask", fixed("0"), i32(&QuelGrid::UseMask_)),
      entry("MaskColor", fixed("0"), i32(&QuelGrid::MaskColor_)),
      entry("ShowSplit", fixed("False"), boolean(&QuelGrid::ShowSplit_)),
      entry("ResizeMode", fixed("3"), i32(&QuelGrid::ResizeMode_)),
      entry("ResizingRows", fixed("False"), boolean(&QuelGrid::ResizingRows_)),
      entry("SelectMode", fixed("3"), i32(&QuelGrid::SelectMode_)),
      entry("SelectByRowCol", fixed("False"), boolean(&QuelGrid::SelectByRowCol_)),
      entry("Redraw", fixed("True"), boolean(&QuelGrid::Redraw_)),
      entry("GridLineWidth", fixed("1"), i16(&QuelGrid::GridLineWidth_)),
      entry("CaptionEnabled", fixed("False"), boolean(&QuelGrid::CaptionEnabled_)),
      entry("Caption", fixed(""), text(&QuelGrid::Caption_)),
      entry("VirtualPageSize", fixed("0"), count(&QuelGrid::VirtualPageSize_)),
      entry("ScrollBarSize", fixed("17"), i16(&QuelGrid::ScrollBarSize_)),
      entry("OLEDragMode", fixed("0"), i32(&QuelGrid::OleDragMode_)),
      entry("OLEDropMode", fixed("0"), i32(&QuelGrid::OleDropMode_)),
      entry("AdjustLast", fixed("0"), i32(&QuelGrid::AdjustLast_)),
      entry("Opacity", fixed("100"), i16(&QuelGrid::Opacity_)),
      entry("ScrollBarStyle", fixed("0"), i32(&QuelGrid::ScrollBarStyle_)),
  };
  return table;
}

// These values agree with the defaults in SavedProperties, so an untouched new grid writes none of
// them to a bag. Keep the two in step. Fields not named here keep what they already hold.
void QuelGrid::SetFactoryDefaults(const GridFont& ambientFont) {
  DefaultBkColorFixed_ = DefaultLineColor_ = kButtonFace;
  DefaultWidth_ = DefaultWidthFixed_ = 60;
  cols_ = rows_ = 1;
  fixedCols_ = fixedRows_ = 0;
  BackColorSel_ = kHighlight;
  ForeColorSel_ = kHighlightText;
  DefaultBkColor_ = kWindowBackground;
  DefaultForeColor_ = kWindowText;
  DefaultForeColorFixed_ = kButtonText;
  DefaultHeight_ = DefaultHeightFixed_ = 21;
  Font_ = FontFixed_ = ambientFont;
  GridLineWidth_ = 1;
  FocusRect_ = 1;
  ScrollHBar_ = ScrollVBar_ = 1;
  Redraw_ = true;
  ScrollBarSize_ = 17;
  GridLines_ = 3;
  ResizeMode_ = 3;
  SelectMode_ = 3;
  Opacity_ = 100;
}

// The start of a new grid, where ReadProperties is the start of a loaded one. Factory values come
// first and the saved defaults replace those they cover. The opacity blend, resize mode and layout
// are worked out afterwards, because they depend on the final values.
void QuelGrid::InitProperties(const GridFont& ambientFont, std::string_view savedDefaults) {
  SetFactoryDefaults(ambientFont);
  LoadSavedDefaults(savedDefaults);
  OpacityBlend_ = OpacityToBlend(Opacity_);
  // Rows and columns take the resize mode the grid reads, as a loaded grid's do.
  ApplyResizeMode();
  // In the designer a new grid paints at once, while a loaded one waits for its first resize.
  LiveRedraw = host_.IsDesignTime() || Redraw_;
  BuildGrid();
  RecalcLayout(HasPercentWidths);
}

void QuelGrid::LoadSavedDefaults(std::string_view text) {
  // Each token goes straight into its property; one that does not convert leaves it alone.
  const auto whole16 = [](std::int16_t& field) {
    return [&field](std::string_view token) {
      if (const auto value = DefaultsNumber(token, -32768, 32767)) field = static_cast<std::int16_t>(*value);
    };
  };
  const auto whole32 = [](std::int32_t& field) {
    return [&field](std::string_view token) {
      if (const auto value = DefaultsNumber(token, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max())) {
        field = static_cast<std::int32_t>(*value);
      }
    };
  };
  // Unlike a number, a flag is set by whatever token stands in its place: "1" is true and anything
  // else, an empty token too, is false.
  const auto flag = [](bool& field) { return [&field](std::string_view token) { field = token == "1"; }; };
  // The position in this list is the only link between a token and its property, so it must match
  // the order in SavedDefaultsText. "5;4;1;0;" sets 5 rows, 4 columns, 1 fixed row and no fixed
  // column, and leaves the rest alone. The readers hold references to this grid's fields and live
  // only for this call.
  const std::function<void(std::string_view)> readers[] = {
      whole16(rows_), whole16(cols_), whole16(fixedRows_), whole16(fixedCols_), whole16(DefaultHeight_),
      whole16(DefaultWidth_), whole16(DefaultHeightFixed_), whole16(DefaultWidthFixed_), whole16(GridLineWidth_),
      whole16(Opacity_), whole32(BorderStyle_), whole32(AdjustLast_), whole32(GridLines_), whole32(UseMask_),
      whole32(PictureMode_), flag(CaptionEnabled_), whole16(ScrollBarSize_), whole16(VirtualPageSize_),
      whole32(FocusRect_), whole32(ResizeMode_), whole32(SelectMode_), whole32(ScrollHBar_), whole32(ScrollVBar_),
      whole32(ScrollBarStyle_), flag(Redraw_), flag(ResizingRows_), flag(ShowSplit_), flag(SelectByRowCol_),
      whole32(DefaultTextAlign_), whole32(DefaultTextAlignFixed_)};
  // SplitToken removes what it reads, so it works on a copy.
  std::string rest(text);
  std::string token;
  std::size_t k = 0;
  // Ends when no separator is left, so a last value without its ";" is not read: "5;4" sets the
  // rows only. An empty text changes no property.
  while (SplitToken(";", token, rest, 0)) {
    // Values past the thirtieth (the picture brightness) are stored but not read.
    if (k < std::size(readers)) readers[k](token);
    ++k;
  }
  OpacityBlend_ = OpacityToBlend(Opacity_);
}

// Writes the values in the order LoadSavedDefaults reads them. A new value belongs at the end,
// since one put in the middle would shift the meaning of texts already stored.
std::string QuelGrid::SavedDefaultsText() const {
  const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
  const std::string values[] = {
      std::to_string(rows_), std::to_string(cols_), std::to_string(fixedRows_), std::to_string(fixedCols_),
      std::to_string(DefaultHeight_), std::to_string(DefaultWidth_), std::to_string(DefaultHeightFixed_),
      std::to_string(DefaultWidthFixed_), std::to_string(GridLineWidth_), std::to_string(Opacity_),
      std::to_string(BorderStyle_), std::to_string(AdjustLast_), std::to_string(GridLines_), std::to_string(UseMask_),
      std::to_string(PictureMode_), flag(CaptionEnabled_), std::to_string(ScrollBarSize_),
      std::to_string(VirtualPageSize_), std::to_string(FocusRect_), std::to_string(ResizeMode_),
      std::to_string(SelectMode_), std::to_string(ScrollHBar_), std::to_string(ScrollVBar_),
      std::to_string(ScrollBarStyle_), flag(Redraw_), flag(ResizingRows_), flag(ShowSplit_), flag(SelectByRowCol_),
      std::to_string(DefaultTextAlign_), std::to_string(DefaultTextAlignFixed_), std::to_string(PictureBrightness_)};
  std::string text;
  // The last value gets its ";" too, because the reader recognises a token by the separator after
  // it.
  for (const std::string& value : values) text += value + ";";
  return text;
}

// Loads a grid from a bag without stopping at a bad value: a refused one is replaced by its
// default and described in the returned list. A key missing from the bag means the default and is
// not reported. Values derived from the properties are worked out after the loop, when all of them
// are in place.
std::vector<std::string> QuelGrid::ReadProperties(const GridPropertyBag& bag, const GridFont& ambientFont) {
  std::vector<std::string> problems;
  for (const SavedProperty& property : SavedProperties()) {
    const std::string fallback = property.defaultText(ambientFont);
    const std::optional<std::string> stored = bag.Read(property.key);
    if (stored && property.set(*this, *stored)) continue;
    if (stored) problems.push_back(std::string(property.key) + ": \"" + *stored + "\" is not a value it takes");
    // Reached for missing and refused values alike, so nothing the grid held before the load
    // survives in a saved property.
    property.set(*this, fallback);
  }
  // Needs all four counts, so it cannot be part of a single setter. Rows 20000 with FixedRows
  // 20000 make 40000; all four counts then go back to their defaults, even when only one direction
  // is too large.
  if (AddsBeyond16Bits(rows_, fixedRows_) || AddsBeyond16Bits(cols_, fixedCols_)) {
    problems.push_back("Rows and Cols with the fixed ones exceed 32767");
    rows_ = cols_ = 1;
    fixedRows_ = fixedCols_ = 0;
  }
  // A bag without a picture clears the grid's own.
  Picture_ = bag.Picture();
  OpacityBlend_ = OpacityToBlend(Opacity_);
  // The editors keep the drop mode read; the combo and the surface take an
  // automatic drop as a manual one.
  OleDropModeSurface_ = OleDropMode_ == 2 ? 1 : OleDropMode_;
  ApplyResizeMode();
  BuildGrid();
  // In the designer painting stays off until Resize turns it on; at run time the saved Redraw
  // decides.
  LiveRedraw = host_.IsDesignTime() ? false : Redraw_;
  if (VirtualPageSize_ > 0) InitVirtualMode();
  RecalcLayout(HasPercentWidths);
  // Makes the next Show count as the first one, which is when a virtual grid asks for its rows.
  shown_ = false;
  return problems;
}

// The bag ends up with the values that differ from their defaults. A font equal to the ambient one
// is left out, so on loading it follows whatever font the container has then.
void QuelGrid::WriteProperties(GridPropertyBag& bag, const GridFont& ambientFont) const {
  for (const SavedProperty& property : SavedProperties()) {
    bag.Write(property.key, property.get(*this), property.defaultText(ambientFont));
  }
  bag.SetPicture(Picture_);
}

// The first show at run time of a grid with a virtual page size asks the host for the rows from
// the top. Other calls only record that the grid has been shown.
void QuelGrid::Show() {
  const bool first = !shown_;
  // Set before the early return, so a first show that fills nothing is used up as well.
  shown_ = true;
  if (!first || host_.IsDesignTime() || VirtualPageSize_ <= 0) return;
  VirtualOffset_ = 0;
  // Row numbers start at 0, so with 50 rows the last one asked for is 49.
  RaisePopulateGrid(0, 0, static_cast<std::int16_t>(rows_ - 1));
  RequestGridRepaint();
}

void QuelGrid::Resize() {
  // The designer paints from the first resize on.
  if (host_.IsDesignTime()) LiveRedraw = true;
  // An open edit is ended before the layout is worked out again.
  if (IsEditMode()) EndEdit();
  RecalcLayout(HasPercentWidths);
}

// Leaves edit mode first, while the selections and column settings still exist, then empties them
// and lets go of the picture. Property values such as the row and column counts stay as they are.
void QuelGrid::Terminate() {
  ExitEdit();
  Picture_.reset();
  RowSelection.clear();
  ColSelection.clear();
  SortColumns.clear();
  ColumnSettings = ColumnSettingSlots{};
}

// Cuts the next token off the front of `text`. With length 0 it looks for the separator; with
// another length it takes that many characters and drops the one after them without checking it:
// "abc;def" with length 3 gives "abc" and leaves "def".
bool QuelGrid::SplitToken(std::string_view separator, std::string& token, std::string& text, std::int16_t length) {
  if (length != 0) {
    // A negative length counts as 0: the token is empty and one character is still dropped. A
    // length beyond the text takes all of it.
    const auto count = static_cast<std::size_t>(std::max<std::int16_t>(length, 0));
    token = text.substr(0, count);
    text.erase(0, std::min(text.size(), count + 1));
    return true;
  }
  // The separator is found without regard to case.
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  // Finds the leftmost match; the bound keeps the comparison inside the text. An empty separator
  // matches nothing.
  for (std::size_t i = 0; !separator.empty() && i + separator.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < separator.size() && same; ++k) same = lower(text[i + k]) == lower(separator[k]);
    if (!same) continue;
    token = text.substr(0, i);
    text.erase(0, i + separator.size());
    return true;
  }
  // Without a match the token and the text are left unchanged, so a caller can still find the
  // remainder in `text`.
  return false;
}

}  // namespace quel
