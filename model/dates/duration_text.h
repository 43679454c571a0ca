#pragma once
// Durations, floats and lags as text.
//
// A duration is a whole number of sub-units (a day, an hour or a quarter hour
// by the plan's units per day). DurationText writes such a number in the
// plan's duration unit and display options ("3d", "1.5w", "2d 4h") and reads
// typed text back. Converting between units takes an hours-per-day and a
// days-per-week figure: the plan's, a calendar's, or 24 and 7 for elapsed
// time. It keeps no state beyond its settings, so the plan document builds
// one from its current settings whenever it needs one and forwards its
// duration members to it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/tokens.h"

namespace quel {

class ApplicationContext;
class PlanNumberFormat;

// Units of duration text; 0 stands for the plan's unit where a unit is asked.
enum DurationUnit : int {
  kDurationPlanUnit = 0,
  kDurationHours = 1,
  kDurationDays = 2,
  kDurationWeeks = 3,
};

// The length of a working day and week that converts between units.
struct DurationPeriods {
  double hoursPerDay = 8.0;
  double daysPerWeek = 5.0;
};

// Elapsed time: whole days and weeks.
inline constexpr DurationPeriods kElapsedPeriods{24.0, 7.0};

// The plan settings duration text reads.
struct DurationSettings {
  // Sub-units per day (U): 1 (day plan), 24 (hour plan) or 96 (quarter hours).
  int numOfSubUnits = 1;
  // The plan's working hours per day (0-24] and working days per week [1-7].
  double m_dHoursPerDay = 8.0;
  double m_dDaysPerWeek = 5.0;
  // The calendar-bound operations use the calendar's day and week when set,
  // the plan's otherwise.
  bool m_bUseCalendarTimePeriods = false;
  // Display: unit (1 hours, 2 days, 3 weeks), unit letter, whole units plus
  // the remainder in the next smaller unit, decimals of the number.
  int m_eDurFormat = kDurationDays;
  bool m_bDurShowLabel = false;
  bool m_bDurShowSubUnit = false;
  int m_nDurDecimals = 0;
  // The largest duration accepted from text: the plan's last date number
  // (the length of its time axis).
  int lastDateNumber = 73000;

  DurationPeriods PlanPeriods() const { return {m_dHoursPerDay, m_dDaysPerWeek}; }
};

class DurationText {
 public:
  // The number format supplies the plan's separators; it must outlive this.
  DurationText(ApplicationContext& context, const PlanNumberFormat& numbers, DurationSettings settings);

  const DurationSettings& Settings() const { return settings_; }

  // ---- Figures ----
  // Derived figures, truncated toward zero as whole sub-units. A working day
  // shorter than one sub-unit (7.5 hours in an hour plan make 7-sub-unit
  // days) loses the fraction; a day or week always counts at least one
  // sub-unit so that nothing divides by zero.
  // 0 in a day plan; U / 24 otherwise.
  int SubUnitsPerHour() const;
  // 1 in a day plan; U x hours / 24 otherwise.
  int SubUnitsPerDay() const { return SubUnitsPerDay(settings_.m_dHoursPerDay); }
  int SubUnitsPerDay(double hoursPerDay) const;
  // Days per week in a day plan; days x hours x U / 24 otherwise.
  int SubUnitsPerWeek() const { return SubUnitsPerWeek(settings_.PlanPeriods()); }
  int SubUnitsPerWeek(const DurationPeriods& periods) const;

  // ---- Formatting ----
  // The plan's unit, label, sub-unit switch and decimals, with the plan's day
  // and week, or 24 hours and 7 days when elapsed.
  std::string FormatDuration(int subUnits, bool elapsed) const;
  // Unit 0 takes the plan's unit and decimals (the decimals given are then
  // ignored); label and sub-unit switches are the plan's. The calendar's day
  // and week apply when the plan uses calendar time periods (pass
  // kElapsedPeriods for a calendar index that names no calendar).
  std::string FormatDurationOnCalendar(int subUnits, int unit, int decimals, const DurationPeriods& calendar) const;
  // Everything explicit, with the plan's day and week.
  std::string FormatDurationAs(int subUnits, int unit, bool showLabel, bool showSubUnit, int decimals) const;
  // The builder of the three above. Unit 0 is the plan's unit; a unit other
  // than 1-3 writes as days. With both label and sub-unit switches the main
  // number is the whole count of units and the remainder follows in the next
  // smaller unit ("1d 4h"); otherwise the number is rounded to the decimals.
  std::string BuildDurationText(int subUnits, int unit, bool showLabel, bool showSubUnit, int decimals,
                                const DurationPeriods& periods) const;
  // The remainder part (" 4h", " 15n", " 2d"), empty when it is 0 or the
  // unit has no smaller one in this plan. subUnits must not be negative.
  std::string GetDurationRemainder(long long subUnits, int unit, int decimals, const DurationPeriods& periods) const;

