#pragma once
// Sorting the weather window's report lists by a clicked column (SortList):
// text as the list compares it (without regard to case), dates by the day
// they hold, numbers by their value (a trailing "%" aside). The direction
// flips on every sort, whatever the column.
#include <string>
#include <vector>

#include "core/text/user_locale.h"

namespace quel::weather {

// One row of a report list: column 0 is the row's hidden key.
using WeatherListRow = std::vector<std::string>;

enum class WeatherSortKind { Text = 0, Date = 1, Number = 2 };

struct WeatherListSort {
  bool ascending = false;  // the direction of the last sort
  // Sorts by the column at header position `position` (1 = column 0).
  void SortList(const UserLocale& locale, int dateFormat, std::vector<WeatherListRow>& rows, int position,
                WeatherSortKind kind);
};

}  // namespace quel::weather
