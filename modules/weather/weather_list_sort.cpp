/*
 * Sorts report rows by turning the cell of the chosen column into a text key, ordering the keys
 * and moving the rows back in that order. One text comparison serves all three kinds. The kept
 * direction is flipped before each sort, so a fresh object sorts upwards first.
 */
#include "modules/weather/weather_list_sort.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/text.h"
#include "modules/weather/weather_window_texts.h"

namespace quel::weather {

namespace {

// The text a row is compared by: dates by their day and numbers by their
// value, each written with leading zeros so that text order is their order.
std::string WeatherSortKeyOf(const UserLocale& locale, int dateFormat, const std::string& text, WeatherSortKind kind) {
  char key[64];
  if (kind == WeatherSortKind::Date) {
    int day = 0;
    if (!ReadWeatherDate(locale, dateFormat, text, day)) return text;
    // The offset keeps days before the OLE epoch positive: day 45000 gives 00100045000, and day -1
    // gives 00099999999, which sorts before it.
    std::snprintf(key, sizeof key, "%011d", day + 100000000);
    return key;
  }
  if (kind == WeatherSortKind::Number) {
    std::string number = text;
    if (const std::size_t percent = number.find('%'); percent != std::string::npos) number.erase(percent);
    double value = 0.0;
    if (!ReadWeatherNumber(number, value)) return text;
    // With the offset, -5 gives 00999999999999995.00 and 5 gives 01000000000000005.00, so text
    // order holds across zero.
    std::snprintf(key, sizeof key, "%020.2f", value + 1e15);
    return key;
  }
  return text;
}

}  // namespace

void WeatherListSort::SortList(const UserLocale& locale, int dateFormat, std::vector<WeatherListRow>& rows,
                               int position, WeatherSortKind kind) {
  const std::size_t column = position >= 1 ? static_cast<std::size_t>(position - 1) : 0;
  ascending = !ascending;
  std::vector<std::pair<std::string, WeatherListRow>> keyed;
  keyed.reserve(rows.size());
  for (WeatherListRow& row : rows) {
    std::string key = column < row.size() ? WeatherSortKeyOf(locale, dateFormat, row[column], kind) : std::string();
    keyed.emplace_back(std::move(key), std::move(row));
  }
  const bool up = ascending;
  // Testing order > 0 for the downward direction, not reversing the result, keeps rows with equal
  // keys in their earlier order both ways.
  std::stable_sort(keyed.begin(), keyed.end(), [up](const auto& a, const auto& b) {
    const int order = CompareNoCase(a.first, b.first);
    return up ? order < 0 : order > 0;
  });
  rows.clear();
  for (auto& entry : keyed) rows.push_back(std::move(entry.second));
}

}  // namespace quel::weather
