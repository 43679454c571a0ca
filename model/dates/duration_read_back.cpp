// A duration written as the display writes it and read back, worked out on
// the parts of the text in place (duration_text.h).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/resource_strings.h"
#include "model/dates/duration_text.h"
#include "model/dates/plan_number_format.h"

namespace quel {

namespace {

// Positions in LowerUnitLetters.
constexpr int kWeeksLetter = 0;
constexpr int kDaysLetter = 1;
constexpr int kHoursLetter = 2;
constexpr int kMinutesLetter = 3;

// The parser refuses lettered text longer than this; a shorter bound keeps
// the shortcut well clear of it.
constexpr std::size_t kLongestPlainText = 28;

bool WriteFixed(double value, int decimals, std::array<char, 40>& out, std::size_t& size) {
  const auto result = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return false;
  size = static_cast<std::size_t>(result.ptr - out.data());
  return true;
}

double ReadFixed(const std::array<char, 40>& text, std::size_t size) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + size, value);
  return value;
}

bool IsPlainLetters(const std::string& letter) {
  return !letter.empty() && std::all_of(letter.begin(), letter.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

int LetterOfUnit(int unit) {
  switch (unit) {
    case kDurationHours:
      return kHoursLetter;
    case kDurationWeeks:
      return kWeeksLetter;
    default:
      return kDaysLetter;
  }
}

// What a shown duration depends on: the value, the periods it is shown in
// and the display settings.
struct ShownKey {
  long long subUnits = -1;
  double hoursPerDay = 0.0;
  double daysPerWeek = 0.0;
  double planHoursPerDay = 0.0;
  double planDaysPerWeek = 0.0;
  int numOfSubUnits = 0;
  int format = 0;
  int decimals = 0;
  bool label = false;
  bool subUnit = false;
  bool calendarPeriods = false;
  bool operator==(const ShownKey&) const = default;
};

ShownKey KeyOf(long long subUnits, const DurationPeriods& periods, const DurationSettings& settings) {
  return ShownKey{subUnits,
                  periods.hoursPerDay,
                  periods.daysPerWeek,
                  settings.m_dHoursPerDay,
                  settings.m_dDaysPerWeek,
                  settings.numOfSubUnits,
                  settings.m_eDurFormat,
                  settings.m_nDurDecimals,
                  settings.m_bDurShowLabel,
                  settings.m_bDurShowSubUnit,
                  settings.m_bUseCalendarTimePeriods};
}

// The separators and letters a read-back was judged on.
struct PlainnessKey {
  std::uint64_t strings = ~std::uint64_t{0};
  bool regional = false;
  std::string decimal;
  std::string thousands;
};

}  // namespace

bool DurationText::ShownDuration::operator==(const ShownDuration& other) const {
  return letter == other.letter && remainderLetter == other.remainderLetter &&
         std::equal(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(numberSize), other.number.begin(),
                    other.number.begin() + static_cast<std::ptrdiff_t>(other.numberSize)) &&
         std::equal(remainder.begin(), remainder.begin() + static_cast<std::ptrdiff_t>(remainderSize),
                    other.remainder.begin(), other.remainder.begin() + static_cast<std::ptrdiff_t>(other.remainderSize));
}

bool DurationText::TextReadsBackPlainly() const {
  // Asked at every duration put of a script (in every risk iteration of a
  // module): judged once per thread for the string table and separators.
  thread_local PlainnessKey judged;
  thread_local bool plain = false;
  const PlanNumberSettings& numbers = numbers_.Settings();
  const std::uint64_t strings = StringTableRevision();
  if (judged.strings == strings && judged.regional == numbers_.IsRegional() && judged.decimal == numbers.decimalSymbol &&
      judged.thousands == numbers.thousandsSeparator)
    return plain;
  plain = JudgeTextReadsBackPlainly();
  judged = PlainnessKey{strings, numbers_.IsRegional(), numbers.decimalSymbol, numbers.thousandsSeparator};
  return plain;
}

bool DurationText::JudgeTextReadsBackPlainly() const {
  const std::array<std::string, 4>& letters = LowerUnitLetters();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!IsPlainLetters(letters[i])) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (letters[i] == letters[j]) return false;
  }
  if (!numbers_.IsRegional()) return true;
  // The decimal symbol a point becomes, and a thousands separator the
  // reader drops without touching the digits or that symbol.
  const PlanNumberSettings& separators = numbers_.Settings();
  const std::string& decimal = separators.decimalSymbol;
  if (!decimal.empty() && decimal != "." && decimal != ",") return false;
  const std::string& thousands = separators.thousandsSeparator;
  if (thousands.empty()) return true;
  if (thousands == decimal || (decimal.empty() && thousands == ".")) return false;
  return thousands == "," || thousands == "." || thousands == " " || thousands == "'" || thousands == "\xC2\xA0" ||
         thousands == "\xE2\x80\xAF";
}

