/*
 * Converts a variant from one type to another, with one helper for each family of target types.
 * ChangeType settles the cases that need no conversion first (any type wanted, same type, Null,
 * arrays), then hands the value to a helper that fills a local result, and moves that to the
 * caller only on success. Most helpers go through NumericValue, which brings numbers, booleans,
 * dates and number texts to a double. Currency is a count of ten-thousandths, and its ways to text
 * and to integers stay in whole numbers so that no digit is lost.
 */
#include "platform/automation/change_type.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "core/dates/ole_date_time.h"
#include "core/text.h"
#include "platform/text/ansi_code_page.h"

namespace quel {

namespace {

constexpr double kCurrencyScale = 10000.0;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole text must be one finite number: "12.5" passes, while "12.5kg" and "1,5" stop the
// parser early and give nullopt. std::from_chars takes no leading plus sign, so that is cut off
// first; it does read "inf" and "nan", which the isfinite test turns away.
std::optional<double> ParseNumberText(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> ParseDateText(std::string_view text) {
  text = TrimBlanks(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char rest = 0;
  // sscanf needs a terminated string, which a view does not promise.
  const std::string copy(text);
  const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                 &second, &rest);
  // Three fields are a date alone, five a date with hours and minutes, six one with seconds. Four
  // would be an hour without minutes, and seven means that %c found a character after the seconds.
  if (fields != 3 && fields != 5 && fields != 6) return std::nullopt;
  // %2d also reads a sign, so a negative part can arrive here. Month and day are left to the
  // status of OleDateTime.
  if (hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  const OleDateTime date(year, month, day, hour, minute, second);
  if (date.GetStatus() != OleDateTime::Status::Valid) return std::nullopt;
  return date.GetValue();
}

std::string FormatReal(double value) {
  // 15 significant digits, as the platform shows a double.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // The exponent is shown in upper case: 1e20 comes from to_chars as "1e+20" and leaves as
  // "1E+20".
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

// Splits the count into whole units and four decimals, then drops trailing zeros: 10500 gives 1
// and 500, padded to "0500", cut to "05", so "1.05". Without the padding it would read "1.5".
std::string FormatCurrency(std::int64_t units) {
  std::string text = std::to_string(units / 10000);
  std::int64_t fraction = units % 10000;
  if (fraction == 0) return text;
  // Division drops the sign of a value between -1 and 0: -5000 gives a whole part of 0, so the
  // sign is put back by hand for "-0.5".
  if (units < 0 && units / 10000 == 0) text = "-0";
  if (fraction < 0) fraction = -fraction;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(fraction));
  std::string decimals(digits);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  return text + "." + decimals;
}

std::string FormatDate(double oleDate) {
  const OleDateTime date(oleDate);
  char buffer[40];
  // A time of exactly midnight is left out, so such a date reads as the day alone. ParseDateText
  // accepts both forms.
  if (date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0)
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  else
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(),
                  date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
  return buffer;
}

// The value of a numeric, boolean, date or empty variant as a real; nullopt
// for any other type.
std::optional<double> NumericValue(const Variant& in) {
  switch (in.BaseType()) {
    case VT_EMPTY:
      return 0.0;
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
      return static_cast<double>(in.IntValue());
    case VT_CY:
      return static_cast<double>(in.IntValue()) / kCurrencyScale;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      return in.RealValue();
    // Text counts as numeric when all of it is a number. A date text such as "2024-03-05" gives
    // nullopt here, which is why ToDate tries the date form itself.
    case VT_BSTR:
      return ParseNumberText(in.TextValue());
    default:
      return std::nullopt;
  }
}

HRESULT ToInteger(Variant& out, const Variant& in, VarType type) {
  double value = 0.0;
  if (in.BaseType() == VT_CY) {
    // Whole units, halves to even, without going through a real.
    const std::int64_t units = in.IntValue();
    std::int64_t whole = units / 10000;
    const std::int64_t rest = units % 10000;
    // The remainder has the sign of the amount, so at most one of these two lines acts. 25000
    // (2.5) has whole 2 and rest 5000 and stays 2; 35000 (3.5) goes to 4, and -35000 to -4.
    if (rest > 5000 || (rest == 5000 && whole % 2 != 0)) ++whole;
    if (rest < -5000 || (rest == -5000 && whole % 2 != 0)) --whole;
    // Exact: the whole part of a 64-bit count divided by 10000 stays far below 2^53.
    value = static_cast<double>(whole);
  } else {
    const std::optional<double> number = NumericValue(in);
    if (!number) return DISP_E_TYPEMISMATCH;
    value = RoundHalfEven(*number);
  }
  if (type == VT_I2) {
    // The range is tested after rounding and before the cast, which is undefined for a value that
    // does not fit. 32767.4 rounds to 32767 and passes; 32767.5 rounds to 32768 and overflows.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
      return DISP_E_OVERFLOW;
    out = Variant::I2(static_cast<std::int16_t>(value));
  } else {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return DISP_E_OVERFLOW;
    out = Variant::I4(static_cast<std::int32_t>(value));
  }
  return S_OK;
}

HRESULT ToText(Variant& out, const Variant& in) {
  switch (in.BaseType()) {
    case VT_EMPTY:
      out = Variant::Text("");
      return S_OK;
    case VT_I2:
    case VT_I4:
      out = Variant::Text(std::to_string(in.IntValue()));
      return S_OK;
    case VT_R4:
    case VT_R8:
      out = Variant::Text(FormatReal(in.RealValue()));
      return S_OK;
    case VT_CY:
      out = Variant::Text(FormatCurrency(in.IntValue()));
      return S_OK;
    case VT_DATE:
      out = Variant::Text(FormatDate(in.RealValue()));
      return S_OK;
    case VT_BOOL:
      out = Variant::Text(in.BoolValue() ? "True" : "False");
      return S_OK;
    case VT_BSTR:
      out = Variant::Text(in.TextValue());
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

HRESULT ToBool(Variant& out, const Variant& in) {
  if (in.BaseType() == VT_BSTR) {
    const std::string_view text = TrimBlanks(in.TextValue());
    if (EqualsNoCase(text, "True")) {
      out = Variant::Bool(true);
      return S_OK;
    }
    if (EqualsNoCase(text, "False")) {
      out = Variant::Bool(false);
      return S_OK;
    }
  }
  // Any other text must be a number: "0" gives false, "2.5" true, and "yes" is a type mismatch.
  const std::optional<double> number = NumericValue(in);
  if (!number) return DISP_E_TYPEMISMATCH;
  out = Variant::Bool(*number != 0.0);
  return S_OK;
}

HRESULT ToDate(Variant& out, const Variant& in) {
  if (in.BaseType() == VT_BSTR) {
    std::optional<double> date = ParseDateText(in.TextValue());
    // Text that is no date may still be a day number: "45000" fails the date pattern at its first
    // dash and is then read as 45000.
    if (!date) date = ParseNumberText(in.TextValue());
    if (!date) return DISP_E_TYPEMISMATCH;
    out = Variant::Date(*date);
    return S_OK;
  }
  const std::optional<double> number = NumericValue(in);
  if (!number) return DISP_E_TYPEMISMATCH;
  out = Variant::Date(*number);
  return S_OK;
}

HRESULT ToReal(Variant& out, const Variant& in, VarType type) {
  const std::optional<double> number = NumericValue(in);
  if (!number) return DISP_E_TYPEMISMATCH;
  if (type == VT_R4) {
    // Tested on the double, as narrowing a value beyond the float range is undefined. "1e39"
    // therefore overflows as VT_R4 but converts as VT_R8.
    if (std::fabs(*number) > static_cast<double>(std::numeric_limits<float>::max())) return DISP_E_OVERFLOW;
    out = Variant::R4(static_cast<float>(*number));
  } else {
    out = Variant::R8(*number);
  }
  return S_OK;
}

HRESULT ToCurrency(Variant& out, const Variant& in) {
  if (in.BaseType() == VT_CY) {
    out = Variant::Currency(in.IntValue());
    return S_OK;
  }
  const std::optional<double> number = NumericValue(in);
  if (!number) return DISP_E_TYPEMISMATCH;
  // Rounding happens on ten-thousandths: 0.03125 becomes 312.5 units, and the half goes to the
  // even 312.
  const double units = RoundHalfEven(*number * kCurrencyScale);
  // The bound lies just under 2^63 (about 9.223e18), so the cast below stays within int64_t.
  if (std::fabs(units) >= 9.2e18) return DISP_E_OVERFLOW;
  out = Variant::Currency(static_cast<std::int64_t>(units));
  return S_OK;
}

}  // namespace

// Works from the floor, so negative values need no case of their own: -2.5 has floor -3 and rest
// 0.5, and since -3 is odd the result is -2.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double rest = value - floor;
  if (rest > 0.5) return floor + 1.0;
  if (rest < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

HRESULT ChangeType(Variant& out, const Variant& in, VarType type) {
  const VarType from = in.BaseType();
  // VT_VARIANT as target means that any type will do: the value passes unconverted, Null and
  // arrays included.
  if (type == VT_VARIANT) {
    out = in.Deref();
    return S_OK;
  }
  // Stands before the Null and array tests, so that Null to Null and an array to its own type
  // succeed.
  if (from == type) {
    out = in.Deref();
    return S_OK;
  }
  if (from == VT_NULL) return type == VT_EMPTY ? (out = Variant(), S_OK) : DISP_E_TYPEMISMATCH;
  if (from & VT_ARRAY) return DISP_E_TYPEMISMATCH;
  // The helpers write here and not to `out`, which keeps its old value when one of them fails.
  Variant result;
  HRESULT hr = S_OK;
  switch (type) {
    // The fresh result is already empty, so any value that gets this far can be turned into Empty.
    case VT_EMPTY:
      break;
    case VT_NULL:
      result = Variant::Null();
      break;
    case VT_I2:
    case VT_I4:
      hr = ToInteger(result, in, type);
      break;
    case VT_R4:
    case VT_R8:
      hr = ToReal(result, in, type);
      break;
    case VT_CY:
      hr = ToCurrency(result, in);
      break;
    case VT_DATE:
      hr = ToDate(result, in);
      break;
    case VT_BSTR:
      hr = ToText(result, in);
      break;
    case VT_BOOL:
      hr = ToBool(result, in);
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      // Only "no value" becomes an object: the null one.
      if (from != VT_EMPTY && from != VT_DISPATCH && from != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
      result = Variant::Object(in.ObjectRef());
      break;
    case VT_ERROR:
      return DISP_E_TYPEMISMATCH;
    // Array types as targets end here too, unless the value already had that very type.
    default:
      return DISP_E_BADVARTYPE;
  }
  if (Failed(hr)) return hr;
  out = std::move(result);
  return S_OK;
}

// The cast matters where char is signed: a byte from 0x80 up would be negative there and pass as
// ASCII. An empty key counts as unchanged.
bool KeepsAnsiRoundTrip(std::string_view key) {
  return std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string AnsiRoundTripKey(std::string_view key) {
  // Plain ASCII comes back as it went: no conversion (a lookup by key is
  // often that and nothing more).
  if (KeepsAnsiRoundTrip(key)) return std::string(key);
  return AnsiToUtf8(Utf8ToAnsi(key));
}

}  // namespace quel
