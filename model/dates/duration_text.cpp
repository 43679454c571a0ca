/*
 * Converts durations between whole sub-units and text, using the sizes of an hour, day and week
 * that follow from the plan's sub-units per day and the working periods passed in. The format
 * methods choose those periods and meet in BuildDurationText. ParseDuration goes the other way: it
 * normalises the separators, checks the characters, splits number and unit tokens and sums them in
 * DurationPartsToSubUnits. WriteShownDuration and ReadShownBack reproduce both directions without
 * building the text, so a change to rounding or layout here has to be matched there.
 */
#include "model/dates/duration_text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cmath>

#include "core/edit_error.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "model/dates/plan_number_format.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// Unit letters in the string table: weeks, days, hours, minutes.

// Edit errors of duration text.
constexpr int kInvalidDurationCode = 4;
// Refuses the form of a text: a foreign character, or too much text with unit letters. The code
// above refuses the value, for its sign or its range.
constexpr int kDurationFormatCode = 116;

// Duration text with unit letters is read up to this many UTF-16 units.
constexpr int kMaxSplitLength = 29;
// Token starts after the first token: at most six tokens.
constexpr int kMaxTokenStarts = 5;

constexpr int kQuarterHourPlan = 96;

// Written like the plain style, with the plan's separators.
constexpr int kDurationNumberStyle = 3;

// A derived figure as whole sub-units: truncated, at least 1.
int WholeSubUnits(double value) {
  // Written as a negation so that NaN also ends as 1. Callers divide by the result and take
  // remainders with it, so it must never be 0.
  if (!(value >= 1.0)) return 1;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(std::trunc(value));
}

// Every character beyond ASCII counts as a letter, so localised unit letters stay together in one
// token.
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0x80; }

bool IsSplitSeparator(char32_t c) { return c == U'/' || c == U' ' || c == U':'; }

// Characters that may stand in duration text besides the unit letters.
bool IsDurationCharacter(char32_t c) {
  // No comma here: ToPointNotation has already dropped or converted those that act as separators.
  return (c >= U'0' && c <= U'9') || c == U'-' || c == U' ' || c == U':' || c == U'.';
}

}  // namespace

DurationText::DurationText(ApplicationContext& context, const PlanNumberFormat& numbers, DurationSettings settings)
    : context_(context), numbers_(numbers), settings_(settings) {}

// ---- Figures ----

int DurationText::SubUnitsPerHour() const {
  const int units = std::max(settings_.numOfSubUnits, 1);
  // Whole division: 96 units give 4 per hour. A day plan, or one with fewer than 24 units, gives
  // 0, which is why divisors are wrapped in std::max(..., 1).
  return units == 1 ? 0 : units / 24;
}

int DurationText::SubUnitsPerDay(double hoursPerDay) const {
  const int units = std::max(settings_.numOfSubUnits, 1);
  // 96 units and 8 working hours give 32 per day. The result is truncated, so 24 units and 7.5
  // hours give 7.
  return units == 1 ? 1 : WholeSubUnits(units * hoursPerDay / 24.0);
}

int DurationText::SubUnitsPerWeek(const DurationPeriods& periods) const {
  const int units = std::max(settings_.numOfSubUnits, 1);
  if (units == 1) return WholeSubUnits(periods.daysPerWeek);
  // Truncated once, after multiplying, so a week need not be a whole number of days: 24 units, 7.5
  // hours and 5 days give 37, while a day is 7.
  return WholeSubUnits(periods.daysPerWeek * periods.hoursPerDay * units / 24.0);
}

// ---- Formatting ----

std::string DurationText::UnitLetter(int unit) {
  switch (unit) {
    case kDurationHours:
      return LoadResString(kStrHoursLetter);
    case kDurationWeeks:
      return LoadResString(kStrWeeksLetter);
    default:
      return LoadResString(kStrDaysLetter);
  }
}

std::string DurationText::MinutesLetter() { return LoadResString(kStrMinutesLetter); }

// Returns a reference to this thread's cache, indexed weeks, days, hours, minutes. A later call on
// the same thread refills it in place once the string table revision has changed. The letters are
// in lower case because ParseDuration matches them against lower-cased text.
const std::array<std::string, 4>& DurationText::LowerUnitLetters() {
  // Every duration typed or put by a script is parsed here: loading four
  // texts each time cost more than the parse.
  thread_local std::uint64_t revision = ~std::uint64_t{0};
  thread_local std::array<std::string, 4> letters;
  const std::uint64_t now = StringTableRevision();
  if (revision != now) {
    letters = {MakeLower(UnitLetter(kDurationWeeks)), MakeLower(UnitLetter(kDurationDays)),
               MakeLower(UnitLetter(kDurationHours)), MakeLower(MinutesLetter())};
    revision = now;
  }
  return letters;
}