bool DurationText::ShowDuration(long long d, const DurationPeriods& periods, ShownDuration& shown) const {
  // A put shows the field's value and its own (the same few values in every
  // risk iteration): the last ones shown are kept per thread, by value.
  struct Kept {
    ShownKey key;
    ShownDuration shown;
    bool ok = false;
  };
  constexpr std::size_t kKept = 64;
  thread_local std::array<Kept, kKept> kept;
  const ShownKey key = KeyOf(d, periods, settings_);
  Kept& slot = kept[static_cast<std::size_t>(static_cast<unsigned long long>(d) % kKept)];
  if (slot.key == key) {
    shown = slot.shown;
    return slot.ok;
  }
  const bool ok = WriteShownDuration(d, periods, shown);
  slot = Kept{key, shown, ok};
  return ok;
}

bool DurationText::WriteShownDuration(long long d, const DurationPeriods& periods, ShownDuration& shown) const {
  // As BuildDurationText writes a duration that is not negative.
  const int unit = EffectiveUnit(settings_.m_eDurFormat);
  const double value = DurationInUnit(d, unit, periods);
  const int decimals = std::clamp(settings_.m_nDurDecimals, 0, 9);
  shown = ShownDuration{};
  if (!(settings_.m_bDurShowLabel && settings_.m_bDurShowSubUnit)) {
    shown.letter = settings_.m_bDurShowLabel ? LetterOfUnit(unit) : -1;
    return WriteFixed(value, decimals, shown.number, shown.numberSize);
  }
  shown.letter = LetterOfUnit(unit);
  if (!WriteFixed(std::trunc(value), 0, shown.number, shown.numberSize)) return false;
  double remainder = 0.0;
  bool minutes = false;
  if (!DurationRemainder(d, unit, periods, remainder, minutes)) return true;
  shown.remainderLetter = minutes ? kMinutesLetter : LetterOfUnit(SmallerUnit(unit));
  return WriteFixed(remainder, decimals, shown.remainder, shown.remainderSize);
}

std::optional<int> DurationText::WrittenAndReadBack(int subUnits, const DurationPeriods& calendar) const {
  if (subUnits < 0 || !TextReadsBackPlainly()) return std::nullopt;
  ShownDuration shown;
  if (!ShowDuration(subUnits, settings_.PlanPeriods(), shown)) return std::nullopt;
  return ReadShownBack(shown, calendar);
}

std::optional<int> DurationText::ReadShownBack(const ShownDuration& shown, const DurationPeriods& calendar) const {
  double counts[4] = {0.0, 0.0, 0.0, 0.0};  // weeks, days, hours, minutes
  if (shown.letter < 0) {
    // A bare number counts the plan's unit, the unit it was written in.
    counts[LetterOfUnit(EffectiveUnit(settings_.m_eDurFormat))] = ReadFixed(shown.number, shown.numberSize);
  } else {
    const std::array<std::string, 4>& letters = LowerUnitLetters();
    std::size_t length = shown.numberSize + letters[static_cast<std::size_t>(shown.letter)].size();
    counts[shown.letter] = ReadFixed(shown.number, shown.numberSize);
    if (shown.remainderLetter >= 0) {
      length += 1 + shown.remainderSize + letters[static_cast<std::size_t>(shown.remainderLetter)].size();
      counts[shown.remainderLetter] = ReadFixed(shown.remainder, shown.remainderSize);
    }
    if (length > kLongestPlainText) return std::nullopt;
  }
  const double total = DurationPartsToSubUnits(counts[kWeeksLetter], counts[kDaysLetter], counts[kHoursLetter],
                                               counts[kMinutesLetter], CalendarOrPlan(calendar));
  if (!std::isfinite(total) || total < 0.0 || total > settings_.lastDateNumber) return std::nullopt;
  return static_cast<int>(total);
}

std::optional<bool> DurationText::ShowsAsWritten(int current, const DurationPeriods& calendar, int subUnits) const {
  if (current < 0 || subUnits < 0 || !TextReadsBackPlainly()) return std::nullopt;
  ShownDuration field;
  ShownDuration written;
  if (!ShowDuration(current, CalendarOrPlan(calendar), field) || !ShowDuration(subUnits, settings_.PlanPeriods(), written))
    return std::nullopt;
  return field == written;
}

std::optional<DurationText::PutReadBack> DurationText::ReadBackOfPut(int current, const DurationPeriods& calendar,
                                                                     int subUnits) const {
  if (current < 0 || subUnits < 0 || !TextReadsBackPlainly()) return std::nullopt;
  ShownDuration written;
  if (!ShowDuration(subUnits, settings_.PlanPeriods(), written)) return std::nullopt;
  const std::optional<int> read = ReadShownBack(written, calendar);
  if (!read) return std::nullopt;
  ShownDuration field;
  if (!ShowDuration(current, CalendarOrPlan(calendar), field)) return std::nullopt;
  return PutReadBack{field == written, *read};
}

}  // namespace quel
