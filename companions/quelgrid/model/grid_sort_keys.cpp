/*
 * Builds sort keys from cell texts and compares them. MakeGridSortKey parses a text by type, and
 * GridSortKeyAfter then works on the keys alone, so both must be given the same type for a
 * position. Numbers go through ReadGridNumber, which rewrites the user's notation into the plain
 * form from_chars reads. A comparison that ends in a tie reports itself undecided, which leaves
 * the order to the caller.
 */
#include "companions/quelgrid/model/grid_sort_keys.h"

#include <algorithm>
#include <charconv>

#include "core/text.h"
#include "core/text/user_locale.h"

namespace quel {

namespace {

bool SortKeyDigit(char c) { return c >= '0' && c <= '9'; }

bool SortKeyStartsAt(std::string_view text, std::size_t at, std::string_view part) {
  return !part.empty() && text.substr(at, part.size()) == part;
}

int SortKeyCompare(std::string_view a, std::string_view b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

bool ReadGridNumber(std::string_view text, const UserLocale& locale, double& value) {
  const std::string trimmed = Trim(text);
  std::string plain;  // the number with the point, as from_chars reads it
  std::size_t at = 0;
  if (at < trimmed.size() && (trimmed[at] == '-' || trimmed[at] == '+')) {
    // A plus is dropped because from_chars accepts no leading one.
    if (trimmed[at] == '-') plain.push_back('-');
    ++at;
  }
  bool digits = false;
  bool decimals = false;
  const std::string_view point = locale.decimalSymbol.empty() ? std::string_view(".") : locale.decimalSymbol;
  // With a decimal comma and a point for thousands, "1.234,5" becomes "1234.5". The decimal symbol
  // is tested first and wins if both symbols are the same.
  while (at < trimmed.size()) {
    const char c = trimmed[at];
    if (SortKeyDigit(c)) {
      plain.push_back(c);
      digits = true;
      ++at;
    } else if (!decimals && SortKeyStartsAt(trimmed, at, point)) {
      plain.push_back('.');
      decimals = true;
      at += point.size();
    } else if (!decimals && digits && SortKeyStartsAt(trimmed, at, locale.thousandsSeparator) &&
               at + locale.thousandsSeparator.size() < trimmed.size() &&
               SortKeyDigit(trimmed[at + locale.thousandsSeparator.size()])) {
      // Skipped only between digits; the size of the groups is not checked.
      at += locale.thousandsSeparator.size();
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (at < trimmed.size() && (trimmed[at] == 'e' || trimmed[at] == 'E')) {
    plain.push_back('e');
    ++at;
    if (at < trimmed.size() && (trimmed[at] == '-' || trimmed[at] == '+')) plain.push_back(trimmed[at++]);
    if (at >= trimmed.size() || !SortKeyDigit(trimmed[at])) return false;
    while (at < trimmed.size() && SortKeyDigit(trimmed[at])) plain.push_back(trimmed[at++]);
  }
  // Whatever the loop stopped at, such as a unit or a second decimal symbol, makes the text no
  // number.
  if (at != trimmed.size()) return false;
  double read = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), read);
  // An overflow such as 1e999 fails here, with value untouched.
  if (error != std::errc() || end != plain.data() + plain.size()) return false;
  value = read;
  return true;
}

bool MakeGridSortKey(std::string_view source, std::int32_t type, const UserLocale& locale, GridSortKey& key) {
  key = GridSortKey{};
  if (type == kGridSortNumeric || type == kGridSortDate) {
    if (Trim(source).empty()) {
      // A blank cell gives a valid key, not a failure.
      key.empty = true;
      return true;
    }
    if (type == kGridSortNumeric) return ReadGridNumber(source, locale, key.value);
    int year = 0, month = 0, day = 0;
    if (!locale.ReadDate(source, year, month, day)) return false;
    // 5 March 2024 becomes 20240305, so comparing the numbers compares the dates.
    key.value = static_cast<double>(year) * 10000.0 + month * 100.0 + day;
    return true;
  }
  key.text = MakeLower(source);
  key.prefixBytes = static_cast<std::uint16_t>(std::min<std::size_t>(Utf16Left(key.text, 3).size(), 0xFFFF));
  return true;
}

bool GridSortKeyAfter(const GridSortKey& a, const GridSortKey& b, std::int32_t type, bool descending, bool& decided) {
  decided = true;
  int order = 0;  // a against b
  if (type == kGridSortNumeric) {
    // An empty number settles the position whatever the other holds.
    if (a.empty) return descending;
    if (b.empty) return !descending;
    order = a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
  } else if (type == kGridSortDate) {
    // An empty date is the lowest; two empty ones are equal.
    if (a.empty || b.empty) {
      // Blank dates thus come first ascending and last descending.
      order = a.empty == b.empty ? 0 : (a.empty ? -1 : 1);
    } else {
      order = a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    }
  } else if (type == kGridSortText) {
    order = SortKeyCompare(std::string_view(a.text).substr(0, a.prefixBytes),
                         std::string_view(b.text).substr(0, b.prefixBytes));
    if (order == 0) order = SortKeyCompare(a.text, b.text);
  }
  // Also reached with order 0 by a type that is none of the three.
  if (order == 0) {
    decided = false;
    return false;
  }
  // For 5 against 3 order is 1: after when ascending, not when descending.
  return descending ? order < 0 : order > 0;
}

}  // namespace quel
