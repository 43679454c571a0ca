#include "core/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text/printf_placeholders.h"
#include "core/text.h"

namespace quel {

long long FormatArg::AsInteger() const {
  switch (kind_) {
    case Kind::Integer: return integer_;
    case Kind::Unsigned: return static_cast<long long>(unsigned_);
    case Kind::Real: return std::isfinite(real_) ? static_cast<long long>(real_) : 0;
    case Kind::Text: return ParseIntegerPrefix(text_);
  }
  return 0;
}

unsigned long long FormatArg::AsUnsigned() const {
  return kind_ == Kind::Unsigned ? unsigned_ : static_cast<unsigned long long>(AsInteger());
}

double FormatArg::AsReal() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Real: return real_;
    case Kind::Text: return ParseDoublePrefix(text_);
  }
  return 0.0;
}

std::string FormatArg::AsText() const {
  switch (kind_) {
    case Kind::Integer: return std::to_string(integer_);
    case Kind::Unsigned: return std::to_string(unsigned_);
    case Kind::Real: return FormatDouble(real_);
    case Kind::Text: return std::string(text_);
  }
  return {};
}

namespace {

std::string UnsignedDigits(unsigned long long value, int base, bool upper) {
  char buffer[72];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
  std::string digits(buffer, result.ptr);
  if (upper) digits = MakeUpper(digits);
  return digits;
}

// Applies width, alignment and zero padding; width counts UTF-16 units.
std::string Pad(std::string body, std::string sign, const PrintfPlaceholder& p, bool numeric) {
  const int length = Utf16Length(body) + Utf16Length(sign);
  if (p.width <= length) return sign + body;
  const auto fill = static_cast<std::size_t>(p.width - length);
  if (p.leftAlign) return sign + body + std::string(fill, ' ');
  if (p.zeroPad && numeric) return sign + std::string(fill, '0') + body;
  return std::string(fill, ' ') + sign + body;
}

std::string SignFor(bool negative, const PrintfPlaceholder& p) {
  if (negative) return "-";
  if (p.plusSign) return "+";
  if (p.spaceSign) return " ";
  return {};
}

std::string FormatInteger(const FormatArg& arg, const PrintfPlaceholder& p) {
  const char c = p.conversion;
  std::string digits;
  bool negative = false;
  if (c == 'd' || c == 'i') {
    const long long value = arg.AsInteger();
    negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    digits = UnsignedDigits(magnitude, 10, false);
  } else {
    // Unsigned conversions show a negative int as its 32-bit pattern, as C does.
    unsigned long long value = arg.AsUnsigned();
    if (arg.kind() == FormatArg::Kind::Integer && arg.AsInteger() < 0 && arg.AsInteger() >= INT32_MIN)
      value &= 0xFFFFFFFFULL;
    const int base = c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : 10;
    digits = UnsignedDigits(value, base, c == 'X');
    if (p.alternate && value != 0 && base == 16) digits = (c == 'X' ? "0X" : "0x") + digits;
  }
  if (p.precision >= 0) {
    if (p.precision == 0 && digits == "0") digits.clear();
    if (static_cast<int>(digits.size()) < p.precision)
      digits.insert(0, static_cast<std::size_t>(p.precision) - digits.size(), '0');
  }
  const bool signedConversion = c == 'd' || c == 'i';
  PrintfPlaceholder padding = p;
  if (p.precision >= 0) padding.zeroPad = false;
  return Pad(digits, signedConversion ? SignFor(negative, p) : std::string(), padding, true);
}

std::string FormatReal(const FormatArg& arg, const PrintfPlaceholder& p) {
  const double value = arg.AsReal();
  const bool negative = std::signbit(value) && !std::isnan(value);
  const double magnitude = std::fabs(value);
  const int precision = p.precision < 0 ? 6 : std::min(p.precision, 60);
  const char lower = static_cast<char>(p.conversion | 0x20);
  std::string body;
  if (std::isinf(magnitude)) {
    body = "inf";
  } else if (std::isnan(magnitude)) {
    body = "nan";
  } else {
    char buffer[512];
    std::to_chars_result result{};
    if (lower == 'f') {
      result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, precision);
    } else if (lower == 'e') {
      result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
    } else {
      result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general,
                             precision == 0 ? 1 : precision);
    }
    body.assign(buffer, result.ptr);
  }
  if (p.conversion == 'F' || p.conversion == 'E' || p.conversion == 'G') body = MakeUpper(body);
  return Pad(body, SignFor(negative, p), p, std::isfinite(magnitude));
}

std::string FormatString(const FormatArg& arg, const PrintfPlaceholder& p) {
  std::string text;
  if (p.conversion == 'c') {
    const long long code = arg.kind() == FormatArg::Kind::Text ? static_cast<long long>(DecodeUtf8At(arg.AsText(), 0, nullptr))
                                                               : arg.AsInteger();
    if (code > 0 && code <= 0x10FFFF) AppendUtf8(text, static_cast<char32_t>(code));
  } else {
    text = arg.AsText();
    if (p.precision >= 0) text = Utf16Left(text, p.precision);
  }
  return Pad(text, {}, p, false);
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      // The text up to the next placeholder in one piece.
      const std::size_t end = std::min(format.find('%', i), format.size());
      out.append(format, i, end - i);
      i = end - 1;
      continue;
    }
    // Plain "%s" and "%d" (no flags, width or precision) are most of the
    // placeholders: their text goes straight in, as the general path below
    // would write it.
    if (i + 1 < format.size() && next != args.end()) {
      const char conversion = format[i + 1];
      if (conversion == 's' || ((conversion == 'd' || conversion == 'i') && next->kind() == FormatArg::Kind::Integer)) {
        const FormatArg& arg = *next++;
        if (conversion == 's') {
          out += arg.AsText();
        } else {
          char digits[24];
          out.append(digits, std::to_chars(digits, digits + sizeof digits, arg.AsInteger()).ptr);
        }
        ++i;
        continue;
      }
    }
    PrintfPlaceholder p;
    if (!ParsePrintfPlaceholder(format, i, p)) {
      out += '%';  // a malformed placeholder stands as written
      continue;
    }
    i += p.length - 1;
    if (p.conversion == '%') {
      out += '%';
      continue;
    }
    if (next == args.end()) continue;
    const FormatArg& arg = *next++;
    switch (PrintfArgumentKind(p.conversion)) {
      case 'i': out += FormatInteger(arg, p); break;
      case 'f': out += FormatReal(arg, p); break;
      case 'p': out += "0x" + UnsignedDigits(arg.AsUnsigned(), 16, false); break;
      default: out += FormatString(arg, p); break;
    }
  }
  return out;
}

}  // namespace quel
