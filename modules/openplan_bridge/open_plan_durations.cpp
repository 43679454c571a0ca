/*
 * Turns a duration text into a whole count of plan sub-units. The unit letter picks the path:
 * weeks, days and months become whole days and are scaled by DayScale, minutes and hours are
 * worked out in the planning unit and rounded up, and a bare number is taken as it is. Numbers are
 * read by the user's decimal symbol, and Fitted checks every computed result against the 32-bit
 * range. A number that cannot be read throws DurationError when a unit letter was found and gives
 * 0 when none was.
 */
#include "modules/openplan_bridge/open_plan_durations.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "companions/common/placeholders.h"
#include "core/text.h"
#include "modules/openplan_bridge/open_plan_helpers.h"

namespace quel::openplan {
namespace {

// The number in the user's form: optional sign, digits and at most one
// decimal symbol; blanks around it allowed.
std::optional<double> ReadLocaleNumber(std::string_view text, const std::string& decimalSymbol) {
  const std::string trimmed = Trim(text);
  std::string number;
  number.reserve(trimmed.size());
  // std::from_chars accepts neither a leading plus nor leading blanks, so both are removed first.
  // A lone "+" is kept and fails as no number.
  std::size_t at = trimmed.size() > 1 && trimmed[0] == '+' ? 1 : 0;
  const bool otherSymbol = !decimalSymbol.empty() && decimalSymbol != ".";
  while (at < trimmed.size()) {
    // With "," as the symbol, "2,5" is rewritten to "2.5" for from_chars, while a typed "2.5" is
    // refused. A second symbol stops the parse early and fails the end test below.
    if (otherSymbol && trimmed.compare(at, decimalSymbol.size(), decimalSymbol) == 0) {
      number.push_back('.');
      at += decimalSymbol.size();
    } else if (otherSymbol && trimmed[at] == '.') {
      return std::nullopt;
    } else {
      number.push_back(trimmed[at++]);
    }
  }
  if (number.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::int32_t Fitted(double value, const std::string& text) {
  // Casting a double outside the range is undefined, so the check precedes the cast; its negated
  // form catches NaN too.
  if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()))
    throw DurationError("Overflow: the duration " + text + " does not fit a plan duration");
  return static_cast<std::int32_t>(value);
}

double NumberOf(std::string_view rest, const std::string& original, const DurationUnits& units) {
  const std::optional<double> number = ReadLocaleNumber(rest, units.decimalSymbol);
  if (!number) throw DurationError("Type mismatch: " + original + " is not a duration");
  return *number;
}

// Sub-units in a full day of 24 hours, not a working day: 96 is 24 hours of four quarters. An
// empty or other code uses the plan's own count.
int DayScale(const DurationUnits& units) {
  if (units.planningUnitCode == "H") return 24;
  if (units.planningUnitCode == "M") return 96;
  if (units.planningUnitCode == "D") return 1;
  return units.planSubUnitsPerDay;
}

}  // namespace

std::int32_t ConvertOpenPlanDuration(std::string& duration, const DurationUnits& units, const std::string& taskId,
                                     const std::string& fieldName, std::string& warning) {
  warning.clear();
  const std::string original = duration;
  // Changes the caller's text as well, removing every occurrence of the letter; the messages
  // therefore use the copy in original.
  const auto strip = [&duration](char letter) {
    std::erase(duration, letter);
    return duration;
  };
  // Rounding comes before scaling. "2.5w" at 5 days a week is 12.5 days, rounded to 12, and gives
  // 288 in an hour plan.
  const auto days = [&](double count) {
    return Fitted(RoundHalfEven(count) * DayScale(units), original);
  };
  if (duration.find('w') != std::string::npos) return days(NumberOf(strip('w'), original, units) * units.daysPerWeek);
  if (duration.find('d') != std::string::npos) return days(NumberOf(strip('d'), original, units));
  // Minutes are marked by "t" because "m" stands for months, tested further down.
  const bool minutes = duration.find('t') != std::string::npos;
  if (minutes || duration.find('h') != std::string::npos) {
    const double value = NumberOf(strip(minutes ? 't' : 'h'), original, units);
    // A plan without a planning-unit code counts in its own sub-units.
    const std::string_view ownCode = units.planSubUnitsPerDay == 24 ? "H" : units.planSubUnitsPerDay == 96 ? "M" : "D";
    const std::string_view code = units.planningUnitCode.empty() ? ownCode : std::string_view(units.planningUnitCode);
    double x = 0;
    if (code == "D") {
      // Caught here because the floating-point division would give infinity or NaN, which Fitted
      // would report as an overflow.
      if ((minutes ? units.minutesPerDay : units.hoursPerDay) == 0)
        throw DurationError("Division by zero: the project has no working time per day");
      x = value / (minutes ? units.minutesPerDay : units.hoursPerDay);
    } else if (code == "H") {
      x = minutes ? value / 60.0 : value;
    } else {
      x = minutes ? value / 15.0 : value * 60.0 / 15.0;
    }
    // Rounds towards positive infinity. In a day plan of 8 hours "4h" is 0.5 and becomes 1, while
    // a lag of "-4h" becomes 0; both set the warning. In a quarter-hour plan "90t" is exactly 6
    // and sets none.
    const std::int32_t result = Fitted(std::ceil(x), original);
    if (x != result)
      warning = FillPlaceholders("%x %x changed from %x to %x days", {taskId, fieldName, original, std::to_string(result)});
    return result;
  }
  if (duration.find('m') != std::string::npos) return days(NumberOf(strip('m'), original, units) * units.daysPerMonth);
  // A bare number already counts sub-units, so "7" stays 7 in an hour plan and no day scale is
  // applied.
  const std::optional<double> plain = ReadLocaleNumber(duration, units.decimalSymbol);
  if (!plain) return 0;
  return Fitted(RoundHalfEven(*plain), original);
}

}  // namespace quel::openplan
