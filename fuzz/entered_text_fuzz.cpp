// Texts an automation client assigns to a workbook cell: any text under
// any of the number formats becomes text, a finite number, a date or a
// boolean, and a cell formatted "@" keeps it as it came.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/user_locale.h"
#include "fuzz/fuzz_targets.h"
#include "platform/spreadsheet/excel/entered_text.h"
#include "platform/spreadsheet/workbook.h"

namespace quel {

void FuzzEnteredText(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  UserLocale locale;
  for (const UserLocale::DateOrder order : {UserLocale::DateOrder::DayMonthYear, UserLocale::DateOrder::MonthDayYear,
                                            UserLocale::DateOrder::YearMonthDay}) {
    locale.dateOrder = order;
    for (const std::string_view format : {"", "0.00%", "dd/mm/yyyy"}) {
      const CellValue value = InterpretEnteredText(text, format, locale);
      if ((value.type == CellType::Number || value.type == CellType::Date) && !std::isfinite(value.number)) {
        FuzzFailure("an entered text taken as a number no cell holds");
      }
    }
    if (!text.empty() && InterpretEnteredText(text, "@", locale) != CellValue::OfText(text)) {
      FuzzFailure("a text cell that changed what was entered");
    }
  }
}

std::vector<std::string> EnteredTextSeeds() {
  return {"12.5", "-4e2", "35%", "2024-03-15", "15/03/2024", "03/15/2024", "TRUE", "=1+1", "1,200", "0001"};
}

}  // namespace quel
