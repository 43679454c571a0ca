#pragma once
// Date numbers of a plan and their text.
//
// Every date of a plan is a date number: a count of sub-units on the plan's
// time axis. 0 means "no date"; valid dates lie from 1 to below the axis
// length (units per day × 73000). Day index = t div U, counted from the 1st
// of the axis start month; sub-unit k = t mod U begins at origin + k × 1440/U
// minutes after midnight (a begin at or after 24:00 falls on the next day).
// In a day plan (U = 1) a start date is at the working day start and a finish
// date at the working day finish. Start sense: t is the beginning of its
// sub-unit; finish sense: t is the sub-unit that ends at the given time.
//
// PlanDates turns date numbers into calendar parts, text, OleDateTime values
// and XML text and back, by the plan's own formats. It keeps no state beyond
// the settings, so a change of format, month names, working day or units per
// day applies to the next conversion. The plan document owns one and forwards
// its date members to it.
#include <array>
#include <string>
#include <string_view>

#include "core/edit_error.h"
#include "core/dates/ole_date_time.h"
#include "core/text/tokens.h"
#include "model/dates/time_axis.h"

namespace quel {

class Profile;

class ApplicationContext;

// Date format codes (the automation enumeration).
enum enmDateFormat : int {
  edfDD_MM_YY_slash = 0,
  edfDD_MM_YYYY_slash = 1,
  edfDD_MM_YY_dash = 2,
  edfDD_MM_YYYY_dash = 3,
  edfDD_Mmm_YY_dash = 4,
  edfDD_Mmm_YYYY_dash = 5,
  edfDD_Mmm_YY_space = 6,
  edfDD_Mmm_YYYY_space = 7,
  edfMM_DD_YY_slash = 8,
  edfMM_DD_YYYY_slash = 9,
  edfMM_DD_YY_dash = 10,
  edfMM_DD_YYYY_dash = 11,
  edfYYYY_MM_DD_Dash = 12,
  edfDDCMMMYY = 13,
  edfYYYYMMDD = 14,
};
inline constexpr int kLastDateFormat = edfYYYYMMDD;

// Time display of dates.
enum enmDateTimeFormat : int { edtfNoTime = 0, edtf12h = 1, edtf24h = 2 };

// Calendar parts of a date and time of day.
struct DateParts {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  bool operator==(const DateParts&) const = default;
};

// The last month of a time axis.
struct TimeAxisEnd {
  int year = 0;
  int month = 0;
};

// The last month that may hold a date on an axis of 73000 days starting on
// the 1st of the start month: no day of it (nor of an earlier month) lies
// beyond the axis.
TimeAxisEnd ComputeTimeAxisEnd(int startYear, int startMonth);

// The plan settings the date services read.
struct PlanDateSettings {
  // Sub-units per day (U): 1, 24 or 96.
  int numOfSubUnits = 1;
  // Minute of the day at which sub-unit 0 begins (U > 1).
  int nStartTimeMinutes = 0;
  // Start of the working day in minutes after midnight.
  int DefaultStartTimeMins = 540;
  // Length of the working day, 0 < hours <= 24.
  double m_dHoursPerDay = 8.0;
  // First and last month of the time axis; date number 0 is the first
  // sub-unit of the 1st of the start month. MakePlanDateSettings sets the end
  // from the start.
  int timeAxisStartYear = 1980;
  int timeAxisStartMonth = 1;
  int timeAxisEndYear = 0;
  int timeAxisEndMonth = 0;
  // Date format code 0-14 and time display 0-2.
  int m_eDateFormat = edfDD_MM_YYYY_slash;
  int m_eDateTimeFormat = edtfNoTime;
  // Short month names (at most three characters) and their upper-case copies;
  // set both through SetMonthNames.
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> upperMonthNames;
  // Supplies a missing month or year when a typed date is parsed.
  int dataDate = 0;

  // Stores the names cut to three characters, with upper-case copies; an
  // empty name takes the default name of its month.
  void SetMonthNames(const std::array<std::string, 12>& names);
};

// The default short name of a month 1-12 (string table); empty otherwise.
std::string DefaultShortMonthName(int month);

// Values the settings take from the user's profile.
struct PlanDateProfileValues {
  int dateFormat = edfDD_MM_YYYY_slash;  // "Options" DateFormat
  int numOfSubUnits = 1;                 // "DayHourFormat" numOfSubUnits
  int nStartTimeMinutes = 0;             // "DayHourFormat" nStartTimeMinutes
  // "Options\ShortMonthNames" Month1..Month12; empty takes the default.
  std::array<std::string, 12> monthNames;
};

// Settings with their defaults and the given profile values (values out of
// range fall back to the defaults), the axis end computed from its start.
PlanDateSettings MakePlanDateSettings(const PlanDateProfileValues& values = {});

// What the settings read of a profile (Profile in platform/profile/profile.h).
// Settings with the defaults of the user's profile; a null profile gives the
// built-in defaults.
PlanDateSettings ReadPlanDateSettings(const Profile* profile);

class PlanDates final : public IEditErrorDocument {
 public:
  explicit PlanDates(ApplicationContext& context, PlanDateSettings settings = MakePlanDateSettings());

  ApplicationContext& Context() const { return context_; }
  PlanDateSettings& Settings() { return settings_; }
  const PlanDateSettings& Settings() const { return settings_; }
  // Sub-units per day (at least 1).
  int GetUnitsPerDay() const;

