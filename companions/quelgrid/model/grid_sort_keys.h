#pragma once
// The comparison keys a sort builds once per row and sort position: a text
// key lower-cased, a number or a date read the user's way. An empty number
// or date keeps no value and sorts as the lowest.
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

struct UserLocale;

// scTypeColEnum
inline constexpr std::int32_t kGridSortText = 0;
inline constexpr std::int32_t kGridSortNumeric = 1;
inline constexpr std::int32_t kGridSortDate = 2;
// scOrderEnum
inline constexpr std::int32_t kGridOrderNone = 0;
inline constexpr std::int32_t kGridOrderAsc = 1;
inline constexpr std::int32_t kGridOrderDesc = 2;

struct GridSortKey {
  std::string text;              // text keys: lower-cased
  std::uint16_t prefixBytes = 0;  // bytes of the text's first three characters
  double value = 0;              // numbers; dates as a day count
  bool empty = false;
};

// The key of one cell's text for a sort position of `type`; false when a
// number or date position holds a text that is none.
bool MakeGridSortKey(std::string_view source, std::int32_t type, const UserLocale& locale, GridSortKey& key);

// Reads a number the user's way: blanks around, a sign, the thousands
// separator between digits and the decimal symbol, an exponent.
bool ReadGridNumber(std::string_view text, const UserLocale& locale, double& value);

// Whether `a` sorts after `b` at one position (ascending unless
// `descending`); `decided` tells whether the position settled it.
bool GridSortKeyAfter(const GridSortKey& a, const GridSortKey& b, std::int32_t type, bool descending, bool& decided);

}  // namespace quel
