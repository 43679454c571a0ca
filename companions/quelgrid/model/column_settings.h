#pragma once
// The grid's stored column layouts (slots 0..10) and their text form: a flat
// sequence of tokens each followed by ";", one group per slot from slot 0 (a
// count, then that many entries of 14 fields). A string field is its length
// and then exactly that many characters, so texts may hold the separator.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct ColumnSettingEntry {
  std::string HeaderText;
  std::string ListSource;
  std::int32_t Mode = 0;
  std::int32_t Style = 0;
  std::string Format;
  std::int32_t TextAlignment = 0;
  std::int32_t PictureAlignment = 0;
  std::int16_t TextMarginLeft = 0;
  std::int16_t TextMarginRight = 0;
  std::int16_t Width = 0;
  std::int16_t WidthPercent = 0;
  bool Disabled = false;
  bool Hidden = false;
  bool FixedSize = false;
  bool operator==(const ColumnSettingEntry&) const = default;
};

struct ColumnSettingSlot {
  std::int16_t Count = 0;
  std::vector<ColumnSettingEntry> Entries;
};

inline constexpr std::size_t kColumnSettingSlots = 11;
// The slots the design-time page writes into the text; the last one lives in memory only.
inline constexpr std::size_t kWrittenColumnSettingSlots = 10;
using ColumnSettingSlots = std::array<ColumnSettingSlot, kColumnSettingSlots>;

// Reads the text into the slots. A group count that is not a number skips
// its slot, a count of 0 or less empties it, and a field that does not
// convert keeps its value. Reading stops at the end of the text and after
// the last slot, whatever the text holds.
void ReadColumnSettings(std::string_view text, ColumnSettingSlots& slots);

// Slots 0..9 as text; empty when none of them describes a column.
std::string WriteColumnSettings(const ColumnSettingSlots& slots);

// Whether a text is a number as the run time's numeric test takes it
// (blanks around, a sign, digits with one decimal point, an exponent), and its value.
bool ParseGridNumber(std::string_view text, double& value);

}  // namespace quel