  // ---- Parts and numbers ----
  // The parts of a date in the given sense; false (all parts zero) for 0.
  bool DateToParts(int date, bool finish, DateParts& parts) const;
  // The date number of the parts (a year below 900 counts from 2000); false,
  // leaving `date` alone, when the parts are not a date on the axis.
  bool PartsToDate(int year, int month, int day, int hour, int minute, bool finish, int& date) const;
  // The same with a 1-based sub-unit (0 taken as the first) instead of a
  // time; a refusal records edit error 8 without showing it.
  bool PartsToDateChecked(int year, int month, int day, int subUnit, int& date) const;
  // Year, month (1-12) and day of a date in start sense.
  int GetYearOfDate(int date) const;
  int GetMonthOfDate(int date) const;
  int GetDayOfDate(int date) const;
  // date mod U + 1.
  int GetSubUnitOfDay(int date) const;
  // Adds delta; 0 stays 0 (true). False, leaving `date` alone, when the
  // result would not lie strictly between 0 and the axis length.
  bool ShiftDate(int& date, int delta) const;

  // ---- Text ----
  // Text by the plan's formats; empty for 0.
  std::string FormatDate(int date, bool finish) const override;
  std::string FormatDateAs(int date, int formatCode, int timeFormat, bool finish) const;
  // Text of the parts; empty for a code outside 0-14.
  std::string FormatDateParts(int formatCode, int year, int month, int day, int timeFormat, int hour,
                              int minute) const;
  // The time suffix alone (" 08:30", " 08:30 AM" or nothing).
  std::string FormatTimeOfDay(int hour, int minute, int timeFormat) const;
  // Reads a typed date in the given format. An empty text gives zero parts
  // and true. A failure reports edit error 8 (shown when showError is set),
  // except a code-14 text shorter than 8 characters, which fails quietly;
  // `parts` is left alone on failure.
  bool ParseDateParts(std::string_view text, int formatCode, bool finish, bool showError, DateParts& parts) const;
  // A typed date in the plan's format as a date number; an empty text gives 0
  // and true. `date` is left alone on failure.
  bool ParseDate(std::string_view text, bool showError, bool finish, int& date) const;
  // The date number of a typed date; 0 when empty or invalid.
  int ParseDateValue(std::string_view text, bool showError, bool finish) const;
  // The pieces of a date text: separators '/', '-', ' ', ':' and changes
  // between digits and other characters start pieces; apostrophes are
  // dropped; at most 29 characters and six pieces are read.
  static StringArray SplitDateText(std::string_view text);

  // ---- OleDateTime values ----
  // The zero value for date 0. In a day plan the time is 00:00 unless
  // withTime is set; a working day ending at 24:00 gives 00:00 of the next day.
  OleDateTime DateToOleDate(int date, bool finish, bool withTime) const;
  // 0 when the value is not a date on the axis.
  int OleDateToDate(const OleDateTime& value, bool finish) const;
  // Text in the plan's date format; empty for the zero value.
  std::string FormatOleDate(const OleDateTime& value, int timeFormat, bool finish) const;
  // The same with the plan's time display, in start sense.
  std::string FormatOleDate(const OleDateTime& value) const;
  // The value of a typed date in the plan's format; the zero value when the
  // text is empty or does not parse.
  OleDateTime ParseOleDate(std::string_view text, bool finish, bool showError) const;

  // ---- XML text ----
  // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:00"; empty for 0. Without time the
  // text names the plan day of the date in either sense (a finish at
  // midnight ends its day).
  std::string FormatDateXml(int date, bool withTime, bool finish) const;
  // 0 when the text is not a date on the axis. A date without time gives
  // the first sub-unit of that plan day, or the last in finish sense.
  int ParseDateXml(std::string_view text, bool withTime, bool finish) const;

  // ---- Working day ----
  int GetDayStartMinutes() const;
  int GetDayFinishMinutes() const;
  int GetMinutesPerSubUnit() const;
  // Stores 0 < hours <= 24 (ignores other values), then centres the working
  // day on 13:00 as far as the day allows.
  void SetHoursPerDay(double hours);
  // "09:00".
  std::string GetDayStartText() const;
  std::string GetDayFinishText() const;
  // "HH:MM:00" of minutes taken below 1440.
  static std::string MinutesToTimeText(int minutes);
  // Characters 1-2 as hours and 4-5 as minutes of "HH:MM...".
  static int TimeTextToMinutes(std::string_view text);

  // ---- Time axis ----
  // The axis starts 30 years before the given year.
  void SetTimeAxisStartYear(int year);
  // Sets the last month of the axis from its start.
  void SetTimeAxisEnd(int startYear, int startMonth, int unitsPerDay);
  int GetTimeAxisLength() const override;
  int GetDateFormat() const override { return settings_.m_eDateFormat; }

 private:
  // Days from the 1st of the axis start month.
  long long DayIndexOf(int year, int month, int day) const;
  bool MonthOnAxis(int year, int month) const;
  // Hours per day taken into 0-24, and the working day in whole minutes.
  double HoursPerDay() const;
  int WorkingDayMinutes() const;
  bool FailParse(bool showError) const;
  // 1-12 of a month number or name; 13 for a name that matches none.
  int MonthFromText(std::string_view text) const;
  void ReadTimeText(std::string_view timeText, int& hour, int& minute) const;

  ApplicationContext& context_;
  PlanDateSettings settings_;
};

// The OleDateTime of calendar parts (seconds 0); 24:00 is 00:00 of the next
// day. Invalid when the parts are not a date and time.
OleDateTime OleDateFromParts(const DateParts& parts);

}  // namespace quel
