#include "model/dates/plan_number_format.h"

#include <algorithm>
#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/text.h"

namespace quel {

namespace {

constexpr int kMaxNumberTextLength = 30;

bool IsNumberDigit(char c) { return c >= '0' && c <= '9'; }

// True for a written number whose digits are all zero ("0.00").
bool ReadsAsZero(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0.") == std::string_view::npos;
}

// "," every three digits of the integer part, counted leftwards from the
// point (or from the end). Texts such as "inf" stay as they are.
std::string GroupThousands(const std::string& text) {
  const std::size_t point = text.find('.');
  const std::size_t integerEnd = point == std::string::npos ? text.size() : point;
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(integerEnd), IsNumberDigit)) return text;
  std::string out;
  out.reserve(text.size() + integerEnd / 3);
  for (std::size_t i = 0; i < integerEnd; ++i) {
    if (i > 0 && (integerEnd - i) % 3 == 0) out += ',';
    out += text[i];
  }
  out.append(text, integerEnd, std::string::npos);
  return out;
}

}  // namespace

PlanNumberFormat::PlanNumberFormat(PlanNumberSettings settings) : settings_(std::move(settings)) {}

PlanNumberSettings PlanNumberFormat::DefaultSettings(const UserLocale& locale, int costDecimals,
                                                     int currencyPosition) {
  PlanNumberSettings settings;
  settings.currencySymbol = locale.currencySymbol;
  settings.thousandsSeparator = locale.thousandsSeparator;
  settings.decimalSymbol = locale.decimalSymbol;
  settings.costDecimals = costDecimals;
  settings.currencyPosition = currencyPosition;
  PlanNumberFormat format(settings);
  settings.regional = format.CheckNumberSeparators();
  return settings;
}

const std::string& PlanNumberFormat::EffectiveDecimalSymbol() const {
  // An empty decimal symbol would merge the fraction into the integer part.
  static const std::string kPoint = ".";
  return settings_.decimalSymbol.empty() ? kPoint : settings_.decimalSymbol;
}

std::string PlanNumberFormat::MapToPlanSeparators(const std::string& text) const {
  std::string out;
  out.reserve(text.size() + 8);
  for (const char c : text) {
    if (c == '.') {
      out += EffectiveDecimalSymbol();
    } else if (c == ',') {
      out += settings_.thousandsSeparator;
    } else {
      out += c;
    }
  }
  return out;
}

std::string PlanNumberFormat::MapFromPlanSeparators(std::string_view text) const {
  const std::string& decimal = EffectiveDecimalSymbol();
  const auto mapPiece = [&](std::string_view piece) {
    std::string mapped = ReplaceAll(piece, settings_.thousandsSeparator, "");
    return decimal == "." ? mapped : ReplaceAll(mapped, decimal, ".");
  };
  // A currency symbol such as "kr." keeps its own points and commas.
  const std::string& symbol = settings_.currencySymbol;
  if (symbol.empty()) return mapPiece(text);
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(symbol, pos)) != std::string_view::npos; pos = hit + symbol.size()) {
    out += mapPiece(text.substr(pos, hit - pos));
    out += symbol;
  }
  out += mapPiece(text.substr(pos));
  return out;
}

std::string PlanNumberFormat::FormatNumber(double value, int style, int decimals) const {
  std::string text = FormatFixed(value, std::clamp(decimals, 0, 9));
  bool negative = !text.empty() && text.front() == '-';
  if (negative) {
    text.erase(0, 1);
    // A value that rounds to zero shows no sign ("0.00", not "-0.00").
    if (ReadsAsZero(text)) negative = false;
  }
  if (style == kStyleGrouped || style == kStyleCurrency) text = GroupThousands(text);
  // Mapped before the currency symbol is added, so that the symbol's own
  // points and commas stay as they are.
  if (settings_.regional) text = MapToPlanSeparators(text);
  if (style == kStyleCurrency) {
    text = settings_.currencyPosition == 0 ? settings_.currencySymbol + text : text + settings_.currencySymbol;
    if (negative) text = "(" + text + ")";
    return text;
  }
  if (style == kStylePercent) text += '%';
  if (negative) text.insert(0, 1, '-');
  return text;
}