// Resolves the plan unit first and checks the range afterwards, so an out-of-range plan setting
// also ends as days. The test relies on the constants running in order from hours to weeks.
int DurationText::EffectiveUnit(int unit) const {
  if (unit == kDurationPlanUnit) unit = settings_.m_eDurFormat;
  return unit >= kDurationHours && unit <= kDurationWeeks ? unit : kDurationDays;
}

DurationPeriods DurationText::CalendarOrPlan(const DurationPeriods& calendar) const {
  return settings_.m_bUseCalendarTimePeriods ? calendar : settings_.PlanPeriods();
}

std::string DurationText::FormatDuration(int subUnits, bool elapsed) const {
  return BuildDurationText(subUnits, settings_.m_eDurFormat, settings_.m_bDurShowLabel, settings_.m_bDurShowSubUnit,
                           settings_.m_nDurDecimals, elapsed ? kElapsedPeriods : settings_.PlanPeriods());
}

std::string DurationText::FormatDurationOnCalendar(int subUnits, int unit, int decimals,
                                                   const DurationPeriods& calendar) const {
  // The plan unit brings the plan's decimals with it; the decimals passed in count only for an
  // explicit unit.
  if (unit == kDurationPlanUnit) {
    unit = settings_.m_eDurFormat;
    decimals = settings_.m_nDurDecimals;
  }
  return BuildDurationText(subUnits, unit, settings_.m_bDurShowLabel, settings_.m_bDurShowSubUnit, decimals,
                           CalendarOrPlan(calendar));
}

std::string DurationText::FormatDurationAs(int subUnits, int unit, bool showLabel, bool showSubUnit,
                                           int decimals) const {
  return BuildDurationText(subUnits, unit, showLabel, showSubUnit, decimals, settings_.PlanPeriods());
}

// The sign is written first and the rest is worked out on the magnitude, which is how
// ParseDuration reads a leading minus. With 96 units, 8-hour days and the unit days, 48 sub-units
// are 48 / 32 = 1.5; with label and sub-unit shown they become 1 day and 16 / 4 = 4 hours.
std::string DurationText::BuildDurationText(int subUnits, int unit, bool showLabel, bool showSubUnit, int decimals,
                                            const DurationPeriods& periods) const {
  // Widened so that the most negative duration turns positive.
  long long d = subUnits;
  std::string text;
  if (d < 0) {
    text = "-";
    d = -d;
  }
  unit = EffectiveUnit(unit);
  const double value = DurationInUnit(d, unit, periods);
  // Sub-units are shown only together with the label, as two numbers without letters could not be
  // told apart.
  if (showLabel && showSubUnit) {
    // Truncated, not rounded, because the remainder carries the rest: rounding 1.5 days would show
    // 2 days and 4 hours.
    text += FormatFixed(std::trunc(value), 0);
    text += UnitLetter(unit);
    text += GetDurationRemainder(d, unit, decimals, periods);
    return text;
  }
  text += numbers_.FormatNumber(value, kDurationNumberStyle, decimals);
  if (showLabel) text += UnitLetter(unit);
  return text;
}

double DurationText::DurationInUnit(long long subUnits, int unit, const DurationPeriods& periods) const {
  switch (unit) {
    case kDurationHours:
      // In a day plan a sub-unit is a whole working day, so 3 sub-units of 8 hours are 24 hours.
      return settings_.numOfSubUnits <= 1 ? static_cast<double>(subUnits) * periods.hoursPerDay
                                          : static_cast<double>(subUnits) / std::max(SubUnitsPerHour(), 1);
    case kDurationWeeks:
      return static_cast<double>(subUnits) / SubUnitsPerWeek(periods);
    default:
      return static_cast<double>(subUnits) / SubUnitsPerDay(periods.hoursPerDay);
  }
}