  // ---- Parsing ----
  // Reads typed text ("3d", "2d4h", "1w 2d", "1:30h", "1,5d" with a decimal
  // comma, or a bare number counted in `unit`, 0 being the plan's unit). A
  // leading minus covers the whole text ("-1d 4h"). An empty text gives 0. A text with other characters, or with unit letters
  // and 30 characters or more, is refused with edit error 116; a negative
  // result where none is allowed, or a result beyond the plan's last date
  // number either way, with edit error 4. The error is shown when
  // showErrors is set and kept as the last error text either way. On
  // failure subUnits is left alone. A bare number with a unit other than
  // 0-3 counts nothing and reads as 0.
  bool ParseDuration(int& subUnits, std::string_view text, bool allowNegative, bool showErrors,
                     const DurationPeriods& periods, int unit = kDurationPlanUnit) const;
  // ParseDuration with the day and week chosen as FormatDurationOnCalendar
  // chooses them.
  bool ParseDurationOnCalendar(int& subUnits, std::string_view text, bool allowNegative, bool showErrors,
                               const DurationPeriods& calendar, int unit = kDurationPlanUnit) const;
  // Trims the caller's text in place and reads it with the plan's day, week
  // and unit. Nothing after a refused text: the caller has no number to store.
  std::optional<int> DurationTextToSubUnits(std::string& text, bool allowNegative, bool showErrors) const;
  // The parser's last step: the sum of the four counts in sub-units (a
  // whole number, kept as a double until the range check). Weeks
  // and days are truncated, hours and minutes rounded in a day plan; hours
  // are exact and minutes rounded in the other plans.
  double DurationPartsToSubUnits(double weeks, double days, double hours, double minutes,
                                 const DurationPeriods& periods) const;
  // The tokens of lower-cased duration text: '/', ' ' and ':' end a token
  // (and are dropped; two in a row give an empty token), and a token ends
  // where letters and other characters meet. At most six tokens; the rest of
  // the text is ignored.
  static StringArray SplitDurationText(std::string_view text);

  // ---- Written and read back (duration_read_back.cpp) ----
  // A script's duration put writes the duration as FormatDuration does and
  // the field reads that text back with the task calendar's periods in the
  // plan's unit. These give the same outcome from the number parts of the
  // text, each rounded by the decimal conversion the display uses, without
  // building or parsing the whole text. Nothing for a negative duration,
  // for a text the parser would refuse, or where the unit letters or the
  // plan's separators are not plain enough to be sure (the caller then
  // takes the text).
  //
  // The sub-units the read-back gives.
  std::optional<int> WrittenAndReadBack(int subUnits, const DurationPeriods& calendar) const;
  // Whether the field's text of `current` (FormatDurationOnCalendar in the
  // plan's unit) is the text a put of `subUnits` writes.
  std::optional<bool> ShowsAsWritten(int current, const DurationPeriods& calendar, int subUnits) const;
  // Both answers of a put at once, the put's text shown once: nothing where
  // either of them would be nothing.
  struct PutReadBack {
    bool unchanged = false;
    int subUnits = 0;
  };
  std::optional<PutReadBack> ReadBackOfPut(int current, const DurationPeriods& calendar, int subUnits) const;

 private:
  // The parts of a non-negative duration's text before the plan's
  // separators: the number, its unit letter (an index into
  // LowerUnitLetters; -1 without a label), and the remainder and its letter
  // when there is one.
  struct ShownDuration {
    std::array<char, 40> number{};
    std::size_t numberSize = 0;
    int letter = -1;
    std::array<char, 40> remainder{};
    std::size_t remainderSize = 0;
    int remainderLetter = -1;
    bool operator==(const ShownDuration& other) const;
  };
  // Kept per thread for the values last shown; WriteShownDuration writes it.
  bool ShowDuration(long long subUnits, const DurationPeriods& periods, ShownDuration& shown) const;
  bool WriteShownDuration(long long subUnits, const DurationPeriods& periods, ShownDuration& shown) const;
  // What the parser reads a put's shown duration back as, with the
  // calendar's periods where the plan uses them.
  std::optional<int> ReadShownBack(const ShownDuration& shown, const DurationPeriods& calendar) const;
  // The number a duration is written as in a unit (1-3).
  double DurationInUnit(long long subUnits, int unit, const DurationPeriods& periods) const;
  // The remainder below the whole units, in the next smaller unit (minutes
  // below hours); false when there is none in this plan or it is 0.
  bool DurationRemainder(long long subUnits, int unit, const DurationPeriods& periods, double& remainder,
                         bool& minutes) const;
  // The unit of a remainder that is not in minutes: days below weeks, else hours.
  int SmallerUnit(int unit) const;
  // The unit letters and the plan's separators read back as they were written.
  // Judged once per thread, string table and separators.
  bool TextReadsBackPlainly() const;
  bool JudgeTextReadsBackPlainly() const;

  // The unit letters of the string table, read on every use.
  static std::string UnitLetter(int unit);
  static std::string MinutesLetter();
  // The unit letters of weeks, days, hours and minutes in lower case, as
  // the parser matches them: loaded once per thread and string table.
  static const std::array<std::string, 4>& LowerUnitLetters();
  // Unit 0 as the plan's unit; then any unit other than 1-3 as days.
  int EffectiveUnit(int unit) const;
  DurationPeriods CalendarOrPlan(const DurationPeriods& calendar) const;
  // The plan's separators taken out: the decimal symbol becomes '.', and
  // thousands separators go.
  std::string ToPointNotation(std::string_view text) const;
  bool Refuse(int code, bool showErrors) const;

  ApplicationContext& context_;
  const PlanNumberFormat& numbers_;
  DurationSettings settings_;
};

}  // namespace quel
