/*
 * Writes doubles as fixed-point text and reads doubles and integers from the front of a text.
 * Writing first tries a quick route over whole units and falls back on to_chars where that route
 * declines. The prefix readers find the end of the number themselves and report it through used.
 * The stored form and the int form are built on these readers and add their own checks. No state
 * is kept between calls.
 */
#include "core/dates/number_conversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace quel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The fixed form of a value whose scaled magnitude lies below 2^50 and
// clearly off a half: the scaling's rounding error (at most 1/8 there)
// cannot move it across one, so the nearest whole number of units is the
// exactly rounded one the general conversion finds. False otherwise.
bool FormatFixedAtOnce(double value, int decimals, std::string& out) {
  static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (decimals > 9) return false;
  // Works in units of the last decimal: 3.14159 with 2 decimals is 314.159 units, rounded to 314
  // and written as "3.14".
  const double scaled = std::fabs(value) * kScales[decimals];
  if (!(scaled < 0x1p50)) return false;
  const double units = std::nearbyint(scaled);
  // 2.5 with no decimals lies exactly on a half, so it is left to to_chars; so is 0.125 with 2
  // decimals.
  if (std::fabs(scaled - units) >= 0.375) return false;
  auto whole = static_cast<unsigned long long>(units);
  char buffer[40];
  // Digits come out lowest first, so the buffer is filled from its end.
  char* at = buffer + sizeof buffer;
  for (int d = 0; d < decimals; ++d) {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
  if (decimals > 0) *--at = '.';
  // Runs at least once, so a value below 1 still gets its "0" before the point.
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  // Taken from the sign bit, not from a comparison with 0, so -0.0 and small negatives that round
  // to zero keep their minus sign.
  if (std::signbit(value)) *--at = '-';
  out.assign(at, buffer + sizeof buffer);
  return true;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (std::string quick; FormatFixedAtOnce(value, decimals, quick)) return quick;
  // Room for the longest result: a sign, 309 digits before the point, the point and 30 decimals.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string FormatDouble(double value) { return FormatFixed(value, 6); }

double ParseDoublePrefix(std::string_view text, std::size_t* used) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // The sign is taken off here and put back at the end, because from_chars accepts no leading
  // plus.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t numberStart = i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // A lone sign or point is no number; *used of 0 tells this apart from a real zero.
  if (digits == 0) {
    if (used) *used = 0;
    return 0.0;
  }
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // Looks ahead with j and moves i only once a digit is found, so "12e+" reads as 12 with *used
    // 2.
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  double value = 0.0;
  std::string_view number = text.substr(numberStart, i - numberStart);
  // from_chars does not take a leading point; "0" in front changes nothing.
  std::string padded;
  if (!number.empty() && number[0] == '.') {
    padded.reserve(number.size() + 1);
    padded.push_back('0');
    padded.append(number);
    number = padded;
  }
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Like strtod: huge values become infinity, tiny ones zero.
    const bool tiny = number.find_first_of("eE") != std::string_view::npos &&
                      number.find('-', number.find_first_of("eE")) != std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  if (used) *used = i;
  return negative ? -value : value;
}

bool ParseStoredDouble(std::string_view text, double& value) {
  std::size_t used = 0;
  const double read = ParseDoublePrefix(text, &used);
  // Infinity from an oversized number is refused here too, and value is assigned only after the
  // tail has passed.
  if (used == 0 || !std::isfinite(read)) return false;
  for (std::size_t i = used; i < text.size(); ++i)
    if (!IsBlank(text[i])) return false;
  value = read;
  return true;
}

long long ParseIntegerPrefix(std::string_view text, std::size_t* used) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  unsigned long long magnitude = 0;
  bool overflow = false;
  // 2^63, the magnitude of the smallest long long, which is one more than the largest.
  constexpr unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (!overflow) {
      magnitude = magnitude * 10 + static_cast<unsigned long long>(text[i] - '0');
      if (magnitude > limit) overflow = true;
    }
  }
  if (i == digitsStart) {
    if (used) *used = 0;
    return 0;
  }
  if (used) *used = i;
  if (negative) {
    // The smallest value is returned directly, since its magnitude has no positive long long to
    // negate.
    if (overflow || magnitude >= limit) return std::numeric_limits<long long>::min();
    return -static_cast<long long>(magnitude);
  }
  if (overflow || magnitude >= limit) return std::numeric_limits<long long>::max();
  return static_cast<long long>(magnitude);
}

int ParseIntPrefix(std::string_view text) {
  // Clamps before the cast: "3000000000" gives 2147483647 and does not wrap to a negative number.
  const long long value = ParseIntegerPrefix(text);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace quel