// Gives what is left below the whole units, counted in the next smaller unit, and returns false
// when nothing is to be shown. The minutes flag tells the caller which letter belongs to the
// figure.
bool DurationText::DurationRemainder(long long subUnits, int unit, const DurationPeriods& periods, double& remainder,
                                     bool& minutes) const {
  const long long d = std::max(subUnits, 0LL);
  const bool dayPlan = settings_.numOfSubUnits <= 1;
  minutes = false;
  switch (EffectiveUnit(unit)) {
    case kDurationHours: {
      // Minutes exist only below whole hours.
      const int perHour = SubUnitsPerHour();
      if (dayPlan || perHour <= 1) return false;
      // With 4 sub-units per hour, 6 sub-units leave 2, which are 2 * 60 / 4 = 30 minutes.
      remainder = static_cast<double>(d % perHour) * 60.0 / perHour;
      minutes = true;
      break;
    }
    case kDurationWeeks: {
      const int perDay = SubUnitsPerDay(periods.hoursPerDay);
      // The inner division is on integers, so only whole days are shown: with 160 per week and 32
      // per day, 200 leaves 40, which is 1 day.
      remainder = static_cast<double>((d % SubUnitsPerWeek(periods)) / perDay);
      break;
    }
    default:
      if (dayPlan) return false;
      remainder = static_cast<double>(d % SubUnitsPerDay(periods.hoursPerDay)) / std::max(SubUnitsPerHour(), 1);
      break;
  }
  return remainder != 0.0;
}

int DurationText::SmallerUnit(int unit) const {
  // Hours also map to hours here; callers check the minutes flag first, since below hours only
  // minutes follow.
  return EffectiveUnit(unit) == kDurationWeeks ? kDurationDays : kDurationHours;
}

std::string DurationText::GetDurationRemainder(long long subUnits, int unit, int decimals,
                                               const DurationPeriods& periods) const {
  double remainder = 0.0;
  bool minutes = false;
  if (!DurationRemainder(subUnits, unit, periods, remainder, minutes)) return {};
  const std::string letter = minutes ? MinutesLetter() : UnitLetter(SmallerUnit(unit));
  return " " + numbers_.FormatNumber(remainder, kDurationNumberStyle, decimals) + letter;
}

// ---- Parsing ----

std::string DurationText::ToPointNotation(std::string_view text) const {
  if (!numbers_.IsRegional()) return ReplaceAll(text, ",", "");
  const PlanNumberSettings& separators = numbers_.Settings();
  // Thousands separators must go before the decimal symbol is converted: "1.234,5" becomes
  // "1234,5" and then "1234.5". In the reverse order the new point would be removed too.
  std::string out = ReplaceAll(text, separators.thousandsSeparator, "");
  if (!separators.decimalSymbol.empty() && separators.decimalSymbol != ".") {
    out = ReplaceAll(out, separators.decimalSymbol, ".");
  }
  return out;
}

// Returns false in every case, so a parse can report and leave in one statement.
bool DurationText::Refuse(int code, bool showErrors) const {
  ShowEditError(context_, code, showErrors);
  return false;
}

// Writes subUnits only on success; a refused text leaves the caller's value as it was. A blank
// text is a valid duration of 0.
bool DurationText::ParseDuration(int& subUnits, std::string_view text, bool allowNegative, bool showErrors,
                                 const DurationPeriods& periods, int unit) const {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) {
    subUnits = 0;
    return true;
  }
  const std::string clean = MakeLower(ToPointNotation(trimmed));

  // Unit letters: weeks, days, hours, minutes.
  const std::array<std::string, 4>& letters = LowerUnitLetters();
  // Accepts single characters that occur in some unit's letters; whether they form a unit is
  // decided later, when whole tokens are compared.
  const auto isLetterCharacter = [&](std::string_view character) {
    return std::any_of(letters.begin(), letters.end(), [&](const std::string& letter) {
      return !letter.empty() && letter.find(character) != std::string::npos;
    });
  };
  for (std::size_t pos = 0; pos < clean.size();) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8At(clean, pos, &length);
    if (!IsDurationCharacter(c) && !isLetterCharacter(std::string_view(clean).substr(pos, length))) {
      return Refuse(kDurationFormatCode, showErrors);
    }
    pos += length;
  }

  const bool hasLetter = std::any_of(letters.begin(), letters.end(), [&](const std::string& letter) {
    return !letter.empty() && clean.find(letter) != std::string::npos;
  });
  // A leading minus belongs to the whole duration, as the text is written:
  // "-1d 4h" is minus 1 day and 4 hours, and "-12h" rounds as "12h" does.
  const bool negative = !clean.empty() && clean.front() == '-';
  const std::string_view body = std::string_view(clean).substr(negative ? 1 : 0);
  double counts[4] = {0.0, 0.0, 0.0, 0.0};  // weeks, days, hours, minutes
  if (hasLetter) {
    // Cutting a longer text would silently drop what was typed at its end.
    if (Utf16Length(clean) > kMaxSplitLength) return Refuse(kDurationFormatCode, showErrors);
    const StringArray tokens = SplitDurationText(body);
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      for (std::size_t kind = 0; kind < letters.size(); ++kind) {
        // A unit takes the number in the token just before it, so the tokens 1, d, 4, h give 1 day
        // and 4 hours. When a unit occurs twice, the later number replaces the earlier.
        if (!letters[kind].empty() && tokens[i] == letters[kind]) counts[kind] = ParseDoublePrefix(tokens[i - 1]);
      }
    }
  } else if (unit >= kDurationPlanUnit && unit <= kDurationWeeks) {
    // A bare number counts the unit asked for.
    const double value = ParseDoublePrefix(body);
    switch (EffectiveUnit(unit)) {
      case kDurationHours:
        counts[2] = value;
        break;
      case kDurationWeeks:
        counts[0] = value;
        break;
      default:
        counts[1] = value;
        break;
    }
  }

  double total = DurationPartsToSubUnits(counts[0], counts[1], counts[2], counts[3], periods);
  // Applied after rounding, because adding 0.5 and truncating is not symmetric: in a day plan of 8
  // hours, 12h gives trunc(1.5 + 0.5) = 2, but -12h would give trunc(-1.5 + 0.5) = -1.
  if (negative) total = -total;
  const double limit = settings_.lastDateNumber;
  // Checked before the cast, since converting a double outside the int range is undefined. NaN
  // passes all the comparisons, hence the separate finite test.
  if (!std::isfinite(total) || (total < 0.0 && !allowNegative) || total > limit || total < -limit) {
    return Refuse(kInvalidDurationCode, showErrors);
  }
  subUnits = static_cast<int>(total);
  return true;
}

