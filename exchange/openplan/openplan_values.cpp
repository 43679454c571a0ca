/*
 * Converts between OLE dates, numbers and variants and the texts and numbers that the database
 * stores. ConvertUserFieldValue picks the rule by the column's prefix and uses the date and number
 * helpers for the stored form. Nothing here keeps state.
 */
#include "exchange/openplan/openplan_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/dates/ole_date_time.h"
#include "platform/automation/change_type.h"

namespace quel::openplan {
namespace {

// from_chars may stop early, so the end is compared as well: "3T" read as two digits is refused,
// not taken as 3.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  const char* first = text.data() + at;
  const auto [end, ec] = std::from_chars(first, first + count, value);
  return ec == std::errc() && end == first + count;
}

// Types not listed, such as VT_BOOL, are not numbers here: a number field refuses them and a
// character field tries their text form.
bool IsNumberType(VarType type) {
  switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<double> ParseIsoDate(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text, 0, 4, year) ||
      !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day))
    return std::nullopt;
  // Only lengths 10, 16 and 19 get through: the date, the date with hh:mm, and the date with
  // hh:mm:ss. Parts left out stay 0.
  if (text.size() > 10) {
    if ((text[10] != 'T' && text[10] != ' ') || text.size() < 16 || text[13] != ':' || !ReadDigits(text, 11, 2, hour) ||
        !ReadDigits(text, 14, 2, minute))
      return std::nullopt;
    if (text.size() != 16 && (text.size() != 19 || text[16] != ':' || !ReadDigits(text, 17, 2, second)))
      return std::nullopt;
  }
  const OleDateTime date(year, month, day, hour, minute, second);
  if (!date.IsValid()) return std::nullopt;
  return date.GetValue();
}

std::string FormatIsoDate(double oleDate) {
  const OleDateTime date(oleDate);
  if (!date.IsValid()) return {};
  char buffer[32];
  // 45356.0 gives "2024-03-05" and 45356.5625 gives "2024-03-05T13:30:00".
  if (date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0)
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  else
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", date.GetYear(), date.GetMonth(),
                  date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
  return buffer;
}

std::string FormatShortestNumber(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same double, so
  // 5.0 becomes "5".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<UserFieldValue> ConvertUserFieldValue(std::string_view column, const Variant& given,
                                                    std::string& reason) {
  const Variant& value = given.Deref();
  const VarType type = value.BaseType();
  UserFieldValue out;
  if (column.starts_with("user_chr")) {
    if (type == VT_DATE) {
      // Keeps yyyy-mm-dd and drops any time of day.
      out.text = FormatIsoDate(value.RealValue()).substr(0, 10);
    } else if (IsNumberType(type)) {
      // Going through a double gives each number type the same text form, so a currency value of
      // 2.50 becomes "2.5".
      Variant real;
      if (Failed(ChangeType(real, value, VT_R8))) return std::nullopt;
      out.text = FormatShortestNumber(real.RealValue());
    } else {
      Variant text;
      if (Failed(ChangeType(text, value, VT_BSTR))) {
        reason = "The value has no text form for a character field.";
        return std::nullopt;
      }
      out.text = text.TextValue();
    }
    return out;
  }
  if (column.starts_with("user_dte")) {
    if (type == VT_DATE && OleDateTime(value.RealValue()).IsValid()) {
      out.text = FormatIsoDate(value.RealValue());
      return out;
    }
    if (type == VT_BSTR && ParseIsoDate(value.TextValue())) {
      // A text that parses as a date is stored as given, not reformatted.
      out.text = value.TextValue();
      return out;
    }
    reason = "A date field takes a date.";
    return std::nullopt;
  }
  // A text is refused here even when it reads as a number. A date becomes its day number, so
  // 2024-03-05 is stored as 45356.
  if (type == VT_DATE || IsNumberType(type)) {
    Variant real;
    if (Failed(ChangeType(real, value, VT_R8)) || !std::isfinite(real.RealValue())) {
      reason = "A number field takes a number.";
      return std::nullopt;
    }
    out.isNumber = true;
    out.number = real.RealValue();
    return out;
  }
  reason = "A number field takes a number or a date.";
  return std::nullopt;
}

}  // namespace quel::openplan
