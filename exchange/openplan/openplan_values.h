#pragma once
// The stand-in's values in their stored form: dates as ISO texts, numbers
// in their shortest form, and the conversion of a value written into an
// activity user field (member 82) to what the field's kind holds.
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace quel::openplan {

// "2024-03-05" or "2024-03-05T13:30[:00]" as an OLE date; nothing for any
// other text.
std::optional<double> ParseIsoDate(std::string_view text);
// The date alone when it has no time of day, else with "Thh:mm:ss".
std::string FormatIsoDate(double oleDate);
std::string FormatShortestNumber(double value);

// A user field's stored value: text for the character and date fields, a
// number for the number fields.
struct UserFieldValue {
  bool isNumber = false;
  std::string text;
  double number = 0;
};

// The value as the field of that column ("user_chr01", "user_dte01",
// "user_num01") keeps it: a character field takes any text, a date (as
// yyyy-mm-dd) or a number (shortest form); a date field a date; a number
// field a number, or a date as its day number. Anything else: nothing, and
// why in `reason`.
std::optional<UserFieldValue> ConvertUserFieldValue(std::string_view column, const Variant& value,
                                                    std::string& reason);

}  // namespace quel::openplan
