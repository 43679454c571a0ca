/*
 * Writes automation values as the texts a report shows. ReplacePlaceholders passes values to
 * LocaleValueText, which picks a form by the value's type and sends dates on to LocaleDateText;
 * that function takes the day order from the user's locale and joins the day and time texts.
 * Constraint names come separately, from a table indexed by number.
 */
#include "modules/common/report_texts.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "companions/common/locale_values.h"
#include "core/dates/ole_date_time.h"
#include "core/text/user_locale.h"
#include "modules/common/automation_calls.h"
#include "modules/common/locale_numbers.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

// The position is the constraint number, so the order is fixed: 4 gives "Must Start On".
constexpr std::array<std::string_view, 10> kConstraintNames = {
    "None",     "Start On",            "Start On Or Before", "Start On Or After", "Must Start On",
    "Finish On", "Finish On Or Before", "Finish On Or After", "Must Finish On",   "As Late As Possible"};

std::string ShortDateText(const OleDateTime& date, UserLocale::DateOrder order) {
  char text[32];
  // 7 March 2024 becomes "3/7/2024", "2024-03-07" or "07/03/2024"; only the first form leaves out
  // leading zeros.
  switch (order) {
    case UserLocale::DateOrder::MonthDayYear:
      std::snprintf(text, sizeof text, "%d/%d/%04d", date.GetMonth(), date.GetDay(), date.GetYear());
      break;
    case UserLocale::DateOrder::YearMonthDay:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
      break;
    case UserLocale::DateOrder::DayMonthYear:
      std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.GetDay(), date.GetMonth(), date.GetYear());
      break;
  }
  return text;
}

std::string TimeText(const OleDateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", date.GetHour(), date.GetMinute(), date.GetSecond());
  return text;
}

}  // namespace

std::string ReplacePlaceholders(std::string_view text, const std::vector<Variant>& values) {
  std::string result(text);
  for (const Variant& value : values) {
    const std::size_t at = result.find("%x");
    if (at == std::string::npos) break;
    result.replace(at, 2, LocaleValueText(value));
  }
  return result;
}

std::string ConstraintTypeName(std::int32_t constraint) {
  if (constraint < 0 || constraint >= static_cast<std::int32_t>(kConstraintNames.size())) return {};
  return std::string(kConstraintNames[static_cast<std::size_t>(constraint)]);
}

std::string ConstraintTypeName(Dispatch& task) {
  return ConstraintTypeName(GetLong(*GetObjectValue(task, "Dates"), "Constraint"));
}

std::string LocaleDateText(double oleDate) {
  const OleDateTime date(oleDate);
  // Tested on the same whole hours, minutes and seconds that would be printed, so a fraction too
  // small to show adds no "00:00:00" to the day.
  const bool midnight = date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0;
  // 0.75 gives "18:00:00" alone, while 45358.75 in month-first order gives "3/7/2024 18:00:00" and
  // 45358 just "3/7/2024".
  if (std::trunc(oleDate) == 0) return TimeText(date);
  const std::string day = ShortDateText(date, UserLocale::FromEnvironment().dateOrder);
  return midnight ? day : day + " " + TimeText(date);
}

std::string LocaleValueText(const Variant& value) {
  switch (value.BaseType()) {
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_DATE:
      return LocaleDateText(value.RealValue());
    case VT_R4:
    case VT_R8:
      return LocaleNumberText(value.RealValue());
    case VT_BOOL:
      return value.BoolValue() ? "True" : "False";
    default: {
      Variant text;
      // A value that cannot be converted to text gives an empty text, not an error.
      return Failed(ChangeType(text, value, VT_BSTR)) ? std::string() : text.TextValue();
    }
  }
}

}  // namespace quel
