/*
 * Converts plan date numbers to and from calendar parts, display text, OLE dates and XML text. A
 * date number counts sub-units from the first day of the time axis, so dividing by the units per
 * day gives the day and the remainder gives the sub-unit; 0 is reserved for "no date". Writing
 * mostly runs through DateToParts into FormatDateParts, while typed text runs through
 * ParseDateParts into PartsToDate, which settles on a sub-unit and checks the axis. Both
 * directions share one settings object, whose axis start, axis end and month names have to agree.
 */
#include "model/dates/plan_dates.h"

#include "core/floor_division.h"
#include "platform/profile/profile.h"

#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "model/string_ids.h"

namespace quel {

namespace {

constexpr int kDateRangeError = 8;
// Texts this long or longer are no dates.
constexpr int kMaxDateTextLength = 30;
// One less than the length at which ParseDateParts refuses a text, so a text it accepts is not cut
// here.
constexpr int kMaxSplitCharacters = 29;
// Enough for a full date with a 12-hour time: "25/04/08 08:30 PM" gives 25, 04, 08, 08, 30 and PM.
constexpr std::size_t kMaxDatePieces = 6;

// Gregorian day count from 1 January 1970 of a date, and back; exact for any
// year an int holds (days in 400-year eras, H. Hinnant's civil algorithms).
long long DaysFromCivil(long long year, long long month, long long day) {
  // Years are counted from March, so that a leap day is the last day of its year and the month
  // formula below needs no leap case.
  year -= month <= 2 ? 1 : 0;
  // Shifting a negative year by 399 turns the truncating division into a floor, which keeps
  // yearOfEra within 0-399.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 31 for April, 61 for
  // May, 306 for January.
  const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // The constant moves day 0 to 1 January 1970: that date gives era 4 and day 135080 of the era,
  // and 4 * 146097 + 135080 = 719468.
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil; both have to use the same offset and the same March-based year.
void CivilFromDays(long long days, long long& year, long long& month, long long& day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. Without the corrections, the last days of a
  // leap year would run over into the next year.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  // January and February belong to the March-based year before, so the calendar year is one
  // higher.
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// Year, month and day of day `dayIndex` of an axis that starts on the first
// of the month; the time is left as it is.
void SetDayOfAxis(int startYear, int startMonth, long long dayIndex, DateParts& parts) {
  // A negative day index comes from a negative date number; index -1 gives day 0 of the start
  // month, which is not a calendar day.
  if (dayIndex < 0) {
    // Before the axis: no month is counted off, the day is what remains.
    parts.year = startYear;
    parts.month = startMonth;
    parts.day = static_cast<int>(dayIndex + 1);
    return;
  }
  long long year = 0;
  long long month = 0;
  long long day = 0;
  CivilFromDays(DaysFromCivil(startYear, startMonth, 1) + dayIndex, year, month, day);
  parts.year = static_cast<int>(year);
  parts.month = static_cast<int>(month);
  parts.day = static_cast<int>(day);
}

// Days of the months of a year before the given month.
int DaysBeforeMonth(int year, int month) {
  int days = 0;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days;
}

// Layout of the date formats, by code.
enum class PieceOrder { DayMonthYear, MonthDayYear, YearMonthDay };
// Writing uses the whole layout. Reading uses only the order, since SplitDateText accepts the same
// separators whatever the format.
struct DateLayout {
  PieceOrder order;
  const char* separator;
  bool fourDigitYear;
  bool monthName;
};
// Indexed directly by format code, so the entries must stay in code order and reach up to
// kLastDateFormat, the bound that callers check.
constexpr DateLayout kDateLayouts[] = {
    {PieceOrder::DayMonthYear, "/", false, false},  // 0  25/04/08
    {PieceOrder::DayMonthYear, "/", true, false},   // 1  25/04/2008
    {PieceOrder::DayMonthYear, "-", false, false},  // 2  25-04-08
    {PieceOrder::DayMonthYear, "-", true, false},   // 3  25-04-2008
    {PieceOrder::DayMonthYear, "-", false, true},   // 4  25-Apr-08
    {PieceOrder::DayMonthYear, "-", true, true},    // 5  25-Apr-2008
    {PieceOrder::DayMonthYear, " ", false, true},   // 6  25 Apr 08
    {PieceOrder::DayMonthYear, " ", true, true},    // 7  25 Apr 2008
    {PieceOrder::MonthDayYear, "/", false, false},  // 8  04/25/08
    {PieceOrder::MonthDayYear, "/", true, false},   // 9  04/25/2008
    {PieceOrder::MonthDayYear, "-", false, false},  // 10 04-25-08
    {PieceOrder::MonthDayYear, "-", true, false},   // 11 04-25-2008
    {PieceOrder::YearMonthDay, "-", true, false},   // 12 2008-04-25
    {PieceOrder::DayMonthYear, "", false, true},    // 13 25APR08
    {PieceOrder::YearMonthDay, "", true, false},    // 14 20080425
};

bool IsDateDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// The colon is included so that one split covers both the date and the time behind it.
bool IsDateSeparator(char32_t c) { return c == U'/' || c == U'-' || c == U' ' || c == U':'; }

// The time pieces of a split date text (from `first` on), each followed by ':'.
std::string JoinTimePieces(const StringArray& pieces, std::size_t first) {
  std::string time;
  for (std::size_t i = first; i < pieces.size(); ++i) time += pieces[i] + ':';
  return time;
}

}  // namespace

TimeAxisEnd ComputeTimeAxisEnd(int startYear, int startMonth) {
  // A month outside 1-12 counts as January.
  if (startMonth < 1 || startMonth > 12) startMonth = 1;
  // Days from 1 January of the start year to the first day after the axis.
  long long days = kTimeAxisDays + DaysBeforeMonth(startYear, startMonth);
  TimeAxisEnd end{startYear, 12};
  // Stops at 396 or less, which is a 365-day year plus January. A subtraction therefore leaves at
  // least 31 days, and the month loop below finds at least January.
  while (days > 396) {
    days -= IsLeapYear(end.year) ? 366 : 365;
    ++end.year;
  }
  // The last month whose last day still lies on the axis (December when the
  // axis ends in the next January).
  long long monthEnd = 0;
  end.month = 0;
  // Starting in January 1970, 73000 days leave 316 days in 2169. October ends on day 304 and
  // November on day 334, so the result is October 2169.
  for (int month = 1; month <= 12; ++month) {
    monthEnd += DaysInMonth(end.year, month);
    if (monthEnd <= days) end.month = month;
  }
  return end;
}

std::string DefaultShortMonthName(int month) {
  if (month < 1 || month > 12) return {};
  // The resource holds the twelve names in one string, and the token index counts from 0.
  return GetHashToken(LoadResString(kStrMonthAbbreviations), month - 1);
}

void PlanDateSettings::SetMonthNames(const std::array<std::string, 12>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The conditional yields a temporary string in either case, and binding it to the const
    // reference keeps it alive to the end of the loop body.
    const std::string& name = names[i].empty() ? DefaultShortMonthName(static_cast<int>(i) + 1) : names[i];
    // Three UTF-16 units is also the length to which MonthFromText cuts typed text; a longer
    // stored name would never match there.
    monthNames[i] = Utf16Left(name, 3);
    upperMonthNames[i] = MakeUpper(monthNames[i]);
  }
}

PlanDateSettings MakePlanDateSettings(const PlanDateProfileValues& values) {
  PlanDateSettings settings;
  // Values out of range are passed over, here and below, so the settings keep their defaults.
  // FormatDateParts and the time arithmetic then start from usable figures.
  if (values.dateFormat >= 0 && values.dateFormat <= kLastDateFormat) settings.m_eDateFormat = values.dateFormat;
  if (values.numOfSubUnits == 1 || values.numOfSubUnits == 24 || values.numOfSubUnits == 96)
    settings.numOfSubUnits = values.numOfSubUnits;
  if (values.nStartTimeMinutes >= 0 && values.nStartTimeMinutes < kMinutesPerDay)
    settings.nStartTimeMinutes = values.nStartTimeMinutes;
  settings.SetMonthNames(values.monthNames);
  // The end is derived from the start held in the settings; MonthOnAxis compares against both.
  const TimeAxisEnd end = ComputeTimeAxisEnd(settings.timeAxisStartYear, settings.timeAxisStartMonth);
  settings.timeAxisEndYear = end.year;
  settings.timeAxisEndMonth = end.month;
  return settings;
}

OleDateTime OleDateFromParts(const DateParts& parts) {
  // 24:00 is the end of the named day and becomes 00:00 of the following one: 24:00 on 25 April
  // gives 26 April 00:00.
  if (parts.hour == 24 && parts.minute == 0) {
    const OleDateTime midnight(parts.year, parts.month, parts.day);
    return midnight.IsValid() ? midnight + 1.0 : midnight;
  }
  return OleDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, 0);
}

PlanDates::PlanDates(ApplicationContext& context, PlanDateSettings settings)
    : context_(context), settings_(std::move(settings)) {}

// A count below 1 is taken as 1, so the divisions and remainders by this figure never meet a zero.
int PlanDates::GetUnitsPerDay() const { return settings_.numOfSubUnits < 1 ? 1 : settings_.numOfSubUnits; }

long long PlanDates::DayIndexOf(int year, int month, int day) const {
  // 0 for the first day of the axis, and negative before it.
  return DaysFromCivil(year, month, day) - DaysFromCivil(settings_.timeAxisStartYear, settings_.timeAxisStartMonth, 1);
}

bool PlanDates::MonthOnAxis(int year, int month) const {
  // Year * 12 + month puts months in calendar order: December 2008 is 24108 and January 2009 is
  // 24109. Both end months are included, and the days after the last whole month are off the axis.
  const long long key = static_cast<long long>(year) * 12 + month;
  const long long first = static_cast<long long>(settings_.timeAxisStartYear) * 12 + settings_.timeAxisStartMonth;
  const long long last = static_cast<long long>(settings_.timeAxisEndYear) * 12 + settings_.timeAxisEndMonth;
  return key >= first && key <= last;
}

// ---- Parts and numbers ----

bool PlanDates::DateToParts(int date, bool finish, DateParts& parts) const {
  // Reset before the check for 0, so a caller that ignores the result, such as GetYearOfDate, sees
  // default parts and not stale ones.
  parts = {};
  if (date == 0) return false;
  const long long units = GetUnitsPerDay();
  long long t = date;
  if (units > 1) {
    long long subUnit = t % units;
    if (finish) ++subUnit;  // the end of the sub-unit is the begin of the next
    // In an hour plan whose day starts at 00:00, date 263 is day index 10, sub-unit 23. In finish
    // sense this becomes sub-unit 24, or 1440 minutes, which is written as 00:00 of day index 11.
    const long long minutes = subUnit * (kMinutesPerDay / units) + settings_.nStartTimeMinutes;
    const long long minute = minutes % 60;
    long long hour = (minutes - minute) / 60;
    // One step back is enough: sub-units reach at most 1440 minutes and a start time taken from
    // the profile stays below 1440, so the hour is at most 47.
    if (hour >= 24) {
      // The time belongs to the next day.
      hour -= 24;
      t += units;
    }
    parts.hour = static_cast<int>(hour);
    parts.minute = static_cast<int>(minute);
  } else {
    // Day plans show the working day's hours. A finish at midnight stays as hour 24 on the same
    // day here, and DateToOleDate carries it over.
    const int minutes = finish ? GetDayFinishMinutes() : GetDayStartMinutes();
    parts.minute = minutes % 60;
    parts.hour = (minutes - parts.minute) / 60;
  }
  SetDayOfAxis(settings_.timeAxisStartYear, settings_.timeAxisStartMonth, t / units, parts);
  return true;
}

bool PlanDates::PartsToDate(int year, int month, int day, int hour, int minute, bool finish, int& date) const {
  // Short years belong to the 2000s, so 8 becomes 2008. This comes first because the length of
  // February depends on the full year.
  if (year < 900) year += 2000;
  if (month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  const long long units = GetUnitsPerDay();
  // Hour 24 is allowed for a day's end. Day plans ignore the time altogether, so it is not checked
  // there.
  if (units > 1 && (hour < 0 || hour > 24 || minute < 0 || minute > 59)) return false;
  if (!MonthOnAxis(year, month)) return false;
  const long long dayIndex = DayIndexOf(year, month, day);
  long long subUnit = 0;
  if (units > 1) {
    const long long step = kMinutesPerDay / units;
    const long long sinceOrigin = static_cast<long long>(hour) * 60 + minute - settings_.nStartTimeMinutes;
    if (!finish) {
      subUnit = sinceOrigin / step;
    } else if (sinceOrigin > 0) {
      // A finish names the sub-unit that ends at that time: 09:00 in an hour plan starting at
      // 00:00 gives 9 - 1 = 8, the hour from 08:00 to 09:00.
      subUnit = sinceOrigin / step - 1;
    } else {
      // At or before the origin: the sub-unit ending then belongs to the
      // previous day (at the origin itself, its last sub-unit).
      subUnit = FloorDiv(sinceOrigin, step) - 1;
    }
    // Keeps a late time on the named day: a start at 24:00 would give sub-unit 24 in an hour plan
    // and is held at 23. There is no lower bound, because a negative sub-unit deliberately reaches
    // into the previous day.
    if (subUnit > units - 1) subUnit = units - 1;
  }
  // Kept in long long until the range check, so a far-off date cannot wrap into a valid number.
  // The caller's date is written only on success.
  const long long result = dayIndex * units + subUnit;
  // Date number 0 means "no date", so the axis's very first sub-unit is none.
  if (result <= 0 || result >= GetTimeAxisLength()) return false;
  date = static_cast<int>(result);
  return true;
}

bool PlanDates::PartsToDateChecked(int year, int month, int day, int subUnit, int& date) const {
  if (year < 900) year += 2000;
  const int units = GetUnitsPerDay();
  // The month test has to come before DaysInMonth, which is then asked only about months 1-12.
  const bool partsOk = month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
                       MonthOnAxis(year, month) && subUnit >= 0 && subUnit <= units;
  if (partsOk) {
    // The sub-unit counts from 1, as GetSubUnitOfDay returns it, and 0 also means the first. It is
    // a position in the plan day, so the day's start time plays no part.
    const long long result = DayIndexOf(year, month, day) * units + (units > 1 && subUnit > 0 ? subUnit - 1 : 0);
    if (result > 0 && result < GetTimeAxisLength()) {
      date = static_cast<int>(result);
      return true;
    }
  }
  ShowEditError(context_, kDateRangeError, false, 0, {}, this);
  return false;
}

int PlanDates::GetYearOfDate(int date) const {
  DateParts parts;
  // Date 0 leaves the default parts, so the year returned is theirs. The same holds for the month
  // and day below.
  DateToParts(date, false, parts);
  return parts.year;
}

int PlanDates::GetMonthOfDate(int date) const {
  DateParts parts;
  DateToParts(date, false, parts);
  return parts.month;
}

int PlanDates::GetDayOfDate(int date) const {
  DateParts parts;
  DateToParts(date, false, parts);
  return parts.day;
}

// Counts from 1: date 263 in an hour plan is sub-unit 24, the last of its day.
int PlanDates::GetSubUnitOfDay(int date) const { return date % GetUnitsPerDay() + 1; }

bool PlanDates::ShiftDate(int& date, int delta) const {
  // "No date" stays "no date" and counts as success, so unset dates pass through a shift
  // unchanged.
  if (date == 0) return true;
  const long long result = static_cast<long long>(date) + delta;
  // A shift onto 0 is refused as well, since it would silently turn the date into "no date". On
  // failure the date keeps its old value.
  if (result <= 0 || result >= GetTimeAxisLength()) return false;
  date = static_cast<int>(result);
  return true;
}

// ---- Text ----

std::string PlanDates::FormatDate(int date, bool finish) const {
  return FormatDateAs(date, settings_.m_eDateFormat, settings_.m_eDateTimeFormat, finish);
}

std::string PlanDates::FormatDateAs(int date, int formatCode, int timeFormat, bool finish) const {
  DateParts parts;
  if (!DateToParts(date, finish, parts)) return {};
  return FormatDateParts(formatCode, parts.year, parts.month, parts.day, timeFormat, parts.hour, parts.minute);
}

std::string PlanDates::FormatDateParts(int formatCode, int year, int month, int day, int timeFormat, int hour,
                                       int minute) const {
  if (formatCode < 0 || formatCode > kLastDateFormat) return {};
  const DateLayout& layout = kDateLayouts[formatCode];
  const std::string dayText = Format("%02d", day);
  std::string monthText;
  if (!layout.monthName) {
    monthText = Format("%02d", month);
  } else if (month >= 1 && month <= 12) {
    monthText = settings_.monthNames[static_cast<std::size_t>(month - 1)];
  }
  // Two digits are written only where reading adds 2000 back: 2008 becomes "08", but 1999 stays
  // "1999" even in a short format.
  const bool twoDigitYear = !layout.fourDigitYear && year >= 2000 && year <= 2099;
  const std::string yearText = twoDigitYear ? Format("%02d", year - 2000) : Format("%04d", year);
  const std::string separator = layout.separator;
  std::string text;
  switch (layout.order) {
    case PieceOrder::DayMonthYear: text = dayText + separator + monthText + separator + yearText; break;
    case PieceOrder::MonthDayYear: text = monthText + separator + dayText + separator + yearText; break;
    case PieceOrder::YearMonthDay: text = yearText + separator + monthText + separator + dayText; break;
  }
  text += FormatTimeOfDay(hour, minute, timeFormat);
  // Applies to the whole text, so an AM or PM marker is upper-cased too.
  if (formatCode == edfDDCMMMYY) text = MakeUpper(text);
  return text;
}

std::string PlanDates::FormatTimeOfDay(int hour, int minute, int timeFormat) const {
  if (timeFormat == edtfNoTime) return {};
  if (timeFormat == edtf12h) {
    const bool afternoon = hour > 11;
    return Format(" %02d:%02d %s", hour > 12 ? hour - 12 : hour, minute,
                  LoadResString(afternoon ? kStrPm : kStrAm));
  }
  // The leading space separates the time from the date, and SplitDateText ends a piece there.
  // Other format codes also take this 24-hour form.
  return Format(" %02d:%02d", hour, minute);
}

StringArray PlanDates::SplitDateText(std::string_view text) {
  StringArray pieces;
  const std::string limited = Utf16Left(text, kMaxSplitCharacters);
  if (limited.empty()) return pieces;
  // Even a text made of separators yields pieces: two separators in a row leave an empty piece,
  // which still counts as a position in the date.
  pieces.emplace_back();
  enum class Kind { None, Digit, Other };
  Kind previous = Kind::None;
  std::size_t pos = 0;
  while (pos < limited.size()) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8At(limited, pos, &length);
    const std::string_view bytes(limited.data() + pos, length);
    pos += length;
    // An apostrophe is dropped and clears the previous kind, so the next character joins the
    // current piece: "25'APR" gives the single piece "25APR".
    if (c == U'\'') {
      previous = Kind::None;
      continue;
    }
    if (IsDateSeparator(c)) {
      if (pieces.size() == kMaxDatePieces) break;
      pieces.emplace_back();
      previous = Kind::None;
      continue;
    }
    const Kind kind = IsDateDigit(c) ? Kind::Digit : Kind::Other;
    // A change between digits and other characters starts a piece without a separator, so
    // "25APR08" gives 25, APR and 08.
    if (previous != Kind::None && kind != previous) {
      if (pieces.size() == kMaxDatePieces) break;
      pieces.emplace_back();
    }
    pieces.back() += bytes;
    previous = kind;
  }
  return pieces;
}

bool PlanDates::FailParse(bool showError) const {
  ShowEditError(context_, kDateRangeError, showError, 0, {}, this);
  return false;
}

int PlanDates::MonthFromText(std::string_view text) const {
  if (text.empty()) return 0;
  // A numeric month is returned unchecked; the caller tests the range.
  if (IsDateDigit(static_cast<unsigned char>(text.front()))) return ParseIntPrefix(text);
  // The text must already be upper case. Only its first three units count, so "APRIL" matches the
  // entry "APR" and gives 4.
  const std::string prefix = Utf16Left(text, 3);
  for (std::size_t i = 0; i < settings_.upperMonthNames.size(); ++i) {
    if (prefix == settings_.upperMonthNames[i]) return static_cast<int>(i) + 1;
  }
  return 13;  // no month: refused by the caller
}

void PlanDates::ReadTimeText(std::string_view timeText, int& hour, int& minute) const {
  // The caller has upper-cased the typed text, so the markers are upper-cased to match.
  const std::string am = MakeUpper(LoadResString(kStrAm));
  const std::string pm = MakeUpper(LoadResString(kStrPm));
  hour = ParseIntPrefix(GetToken(timeText, 0, U':'));
  minute = 0;
  // A 12-hour clock marker: PM moves 01-11 to the afternoon, AM moves 12 to
  // midnight (the 12-hour form of 00:30 is "00:30 AM" and of 12:30 "12:30 PM").
  const auto applyMarker = [&](const std::string& piece) {
    if (!pm.empty() && piece == pm) {
      if (hour < 12) hour += 12;
      return true;
    }
    if (!am.empty() && piece == am) {
      if (hour == 12) hour = 0;
      return true;
    }
    return false;
  };
  const std::string second = GetToken(timeText, 1, U':');
  // A marker may follow the hour directly: "8:PM:" gives 20:00, while "08:30:PM:" takes its marker
  // from the third token and gives 20:30.
  if (applyMarker(second)) return;
  minute = ParseIntPrefix(second);
  applyMarker(GetToken(timeText, 2, U':'));
}

bool PlanDates::ParseDateParts(std::string_view text, int formatCode, bool finish, bool showError,
                               DateParts& parts) const {
  std::string source = Trim(text);
  if (source.empty()) {
    // Blank text succeeds with default parts; ParseOleDate recognises "no date" by comparing with
    // them.
    parts = {};
    return true;
  }
  // The markers that date columns put in front of actual and constrained dates.
  const std::string actualMarker = LoadResString(kStrActualMarker);
  const std::string constraintMarker = LoadResString(kStrConstraintMarker);
  if (!actualMarker.empty() && source.starts_with(actualMarker)) {
    source.erase(0, actualMarker.size());
  } else if (!constraintMarker.empty() && source.starts_with(constraintMarker)) {
    source.erase(0, constraintMarker.size());
  }
  // Measured after the marker is gone, so the marker does not use up any of the permitted length.
  if (Utf16Length(source) >= kMaxDateTextLength) return FailParse(showError);
  if (formatCode < 0 || formatCode > kLastDateFormat) return FailParse(showError);
  source = MakeUpper(source);

  const int units = GetUnitsPerDay();
  std::string dayText;
  std::string monthText;
  std::string yearText;
  std::string timeText;
  // This format has no separators, and splitting would leave its eight digits in one piece. The
  // parts are therefore cut at fixed positions.
  if (formatCode == edfYYYYMMDD) {
    if (Utf16Length(source) < 8) return false;
    yearText = Utf16Mid(source, 0, 4);
    monthText = Utf16Mid(source, 4, 2);
    dayText = Utf16Mid(source, 6, 2);
    // The time after the date is read as in the other formats, so that a
    // written "20080425 08:30 PM" reads back.
    if (units > 1) timeText = JoinTimePieces(SplitDateText(Trim(Utf16Mid(source, 8))), 0);
  } else {
    const StringArray pieces = SplitDateText(source);
    const std::size_t count = pieces.size();
    const auto piece = [&](std::size_t i) { return i < count ? pieces[i] : std::string(); };
    const PieceOrder order = kDateLayouts[formatCode].order;
    // Three pieces name day, month and year in the format's order; two name
    // the day and month (month first unless the format is day first); one
    // names the day.
    std::size_t dayPiece = 0;
    std::size_t monthPiece = 1;
    std::size_t yearPiece = 2;
    // "4/25" in a month-first format is 25 April, "25/4" in a day-first one is the same day, and a
    // lone "25" is a day in the data date's month.
    if (count >= 3) {
      if (order == PieceOrder::MonthDayYear) {
        monthPiece = 0;
        dayPiece = 1;
      } else if (order == PieceOrder::YearMonthDay) {
        yearPiece = 0;
        dayPiece = 2;
      }
    } else if (count == 2 && order != PieceOrder::DayMonthYear) {
      monthPiece = 0;
      dayPiece = 1;
    }
    dayText = piece(dayPiece);
    if (count >= 2) monthText = piece(monthPiece);
    if (count >= 3) yearText = piece(yearPiece);
    // The time starts at the fourth piece, so it can only be given behind a complete date.
    if (units > 1) timeText = JoinTimePieces(pieces, 3);
  }

  DateParts result;
  result.day = ParseIntPrefix(dayText);
  // Missing parts come from the data date, so a short entry lands in the month or year the plan
  // currently stands in.
  result.month = monthText.empty() ? GetMonthOfDate(settings_.dataDate) : MonthFromText(monthText);
  result.year = yearText.empty() ? GetYearOfDate(settings_.dataDate) : ParseIntPrefix(yearText);
  if (units == 1 || timeText.empty()) {
    // The working day's own start or finish (24:00 for a day that ends at
    // midnight, which PartsToDate takes as the end of the day).
    const int minutes = finish ? GetDayFinishMinutes() : GetDayStartMinutes();
    result.minute = minutes % 60;
    result.hour = (minutes - result.minute) / 60;
  } else {
    ReadTimeText(timeText, result.hour, result.minute);
    // An hour or minute out of range does not refuse the date; each is set to 0 on its own.
    if (result.hour < 0 || result.hour > 23) result.hour = 0;
    if (result.minute < 0 || result.minute > 59) result.minute = 0;
  }
  // The same rule as in PartsToDate, needed here already because the leap-year and axis checks
  // below use the full year.
  if (result.year < 900) result.year += 2000;

  if (result.month < 1 || result.month > 12) return FailParse(showError);
  if (result.day < 1 || result.day > DaysInMonth(result.year, result.month)) return FailParse(showError);
  if (!MonthOnAxis(result.year, result.month)) return FailParse(showError);
  parts = result;
  return true;
}

bool PlanDates::ParseDate(std::string_view text, bool showError, bool finish, int& date) const {
  // Handled before parsing because ParseDateParts also reports success for blank text, with parts
  // that name no day.
  if (Trim(text).empty()) {
    date = 0;
    return true;
  }
  DateParts parts;
  if (!ParseDateParts(text, settings_.m_eDateFormat, finish, showError, parts)) return false;
  // Only the axis's very first sub-unit (date number 0, "no date") gets here.
  if (!PartsToDate(parts.year, parts.month, parts.day, parts.hour, parts.minute, finish, date))
    return FailParse(showError);
  return true;
}

int PlanDates::ParseDateValue(std::string_view text, bool showError, bool finish) const {
  int date = 0;
  // Blank and refused texts both give 0; a caller that has to tell them apart uses ParseDate.
  return ParseDate(text, showError, finish, date) ? date : 0;
}

// ---- OleDateTime values ----

OleDateTime PlanDates::DateToOleDate(int date, bool finish, bool withTime) const {
  DateParts parts;
  if (!DateToParts(date, finish, parts)) return OleDateTime();
  // Cleared before the check for hour 24. In the other order, a working day that ends at midnight
  // would give the next day even when only the date is wanted.
  if (GetUnitsPerDay() == 1 && !withTime) parts.hour = parts.minute = 0;
  bool nextDay = false;
  if (parts.hour >= 24) {
    parts.hour -= 24;
    nextDay = true;
  }
  const OleDateTime value(parts.year, parts.month, parts.day, parts.hour, parts.minute, 0);
  return nextDay && value.IsValid() ? value + 1.0 : value;
}

int PlanDates::OleDateToDate(const OleDateTime& value, bool finish) const {
  if (!value.IsValid()) return 0;
  int date = 0;
  if (!PartsToDate(value.GetYear(), value.GetMonth(), value.GetDay(), value.GetHour(), value.GetMinute(), finish,
                   date))
    return 0;
  return date;
}

std::string PlanDates::FormatOleDate(const OleDateTime& value, int timeFormat, bool finish) const {
  if (!value.IsValid() || value.GetValue() == 0.0) return {};
  int hour = 0;
  int minute = 0;
  if (timeFormat != edtfNoTime) {
    if (GetUnitsPerDay() > 1) {
      // Plans with sub-units show the value's own clock time; a day plan shows the working day's
      // start or finish instead.
      hour = value.GetHour();
      minute = value.GetMinute();
    } else {
      const int minutes = finish ? GetDayFinishMinutes() : GetDayStartMinutes();
      minute = minutes % 60;
      hour = (minutes - minute) / 60;
    }
  }
  return FormatDateParts(settings_.m_eDateFormat, value.GetYear(), value.GetMonth(), value.GetDay(), timeFormat, hour,
                         minute);
}

std::string PlanDates::FormatOleDate(const OleDateTime& value) const {
  return FormatOleDate(value, settings_.m_eDateTimeFormat, false);
}

OleDateTime PlanDates::ParseOleDate(std::string_view text, bool finish, bool showError) const {
  DateParts parts;
  if (!ParseDateParts(text, settings_.m_eDateFormat, finish, showError, parts)) return OleDateTime();
  if (parts == DateParts{}) return OleDateTime();
  // Built from the parts without PartsToDate, so typed minutes are kept and not rounded to a
  // sub-unit.
  const OleDateTime value = OleDateFromParts(parts);
  return value.IsValid() ? value : OleDateTime();
}

// ---- XML text ----

std::string PlanDates::FormatDateXml(int date, bool withTime, bool finish) const {
  if (!withTime) {
    // A date alone names the plan day the sub-unit belongs to, in either
    // sense: not the calendar day where a finish ends (the next one for a
    // finish at midnight) nor where a sub-unit of a day starting after
    // midnight lies. ParseDateXml reads it back to that day, so the days an
    // exception covers survive an export and import.
    if (date == 0) return {};
    DateParts parts;
    SetDayOfAxis(settings_.timeAxisStartYear, settings_.timeAxisStartMonth, date / GetUnitsPerDay(), parts);
    return FormatDateParts(edfYYYY_MM_DD_Dash, parts.year, parts.month, parts.day, edtfNoTime, 0, 0);
  }
  // Sixteen units hold "2008-04-25 08:30". The space at index 10 becomes 'T' and seconds are
  // added, giving "2008-04-25T08:30:00".
  std::string text = Utf16Left(FormatDateAs(date, edfYYYY_MM_DD_Dash, edtf24h, finish), 16);
  if (text.size() > 10) {
    text[10] = 'T';
    text += ":00";
  }
  return text;
}

int PlanDates::ParseDateXml(std::string_view text, bool withTime, bool finish) const {
  const int year = ParseIntPrefix(Utf16Mid(text, 0, 4));
  const int month = ParseIntPrefix(Utf16Mid(text, 5, 2));
  const int day = ParseIntPrefix(Utf16Mid(text, 8, 2));
  const int units = GetUnitsPerDay();
  // The time is read from index 11, behind the date and the 'T'; a shorter text is treated as a
  // date alone.
  const bool timeRead = withTime && Utf16Length(text) > 11;
  int hour = finish && units > 1 ? 24 : 0;
  int minute = 0;
  if (timeRead) {
    hour = ParseIntPrefix(Utf16Mid(text, 11, 2));
    minute = ParseIntPrefix(Utf16Mid(text, 14, 2));
  }
  int date = 0;
  if (!PartsToDate(year, month, day, hour, minute, finish, date)) return 0;
  if (timeRead) return date;
  // A date alone is a day of the plan: its first sub-unit, or its last in
  // finish sense. Where the day starts after midnight, 00:00 and 24:00 lie
  // inside the plan's day before and the day itself.
  const int first = finish ? date - date % units : (date + units - 1) / units * units;
  // With 24 units and a day starting at 08:00, day index 10 first gives 232 for a start and 255
  // for a finish. Rounding up and down both reach 240, so the results are 240 and 263.
  date = finish ? first + units - 1 : first;
  return date < GetTimeAxisLength() ? date : 0;
}

// ---- Working day ----

double PlanDates::HoursPerDay() const {
  // Limited on reading, because the constructor takes the settings without checking them.
  const double hours = settings_.m_dHoursPerDay;
  if (!(hours > 0.0)) return 0.0;  // also not a number
  return hours > 24.0 ? 24.0 : hours;
}

// Whole minutes, truncated: 7.5 hours give 450.
int PlanDates::WorkingDayMinutes() const { return static_cast<int>(HoursPerDay() * 60.0); }

int PlanDates::GetDayStartMinutes() const { return settings_.DefaultStartTimeMins; }

int PlanDates::GetDayFinishMinutes() const { return settings_.DefaultStartTimeMins + WorkingDayMinutes(); }

int PlanDates::GetMinutesPerSubUnit() const {
  const int units = GetUnitsPerDay();
  // A day plan's sub-unit is worth one working day, 480 minutes at 8 hours. Otherwise it is clock
  // time: 60 minutes in an hour plan and 15 with 96 units.
  return units == 1 ? WorkingDayMinutes() : kMinutesPerDay / units;
}

void PlanDates::SetHoursPerDay(double hours) {
  if (hours > 0.0 && hours <= 24.0) settings_.m_dHoursPerDay = hours;
  // The start follows from the length: 8 hours give 09:00-17:00 and 12 hours give 07:00-19:00. For
  // 24 hours the first figure is 01:00, and the loop moves it to 00:00. A refused value keeps the
  // old hours, but the start is still worked out again from them.
  const int length = WorkingDayMinutes();
  // Whole hours either side of 13:00, then back into the day.
  int start = 540 - static_cast<int>(std::trunc((HoursPerDay() - 8.0) / 2.0)) * 60;
  while (start + length > kMinutesPerDay) start -= 60;
  if (start < 0) start = 0;
  settings_.DefaultStartTimeMins = start;
}

std::string PlanDates::GetDayStartText() const {
  const int minutes = GetDayStartMinutes();
  return Format("%02d:%02d", minutes / 60, minutes % 60);
}

std::string PlanDates::GetDayFinishText() const {
  const int minutes = GetDayFinishMinutes();
  // A day that ends at midnight is written as "24:00" here, whereas MinutesToTimeText wraps it to
  // "00:00:00".
  return Format("%02d:%02d", minutes / 60, minutes % 60);
}

std::string PlanDates::MinutesToTimeText(int minutes) {
  if (minutes >= kMinutesPerDay) minutes %= kMinutesPerDay;
  return Format("%02d:%02d:00", minutes / 60, minutes % 60);
}

int PlanDates::TimeTextToMinutes(std::string_view text) {
  // Reads by position, hours at 0-1 and minutes at 3-4, and ignores seconds.
  return ParseIntPrefix(Utf16Mid(text, 0, 2)) * 60 + ParseIntPrefix(Utf16Mid(text, 3, 2));
}

// ---- Time axis ----

void PlanDates::SetTimeAxisStartYear(int year) { settings_.timeAxisStartYear = year - 30; }

void PlanDates::SetTimeAxisEnd(int startYear, int startMonth, int unitsPerDay) {
  // The axis holds 73000 days whatever the units per day.
  static_cast<void>(unitsPerDay);
  // Only the end is stored. The start year and month passed in must match those in the settings,
  // and changing the start year alone leaves the old end in force for MonthOnAxis.
  const TimeAxisEnd end = ComputeTimeAxisEnd(startYear, startMonth);
  settings_.timeAxisEndYear = end.year;
  settings_.timeAxisEndMonth = end.month;
}

// Counted in sub-units: 73000 in a day plan and 7008000 with 96 units, which fits an int. Valid
// date numbers run from 1 to one below this.
int PlanDates::GetTimeAxisLength() const { return GetUnitsPerDay() * kTimeAxisDays; }

PlanDateSettings ReadPlanDateSettings(const Profile* profile) {
  PlanDateProfileValues values;
  // Without a profile the defaults go through the same checks. Stored figures are passed on as
  // read, and MakePlanDateSettings decides which of them to accept.
  if (profile != nullptr) {
    values.dateFormat = profile->GetProfileInt("Options", "DateFormat", values.dateFormat);
    values.numOfSubUnits = profile->GetProfileInt("DayHourFormat", "numOfSubUnits", values.numOfSubUnits);
    values.nStartTimeMinutes =
        profile->GetProfileInt("DayHourFormat", "nStartTimeMinutes", values.nStartTimeMinutes);
    for (int month = 1; month <= 12; ++month) {
      values.monthNames[static_cast<std::size_t>(month - 1)] = profile->GetProfileString(
          "Options\\ShortMonthNames", "Month" + std::to_string(month), DefaultShortMonthName(month));
    }
  }
  return MakePlanDateSettings(values);
}

}  // namespace quel
