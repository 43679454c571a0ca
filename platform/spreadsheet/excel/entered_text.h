#pragma once
// What a text assigned to a cell's value becomes, as a user typing it in
// would expect: numbers, percentages, dates with a year (ISO or in the
// user's date order) and TRUE/FALSE are taken as such; anything else, a
// text starting with "=" too, stays text. A cell formatted "@" keeps every
// text as it is.
#include <string_view>

#include "core/text/user_locale.h"
#include "platform/spreadsheet/workbook.h"

namespace quel {

CellValue InterpretEnteredText(std::string_view text, std::string_view numberFormat, const UserLocale& locale);

}  // namespace quel