bool DurationText::ParseDurationOnCalendar(int& subUnits, std::string_view text, bool allowNegative,
                                           bool showErrors, const DurationPeriods& calendar, int unit) const {
  return ParseDuration(subUnits, text, allowNegative, showErrors, CalendarOrPlan(calendar), unit);
}

std::optional<int> DurationText::DurationTextToSubUnits(std::string& text, bool allowNegative,
                                                        bool showErrors) const {
  // Trims the caller's string in place, even when the parse then fails.
  text = Trim(text);
  int subUnits = 0;
  if (!ParseDuration(subUnits, text, allowNegative, showErrors, settings_.PlanPeriods())) return std::nullopt;
  return subUnits;
}

// Each part becomes whole sub-units by itself before the sum, so fractions of different parts
// never add up to one more. With 96 units and 8-hour days, 1.5 days are 48.
double DurationText::DurationPartsToSubUnits(double weeks, double days, double hours, double minutes,
                                             const DurationPeriods& periods) const {
  const double perDay = SubUnitsPerDay(periods.hoursPerDay);
  const double weeksPart = std::trunc(perDay * weeks * periods.daysPerWeek);
  const double daysPart = std::trunc(perDay * days);
  double hoursPart = 0.0;
  double minutesPart = 0.0;
  if (settings_.numOfSubUnits <= 1) {
    // A day plan rounds to whole working days.
    hoursPart = std::trunc(hours / periods.hoursPerDay + 0.5);
    // Rounded apart from the hours: with 8-hour days, 3 hours and 180 minutes give 0 + 0, although
    // 6 hours give 1.
    minutesPart = std::trunc(minutes / (60.0 * periods.hoursPerDay) + 0.5);
  } else {
    const double perHour = SubUnitsPerHour();
    hoursPart = std::trunc(perHour * hours);
    // Minutes round to the nearest sub-unit while the other parts truncate: at 4 per hour, 25
    // minutes are 1.67 and count as 2.
    minutesPart = std::trunc(perHour * minutes / 60.0 + 0.5);
  }
  return weeksPart + daysPart + hoursPart + minutesPart;
}

StringArray DurationText::SplitDurationText(std::string_view text) {
  // Starts with one empty token, so tokens.back() is valid from the first character on.
  StringArray tokens(1);
  int starts = 0;
  int units = 0;
  bool first = true;
  bool previousSeparator = false;
  bool previousLetter = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8At(text, pos, &length);
    // Counts UTF-16 units, in which a character from 0x10000 on takes two, to match the length
    // test in ParseDuration.
    units += c >= 0x10000 ? 2 : 1;
    if (units > kMaxSplitLength) break;
    const bool separator = IsSplitSeparator(c);
    const bool letter = IsLetter(c);
    // A separator opens a token, and so does a change between letters and other characters, except
    // right after a separator, which has opened one already. Thus "1d 4h" and "1 d 4 h" both split
    // into 1, d, 4, h, while two separators in a row leave an empty token.
    if (separator || (!first && !previousSeparator && letter != previousLetter)) {
      if (starts == kMaxTokenStarts) break;
      ++starts;
      tokens.emplace_back();
    }
    if (!separator) tokens.back().append(text.substr(pos, length));
    first = false;
    previousSeparator = separator;
    previousLetter = letter;
    pos += length;
  }
  return tokens;
}

}  // namespace quel