std::string PlanNumberFormat::FormatCost(double value) const {
  return FormatNumber(value, kStyleCurrency, settings_.costDecimals);
}

std::string PlanNumberFormat::FormatDecimal(double value) const {
  std::string text = FormatNumber(value, kStyleGrouped, 6);
  const std::string& decimal = settings_.regional ? EffectiveDecimalSymbol() : std::string(".");
  // Only a text with a decimal part loses zeros ("inf" and "nan" have none).
  if (text.find(decimal) == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (text.ends_with(decimal)) text.erase(text.size() - decimal.size());
  return text;
}

std::string PlanNumberFormat::FormatDecimalTrimmed(double value) const { return FormatDecimal(value); }

int PlanNumberFormat::GetAutoDecimals(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude >= 1000) return 0;
  if (magnitude >= 100) return 1;
  if (magnitude >= 10) return 2;
  return 3;
}

std::string PlanNumberFormat::FormatNumberAutoDecimals(double value, int style) const {
  return FormatNumber(value, style, GetAutoDecimals(value));
}

std::string PlanNumberFormat::DoubleToText(double value) { return FormatDouble(value); }

std::string PlanNumberFormat::CleanNumberText(std::string_view text, bool mapSeparators,
                                              bool dropClosingParenthesis, bool& negative,
                                              bool& droppedZeros) const {
  std::string clean = mapSeparators && settings_.regional ? MapFromPlanSeparators(text) : std::string(text);
  clean = TrimLeft(clean);
  const std::size_t firstNonZero = std::min(clean.find_first_not_of('0'), clean.size());
  droppedZeros = firstNonZero > 0;
  clean.erase(0, firstNonZero);
  negative = clean.size() >= 2 && clean.front() == '(' && clean.back() == ')';
  if (negative) {
    clean.erase(0, 1);
    if (dropClosingParenthesis) clean.pop_back();
  }
  const std::string& symbol = settings_.currencySymbol;
  if (!symbol.empty() && clean.starts_with(symbol)) clean.erase(0, symbol.size());
  return clean;
}

double PlanNumberFormat::ParseNumber(std::string_view text, bool regional) const {
  bool negative = false;
  bool droppedZeros = false;
  std::string clean = CleanNumberText(text, regional, false, negative, droppedZeros);
  if (Utf16Length(clean) > kMaxNumberTextLength) return 0.0;
  // The reader stops at the closing parenthesis or any other trailing text.
  const double value = ParseDoublePrefix(ReplaceAll(clean, ",", ""));
  if (value == 0) return 0.0;
  return negative ? -value : value;
}

double PlanNumberFormat::TextToDouble(std::string_view text) const { return ParseNumber(text, false); }

bool PlanNumberFormat::TryParseNumber(std::string_view text, double& out) const {
  bool negative = false;
  bool droppedZeros = false;
  std::string clean = CleanNumberText(text, true, true, negative, droppedZeros);
  if (Utf16Length(clean) > kMaxNumberTextLength) return false;
  clean = ReplaceAll(clean, ",", "");
  // Optional "-", digits, optional "." and digits, nothing else.
  std::size_t i = 0;
  std::size_t digits = 0;
  if (i < clean.size() && clean[i] == '-') ++i;
  for (; i < clean.size() && IsNumberDigit(clean[i]); ++i) ++digits;
  if (i < clean.size() && clean[i] == '.') {
    for (++i; i < clean.size() && IsNumberDigit(clean[i]); ++i) ++digits;
  }
  if (i != clean.size()) return false;
  // No digits at all: only the empty text, or "0." once its zero is gone.
  if (digits == 0 && !clean.empty() && !(clean == "." && droppedZeros)) return false;
  // The nearest double to the decimal text.
  const double value = ParseDoublePrefix(clean);
  out = value == 0 ? 0.0 : negative ? -value : value;
  return true;
}

bool PlanNumberFormat::CheckNumberSeparators() {
  if (settings_.thousandsSeparator != "," || settings_.decimalSymbol != ".") settings_.regional = true;
  return settings_.regional;
}

}  // namespace quel
