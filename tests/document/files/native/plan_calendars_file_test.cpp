/*
 * Tests how plan calendars turn into stored text and back: the runs of non-working periods in a
 * week day, the runs where a calendar differs from its work week, the exceptions XML and the whole
 * archive section. The smaller tests build a PlanCalendars on an axis of their own, while the
 * archive tests store from one document harness and load the bytes into a second one. Times are
 * period indices counted from the start of the axis, and runs are written as "first|last|" with
 * both ends included. The two parameterized suites compare the changed-period text with a plain
 * walk over the axis, which serves as the reference result. Exceptions are created as records,
 * adjusted where a test needs it, and only then applied to a calendar.
 */
#include "document/files/native/plan_calendars_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/dates/plan_dates.h"
#include "tests/support/archive_test_support.h"
#include "tests/document/files/plan_file_test_support.h"

namespace quel {

namespace {

// Periods in a day on an hourly axis, and so also the number of entries in a day's work time
// there.
constexpr int kHourDays = 24;

// Day d covers the periods 24 * d to 24 * d + 23 on this axis, so the 48 and 71 used in the tests
// are the first and last hour of day 2.
CalendarAxis HourAxis() {
  CalendarAxis axis;
  axis.subUnitsPerDay = kHourDays;
  axis.startYear = 2000;
  axis.startMonth = 1;
  axis.periodMinutes = 60;
  return axis;
}

// The document switched to hourly periods, with default calendars made for them.
void UseHours(CBrenmoDoc& document, bool withCalendars) {
  // The setting has to change before UpdateCalendarAxis, and the default calendars come last so
  // that they are made on the hourly axis.
  document.GetDates().Settings().numOfSubUnits = kHourDays;
  document.UpdateCalendarAxis();
  if (withCalendars) document.GetCalendars().CreateDefaultCalendars();
}

// Exceptions compare by their content; keys and bookkeeping are new when read.
void ExpectSameExceptions(const CalendarRecord& got, const CalendarRecord& want) {
  // A fatal check, because the loop below indexes got.Exceptions up to the size of
  // want.Exceptions. It only leaves this helper, so the calling test still goes on to its next
  // line.
  ASSERT_EQ(got.Exceptions.size(), want.Exceptions.size()) << want.Name;
  for (std::size_t i = 0; i < want.Exceptions.size(); ++i) {
    const CalendarExceptionRecord& a = got.Exceptions[i];
    const CalendarExceptionRecord& b = want.Exceptions[i];
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.StartDate, b.StartDate);
    EXPECT_EQ(a.FinishDate, b.FinishDate);
    EXPECT_EQ(a.MonthName, b.MonthName);
    EXPECT_EQ(a.MonthDay, b.MonthDay);
    EXPECT_EQ(a.MonthWeekDay, b.MonthWeekDay);
    EXPECT_EQ(a.MonthPosition, b.MonthPosition);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.Period, b.Period);
    EXPECT_EQ(a.WorkTime, b.WorkTime);
    EXPECT_EQ(a.Week, b.Week);
  }
}

TEST(PlanCalendarsFile, WorkWeekDayTextsListTheNonWorkingRuns) {
  PlanCalendars calendars(HourAxis());
  ASSERT_TRUE(calendars.AddCalendar("Site"));
  ASSERT_TRUE(calendars.SetWorkWeekDay(0, 5, false, true));
  // Weekday 0 is Monday. With these hours off it works from 8 to 16, which leaves the two runs 0
  // to 7 and 17 to 23, expected below as "0|7|17|23|". Saturday, weekday 5, is off as a whole and
  // gives the single run "0|23|", and a fully working day gives an empty text.
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 17, 18, 19, 20, 21, 22, 23}) calendars.SetWorkWeekPeriod(0, 0, k, false);
  const CalendarRecord& site = *calendars.GetCalendar(0);
  EXPECT_EQ(BuildWorkWeekDayText(site, 5, kHourDays), "0|23|");
  EXPECT_EQ(BuildWorkWeekDayText(site, 0, kHourDays), "0|7|17|23|");
  EXPECT_EQ(BuildWorkWeekDayText(site, 2, kHourDays), "");
}

TEST(PlanCalendarsFile, ChangedPeriodsTextListsWhereExceptionsDifferFromTheWorkWeek) {
  PlanCalendars calendars(HourAxis());
  ASSERT_TRUE(calendars.AddCalendar("Site"));
  EXPECT_EQ(BuildChangedPeriodsText(calendars, 0), "");
  // The exception starts and ends at period 48, yet it covers that whole day: its 24 work-time
  // entries are all 0, so the periods 48 to 71 differ from the work week.
  calendars.ApplyCalendarException(0, calendars.AddCalendarException("x", 48, 48, std::vector<int>(24, 0)), true);
  EXPECT_EQ(BuildChangedPeriodsText(calendars, 0), "48|71|");
}

// The changed-period text as it has always been made: every period of the
// axis compared with its weekday's period in the work week.
std::string ChangedPeriodsByWalkingTheAxis(const PlanCalendars& calendars, int c) {
  // Both lookups are dereferenced unchecked, so c must be the index of an existing calendar.
  const CalendarRecord& calendar = *calendars.GetCalendar(c);
  const CalendarBitmap& bitmap = *calendars.GetBitmap(c);
  const AxisDates& dates = calendars.Dates();
  const int u = dates.SubUnitsPerDay();
  // The shorter of the two lengths bounds the walk, so neither the bitmap nor the axis is read
  // past its end.
  const int length = std::min(bitmap.Length(), dates.Length());
  std::string text;
  int runStart = -1;
  // The loop runs one step beyond the last period. At t == length the test for t < length makes
  // changed false before the bitmap is read, and that step closes a run that reaches the end of
  // the axis.
  for (int t = 0; t <= length; ++t) {
    const int day = t / u;
    // With 24 periods a day, t = 50 gives day 2 and period 50 - 48 = 2 of that day. A difference
    // in either direction counts, both time off on a working day and work in time that is normally
    // off.
    const bool changed = t < length && bitmap.IsNonWorking(t) != calendar.IsWorkWeekPeriodNonWorking(
                                                                        dates.WeekdayOfDay(day), t - day * u);
    if (changed && runStart < 0) runStart = t;
    if (!changed && runStart >= 0) {
      // The current period is the first one that no longer differs, so the run ended at t - 1.
      text += std::to_string(runStart) + "|" + std::to_string(t - 1) + "|";
      runStart = -1;
    }
  }
  return text;
}

// One time axis for the parameterized suites. subUnitsPerDay must divide 1440, because AxisOfCase
// derives the minutes of a period from it by integer division.
struct ChangedPeriodsAxisCase {
  const char* name;
  int subUnitsPerDay;
  int startYear;
  int startMonth;
};

// The cases range from one period a day, where half a day rounds down to nothing, to 96. The start
// months differ so that weekdays, month lengths and leap days fall at different places on the
// axis.
const ChangedPeriodsAxisCase kChangedPeriodsAxes[] = {{"Days", 1, 2000, 1},
                                                      {"DaysFromMarch", 1, 2021, 3},
                                                      {"Hours", 24, 2019, 7},
                                                      {"QuarterHours", 96, 2020, 2}};

// GoogleTest needs these suffixes to be unique and made of letters and digits, which a new entry
// in kChangedPeriodsAxes must respect.
std::string ChangedPeriodsAxisName(const ::testing::TestParamInfo<ChangedPeriodsAxisCase>& axisInfo) {
  return axisInfo.param.name;
}

CalendarAxis AxisOfCase(const ChangedPeriodsAxisCase& axisCase) {
  CalendarAxis axis;
  axis.subUnitsPerDay = axisCase.subUnitsPerDay;
  axis.startYear = axisCase.startYear;
  axis.startMonth = axisCase.startMonth;
  // Gives 1440 minutes for 1 period a day, 60 for 24 and 15 for 96.
  axis.periodMinutes = 1440 / axisCase.subUnitsPerDay;
  return axis;
}

class ChangedPeriodsText : public ::testing::TestWithParam<ChangedPeriodsAxisCase> {};

// Calendars of several shapes on the case's axis: the default ones, an odd
// work week, holidays, a short day, a weekly and a monthly exception, a
// working Sunday and edits of the bitmap alone (across midnight, at both
// ends of the axis). The stored text is the one the walk over the axis gives.
TEST_P(ChangedPeriodsText, EqualsTheWalkOverEveryPeriodOfTheAxis) {
  const ChangedPeriodsAxisCase& axisCase = GetParam();
  PlanCalendars calendars(AxisOfCase(axisCase));
  calendars.CreateDefaultCalendars();
  const int u = axisCase.subUnitsPerDay;
  const int length = calendars.GetTimeAxisLength();
  // The count before the additions is the index of the first added calendar, since new calendars
  // go to the end. The three indices below rely on the order of the names in the loop.
  const int first = calendars.GetCalendarCount();
  for (const char* name : {"Shifts", "Holidays", "Edited"}) ASSERT_TRUE(calendars.AddCalendar(name));
  const int shifts = first;
  const int holidays = first + 1;
  const int edited = first + 2;

  // An odd work week: the last period of Monday and the first of Tuesday off,
  // Saturday working only in its middle.
  ASSERT_TRUE(calendars.SetWorkWeekPeriod(shifts, 0, u - 1, false));
  ASSERT_TRUE(calendars.SetWorkWeekPeriod(shifts, 1, 0, false));
  ASSERT_TRUE(calendars.SetWorkWeekDay(shifts, 5, false, true));
  // Period 12 of 24, or 48 of 96. With one period a day u / 2 is 0, so Saturday becomes a working
  // day again.
  ASSERT_TRUE(calendars.SetWorkWeekPeriod(shifts, 5, u / 2, true));

  // Makes a day's work time with 1 for the periods from to to, both included, and 0 elsewhere. The
  // bound k < u keeps it inside the day: workTime(0, u / 3) marks 0 to 8 for 24 periods, and just
  // period 0 when a day is one period.
  const auto workTime = [u](int from, int to) {
    std::vector<int> time(static_cast<std::size_t>(u), 0);
    for (int k = from; k <= to && k < u; ++k) time[static_cast<std::size_t>(k)] = 1;
    return time;
  };
  // The index shifts the start day, so calendar 0 has its holidays from day 40 and the others
  // correspondingly later. They therefore meet different weekdays. Calendar 0 is included so that
  // a default calendar is also tested with exceptions.
  for (const int c : {shifts, holidays, edited, 0}) {
    // Three holidays in a row, a short day and a single holiday far out.
    const int day = (40 + c) * u;
    calendars.ApplyCalendarException(c, calendars.AddCalendarException("off", day, day + 3 * u - 1, {}), true);
    calendars.ApplyCalendarException(c, calendars.AddCalendarException("short", day + 9 * u, day + 10 * u - 1,
                                                                       workTime(0, u / 3)),
                                     true);
    calendars.ApplyCalendarException(c, calendars.AddCalendarException("late", length - 30 * u,
                                                                       length - 29 * u - 1, {}),
                                     true);
  }
  // Covers the days 100 to 399. The recurrence fields are set on the returned record before it is
  // applied, because applying is what lays the exception onto the calendar.
  CalendarExceptionRecord weekly =
      calendars.AddCalendarException("weekly", 100 * u, 400 * u - 1, workTime(u / 4, u - 1));
  weekly.Type = static_cast<int>(ExceptionRecurrence::Weekly);
  weekly.Period = 2;
  // Week starts at Monday, so the entries 2 and 6 select Wednesday and Sunday.
  weekly.Week[2] = 1;
  weekly.Week[6] = 1;
  calendars.ApplyCalendarException(holidays, weekly, true);
  CalendarExceptionRecord monthly = calendars.AddCalendarException("monthly", 0, 2000 * u - 1, {});
  monthly.Type = static_cast<int>(ExceptionRecurrence::MonthlyMonthDay);
  monthly.MonthDay = 15;
  monthly.Period = 1;
  calendars.ApplyCalendarException(holidays, monthly, true);

  // Edits of the bitmap alone: from the axis start, across midnight, and up
  // to the axis end.
  ASSERT_TRUE(calendars.SetCalendarPeriods(edited, 0, 2 * u + u / 2, false));
  // Runs from the last period of day 69 through day 70 to the first period of day 71, which is
  // 1679 to 1704 for an hourly axis.
  ASSERT_TRUE(calendars.SetCalendarPeriods(edited, 70 * u - 1, 71 * u, false));
  ASSERT_TRUE(calendars.SetCalendarPeriods(edited, 75 * u + 1, 75 * u + 1, true));
  ASSERT_TRUE(calendars.SetCalendarPeriods(edited, length - 3 * u - 1, length - 1, true));

  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    const std::string walked = ChangedPeriodsByWalkingTheAxis(calendars, c);
    EXPECT_EQ(BuildChangedPeriodsText(calendars, c), walked) << calendars.GetCalendar(c)->Name;
    // The added calendars must give some text; otherwise the comparison could pass with two empty
    // strings. Default calendars that received no exception may well match their work week
    // everywhere.
    if (c >= first) {
      EXPECT_FALSE(walked.empty()) << calendars.GetCalendar(c)->Name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PlanUnits, ChangedPeriodsText,
                         ::testing::ValuesIn(kChangedPeriodsAxes), ChangedPeriodsAxisName);

class YearlyChangedPeriodsText : public ::testing::TestWithParam<ChangedPeriodsAxisCase> {};

// Calendars whose holidays recur every year to the axis end (by day of the
// month and by weekday position), overlapping a working day and each
// other, with a working Saturday and a day at the axis end: the text made
// from the exceptions' days is the one the walk over the axis gives, before
// and after a rebuild, and still after the bitmap alone is edited.
TEST_P(YearlyChangedPeriodsText, EqualsTheWalkOverEveryPeriodOfTheAxis) {
  const ChangedPeriodsAxisCase& axisCase = GetParam();
  PlanCalendars calendars(AxisOfCase(axisCase));
  calendars.CreateDefaultCalendars();
  const int u = axisCase.subUnitsPerDay;
  const int length = calendars.GetTimeAxisLength();
  // Makes a holiday that recurs up to the last period of the axis. A negative position selects the
  // day of the month and leaves weekday unused; otherwise position and weekday decide and day is
  // unused. The range starts at period 1, which on the finer axes lies inside the first day and
  // not at its start.
  const auto yearly = [&](const char* name, int month, int day, int position, int weekday) {
    CalendarExceptionRecord holiday = calendars.AddCalendarException(name, 1, length - 1, {});
    holiday.MonthName = month;
    if (position < 0) {
      holiday.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthDay);
      holiday.MonthDay = day;
    } else {
      holiday.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthPosition);
      holiday.MonthPosition = position;
      holiday.MonthWeekDay = weekday;
    }
    return holiday;
  };
  std::vector<int> halfDay(static_cast<std::size_t>(u), 0);
  // Marks the first 12 of 24 periods as working. With one period a day the loop doesn't run, so
  // the half day is a full day off.
  for (int k = 0; k < u / 2; ++k) halfDay[static_cast<std::size_t>(k)] = 1;
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    calendars.ApplyCalendarException(c, yearly("new year", 1, 1, -1, 0), true);
    calendars.ApplyCalendarException(c, yearly("boxing day", 12, 26, -1, 0), true);
    calendars.ApplyCalendarException(c, yearly("last monday of may", 5, 0, kMonthPositionLast, 0), true);
    // Half of Christmas Eve works, then the day goes again under a later one.
    CalendarExceptionRecord eve = yearly("eve", 12, 24, -1, 0);
    eve.WorkTime = halfDay;
    calendars.ApplyCalendarException(c, eve, true);
    // The same date as the exception above, so two exceptions compete for the day. The last
    // argument is true for even calendars and false for odd ones, which puts both values through
    // the comparison with the walk.
    calendars.ApplyCalendarException(c, yearly("eve off", 12, 24, -1, 0), c % 2 == 0);
    calendars.ApplyCalendarException(
        c, calendars.AddCalendarException("saturday", 61 * u, 62 * u - 1, std::vector<int>(static_cast<std::size_t>(u), 1)),
        true);
    // Covers exactly the last day, so a run has to be closed at the very end of the axis.
    calendars.ApplyCalendarException(c, calendars.AddCalendarException("end", length - u, length - 1, {}), true);
  }
  // Compares against the bitmap as it stands at the time of the call, so it can be repeated after
  // each change. The text in when tells which of the three stages failed.
  const auto expectTheWalk = [&](const char* when) {
    for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
      const std::string walked = ChangedPeriodsByWalkingTheAxis(calendars, c);
      EXPECT_FALSE(walked.empty());
      EXPECT_EQ(BuildChangedPeriodsText(calendars, c), walked) << calendars.GetCalendar(c)->Name << " " << when;
    }
  };
  std::vector<PlanCalendars::WordRange> laid;
  // Checked before the comparison, and again after the rebuild, so that both comparisons are made
  // while the laid word ranges of calendar 0 can be had.
  ASSERT_TRUE(calendars.LaidExceptionWords(0, laid));
  expectTheWalk("as laid");
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) calendars.RebuildCalendarBitmap(c);
  ASSERT_TRUE(calendars.LaidExceptionWords(0, laid));
  expectTheWalk("rebuilt");
  ASSERT_TRUE(calendars.SetCalendarPeriods(1, 5 * u, 5 * u + 1, false));
  // Moves the first exception, "new year", from 1 to 2 January in the record without rebuilding
  // the bitmap. The bitmap still has the day off at its old place, and the text must follow the
  // bitmap and not the altered record.
  calendars.GetCalendar(2)->Exceptions.front().MonthDay = 2;
  expectTheWalk("edited");
}

INSTANTIATE_TEST_SUITE_P(PlanUnits, YearlyChangedPeriodsText,
                         ::testing::ValuesIn(kChangedPeriodsAxes), ChangedPeriodsAxisName);

TEST(PlanCalendarsFile, HourlyCalendarRoundTripsWithItsNonWorkingSaturday) {
  DocumentTestContext context;
  PlanFileHarness source(context);
  PlanFileHarness target(context, false);
  UseHours(source.Doc(), true);
  // The target gets the same hourly axis as the source, since day texts and bitmaps are counted in
  // periods. No default calendars are made for it here.
  UseHours(target.Doc(), false);
  PlanCalendars& calendars = source.Doc().GetCalendars();
  ASSERT_TRUE(calendars.AddCalendar("Site"));
  const int site = calendars.GetCalendarCount() - 1;
  ASSERT_TRUE(calendars.SetWorkWeekDay(site, 5, false, true));
  for (int k = 0; k < 8; ++k) calendars.SetWorkWeekPeriod(site, 0, k, false);
  // Both values differ from the 8 hours and 5 days of the standard calendar, so a reader that fell
  // back to those would be noticed.
  calendars.GetCalendar(site)->HoursPerDay = 7.5;
  calendars.GetCalendar(site)->DaysPerWeek = 6.0;

  const std::string bytes = source.Store(SerializeCalendars);
  const std::vector<std::string> texts = AllTexts(bytes);
  // Count, axis length, then per calendar 12 texts; Saturday is item 9.
  ASSERT_EQ(texts.size(), 2u + 12u * static_cast<std::size_t>(calendars.GetCalendarCount()));
  EXPECT_EQ(texts[0], std::to_string(calendars.GetCalendarCount()));
  // The axis has 73000 days, which makes 1752000 hourly periods.
  EXPECT_EQ(texts[1], std::to_string(24 * 73000));
  // Two leading texts, then 12 for each calendar before this one: for index 3 that is 2 + 36 = 38.
  // The week days follow the name from offset 3, so Monday is at 3 and Saturday at 3 + 5 = 8.
  const std::size_t siteItems = 2 + 12 * static_cast<std::size_t>(site);
  EXPECT_EQ(texts[siteItems + 0], "0");
  EXPECT_EQ(texts[siteItems + 1], "7.500000#6.000000");
  EXPECT_EQ(texts[siteItems + 2], "Site");
  EXPECT_EQ(texts[siteItems + 3], "0|7|");
  EXPECT_EQ(texts[siteItems + 8], "0|23|");
  EXPECT_EQ(texts[siteItems + 11], "abcdef");
  EXPECT_EQ(source.StatusTexts().front(), "Saving Calendar : 0");

  EXPECT_EQ(target.Load(bytes, SerializeCalendars), 0u);
  const PlanCalendars& read = target.Doc().GetCalendars();
  ASSERT_EQ(read.GetCalendarCount(), calendars.GetCalendarCount());
  for (int c = 0; c < read.GetCalendarCount(); ++c) {
    const CalendarRecord& got = *read.GetCalendar(c);
    const CalendarRecord& want = *calendars.GetCalendar(c);
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_EQ(got.WorkWeek, want.WorkWeek) << want.Name;
    EXPECT_EQ(got.NonWorkingDays, want.NonWorkingDays) << want.Name;
    EXPECT_EQ(got.HoursPerDay, want.HoursPerDay);
    EXPECT_EQ(got.DaysPerWeek, want.DaysPerWeek);
    EXPECT_EQ(*read.GetBitmap(c), *calendars.GetBitmap(c)) << want.Name;
  }
  // Saturday counts as non-working because all its periods are off. Monday has only its first 8
  // hours off and stays a working day.
  EXPECT_TRUE(read.GetCalendar(site)->IsNonWorkingWeekday(5));
  EXPECT_FALSE(read.GetCalendar(site)->IsNonWorkingWeekday(0));
  EXPECT_EQ(target.StatusTexts().back(), "Loading Calendars : " + std::to_string(site));
}

TEST(PlanCalendarsFile, MissingLengthsTakeThePlansHoursAndDays) {
  DocumentTestContext context;
  PlanFileHarness source(context);
  PlanFileHarness target(context, false);
  std::string bytes = source.Store(SerializeCalendars);
  const std::string lengths = ArchiveText("8.000000#5.000000");
  const std::size_t at = bytes.find(lengths);
  ASSERT_NE(at, std::string::npos);
  // The whole encoded text is exchanged for an encoded empty one, so the items after it can still
  // be read in order. The first match belongs to calendar 0.
  bytes.replace(at, lengths.size(), ArchiveText(""));
  // The plan's 9 and 4 differ from the 8 and 5 taken out, so the expected values can only come
  // from the target's settings. Calendar 1 still has its lengths in the bytes and keeps 7 days.
  target.Doc().GetDates().Settings().m_dHoursPerDay = 9.0;
  target.Doc().Settings().display.m_dDaysPerWeek = 4.0;
  target.Load(bytes, SerializeCalendars);
  EXPECT_EQ(target.Doc().GetCalendars().GetCalendar(0)->HoursPerDay, 9.0);
  EXPECT_EQ(target.Doc().GetCalendars().GetCalendar(0)->DaysPerWeek, 4.0);
  EXPECT_EQ(target.Doc().GetCalendars().GetCalendar(1)->DaysPerWeek, 7.0);
}

TEST(PlanCalendarsFile, OlderFilesChangedPeriodsBecomeExceptions) {
  // The vectors run in parallel, with one entry for each exception expected from ranges.
  struct Case {
    const char* ranges;
    std::vector<int> starts, finishes, types;
    std::vector<std::vector<int>> workTimes;
  };
  std::vector<int> allWorking(24, 1);
  std::vector<int> middleOff = allWorking;
  for (int k = 2; k <= 5; ++k) middleOff[static_cast<std::size_t>(k)] = 0;
  std::vector<int> lastTwoOff = allWorking;
  lastTwoOff[22] = lastTwoOff[23] = 0;
  std::vector<int> firstTwoOff = allWorking;
  firstTwoOff[0] = firstTwoOff[1] = 0;
  // Whole days become one exception of type 1 whose finish lies one period before the end of the
  // run: 71 gives 70 and 119 gives 118. A partly changed day gets type 0, with start and finish
  // both at the day's first period; 50 to 53 are its entries 2 to 5. The run 70 to 73 crosses
  // midnight at 72 and is split in two, while the adjoining runs 50 to 51 and 52 to 53 join into
  // one exception.
  const Case cases[] = {
      {"48|71|", {48}, {70}, {1}, {std::vector<int>(24, 0)}},
      {"50|53|", {48}, {48}, {0}, {middleOff}},
      {"70|73|", {48, 72}, {48, 72}, {0, 0}, {lastTwoOff, firstTwoOff}},
      {"48|119|", {48}, {118}, {1}, {std::vector<int>(24, 0)}},
      {"50|51|52|53|", {48}, {48}, {0}, {middleOff}},
      // Within the last 31 days of the axis: skipped.
      {"1751280|1751281|", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    PlanCalendars calendars(HourAxis());
    ASSERT_TRUE(calendars.AddCalendar("Old"));
    ConvertCalendarOverrides(calendars, 0, c.ranges);
    const CalendarRecord& old = *calendars.GetCalendar(0);
    // The last case expects none: its start 1751280 lies beyond 1752000 - 31 * 24 = 1751256. The
    // check is fatal because the loop below indexes Exceptions by the expected count.
    ASSERT_EQ(old.GetExceptionCount(), static_cast<int>(c.starts.size())) << c.ranges;
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
      const CalendarExceptionRecord& e = old.Exceptions[i];
      EXPECT_EQ(e.StartDate, c.starts[i]) << c.ranges;
      EXPECT_EQ(e.FinishDate, c.finishes[i]) << c.ranges;
      EXPECT_EQ(e.Type, c.types[i]) << c.ranges;
      EXPECT_EQ(e.WorkTime, c.workTimes[i]) << c.ranges;
      if (e.Type == 1) {
        EXPECT_EQ(e.Period, 1);
      }
    }
  }

  PlanCalendars calendars(HourAxis());
  ASSERT_TRUE(calendars.AddCalendar("Old"));
  ConvertCalendarOverrides(calendars, 0, "50|53|");
  // Conversion must also change the bitmap, not just add the record. The window begins two periods
  // before the day starts at 48, so a change spilling over midnight or around the run would show.
  for (int t = 46; t < 58; ++t) EXPECT_EQ(calendars.IsWorkingPeriod(0, t), t < 50 || t > 53) << t;
}

TEST(PlanCalendarsFile, ACalendarWithoutExceptionsButChangedPeriodsIsConvertedWhenRead) {
  DocumentTestContext context;
  PlanFileHarness source(context);
  PlanFileHarness target(context, false);
  PlanCalendars& calendars = source.Doc().GetCalendars();
  // Day 10 of "7 Day" made non-working in the bitmap only, as older files did.
  ASSERT_TRUE(calendars.SetCalendarPeriods(1, 10, 10, false));
  // "Standard" has a real exception: its changed periods are not converted.
  calendars.ApplyCalendarException(0, calendars.AddCalendarException("Holiday", 20, 20, {0}), true);
  const std::string bytes = source.Store(SerializeCalendars);
  target.Load(bytes, SerializeCalendars);
  const PlanCalendars& read = target.Doc().GetCalendars();
  ASSERT_EQ(read.GetCalendar(1)->GetExceptionCount(), 1);
  EXPECT_EQ(read.GetCalendar(1)->Exceptions[0].StartDate, 10);
  EXPECT_FALSE(read.IsWorkingPeriod(1, 10));
  EXPECT_TRUE(read.IsWorkingPeriod(1, 11));
  // Its exceptions come from the XML section, not from the changed periods.
  EXPECT_EQ(read.GetCalendar(0)->GetExceptionCount(), 0);
}

TEST(PlanCalendarsFile, MoreCalendarsThanSlotsAreRefused) {
  DocumentTestContext context;
  PlanFileHarness target(context, false);
  // The axis length is the normal one for a plan in days, so only the count is out of range, once
  // above the limit and once negative. Neither load may leave calendars behind.
  EXPECT_THROW(target.Load(ArchiveText("1001") + ArchiveText("73000"), SerializeCalendars), CArchiveException);
  EXPECT_THROW(target.Load(ArchiveText("-1") + ArchiveText("73000"), SerializeCalendars), CArchiveException);
  EXPECT_EQ(target.Doc().GetCalendars().GetCalendarCount(), 0);
}

TEST(PlanCalendarsFile, RepeatedOrEmptyNamesKeepTheirPositions) {
  DocumentTestContext context;
  PlanFileHarness source(context);
  PlanFileHarness target(context, false);
  std::string bytes = source.Store(SerializeCalendars);
  const std::string sixDay = ArchiveText("6 Day");
  // If a name weren't found, replace would throw std::out_of_range at npos and fail the test.
  bytes.replace(bytes.find(sixDay), sixDay.size(), ArchiveText("Standard"));
  const std::string sevenDay = ArchiveText("7 Day");
  bytes.replace(bytes.find(sevenDay), sevenDay.size(), ArchiveText(""));
  target.Load(bytes, SerializeCalendars);
  const PlanCalendars& read = target.Doc().GetCalendars();
  ASSERT_EQ(read.GetCalendarCount(), 3);
  EXPECT_EQ(read.GetCalendar(0)->Name, "Standard");
  // Position 1 gives "Calendar 2" for the empty name and position 2 gives "Standard 3" for the
  // repeated one: the number is the index plus one.
  EXPECT_EQ(read.GetCalendar(1)->Name, "Calendar 2");
  EXPECT_EQ(read.GetCalendar(2)->Name, "Standard 3");
  // 0x40 is bit 6, Sunday alone, which shows that the renamed calendar still has the six-day week
  // stored at its position.
  EXPECT_EQ(read.GetCalendar(2)->NonWorkingDays, 0x40);
}

TEST(PlanCalendarsFile, ExceptionsXmlHasTheElementsInOrderAndReadsBack) {
  PlanCalendars calendars(HourAxis());
  ASSERT_TRUE(calendars.AddCalendar("A & B"));
  ASSERT_TRUE(calendars.AddCalendar("Empty"));
  // The name holds characters that must be escaped, and the single 0 at work-time entry 3 makes a
  // shifted or reversed list visible in the expected XML.
  CalendarExceptionRecord weekly = calendars.AddCalendarException("Weekly <x>", 48, 960, std::vector<int>(24, 1));
  weekly.Type = static_cast<int>(ExceptionRecurrence::Weekly);
  weekly.Period = 2;
  weekly.Week = {1, 0, 1, 0, 0, 0, 0};
  weekly.WorkTime[3] = 0;
  calendars.ApplyCalendarException(0, weekly, true);
  CalendarExceptionRecord yearly = calendars.AddCalendarException("Yearly", 0, 0, std::vector<int>(24, 0));
  yearly.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthPosition);
  yearly.MonthName = 5;
  yearly.MonthWeekDay = 0;
  yearly.MonthPosition = kMonthPositionLast;
  yearly.FinishDate = 24 * 3000;
  calendars.ApplyCalendarException(0, yearly, true);

  const std::string xml = BuildCalendarExceptionsXml(calendars);
  EXPECT_TRUE(xml.starts_with(
      "<Calendars><Calendar><Name>A &amp; B</Name><Exceptions><Exception><Name>Weekly &lt;x&gt;</Name><St"))
      << xml;
  EXPECT_NE(xml.find("<StartDate>48</StartDate><FinishDate>960</FinishDate><MonthName>1</MonthName><MonthDay>0"
                     "</MonthDay><MonthWeekDay>0</MonthWeekDay><MonthPosition>0</MonthPosition><Type>2</Type>"
                     "<Period>2</Period><WorkTime>1|1|1|0|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1</WorkTime>"
                     "<Week>1|0|1|0|0|0|0</Week></Exception>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<Calendar><Name>Empty</Name><Exceptions/></Calendar></Calendars>"), std::string::npos);

  PlanCalendars read(HourAxis());
  // The reader fills calendars that already exist and adds none, so they are made first and in the
  // same order.
  ASSERT_TRUE(read.AddCalendar("A & B"));
  ASSERT_TRUE(read.AddCalendar("Empty"));
  ReadCalendarExceptionsXml(read, xml);
  ExpectSameExceptions(*read.GetCalendar(0), *calendars.GetCalendar(0));
  EXPECT_EQ(read.GetCalendar(1)->GetExceptionCount(), 0);
  // Equal bitmaps show that reading applies the exceptions to the calendar as well as storing
  // their records.
  EXPECT_EQ(*read.GetBitmap(0), *calendars.GetBitmap(0));
}

// The exceptions text keeps the form plan files have always held: no
// declaration, the children in their fixed order, only &, < and > escaped, an
// empty text as "<Name/>", a CR and UTF-8 as they are.
TEST(PlanCalendarsFile, ExceptionsTextHasItsFixedForm) {
  CalendarAxis dayAxis;
  const auto dayException = [](PlanCalendars& calendars, const char* name, int start) {
    CalendarExceptionRecord exception = calendars.AddCalendarException(name, start, start, {0});
    exception.Name = name;  // an empty name stays empty
    exception.Type = static_cast<int>(ExceptionRecurrence::Daily);
    exception.Period = 1;
    return exception;
  };
  // The part that is the same for each exception in the table, since only name and dates vary
  // between them.
  const std::string tail =
      "<MonthName>1</MonthName><MonthDay>0</MonthDay><MonthWeekDay>0</MonthWeekDay>"
      "<MonthPosition>0</MonthPosition><Type>0</Type><Period>1</Period><WorkTime>0</WorkTime>"
      "<Week>0|0|0|0|0|0|0</Week></Exception>";
  struct Case {
    std::vector<std::string> calendarNames;
    std::vector<std::string> exceptionNames;  // of the first calendar
    std::string text;
  };
  const Case cases[] = {
      {{}, {}, "<Calendars/>"},
      {{"Std"}, {}, "<Calendars><Calendar><Name>Std</Name><Exceptions/></Calendar></Calendars>"},
      {{"A & B", "<7>"},
       {"", "Caf\xC3\xA9 \"q\" 'a'\r\nx > y"},
       "<Calendars><Calendar><Name>A &amp; B</Name><Exceptions><Exception><Name/><StartDate>10</StartDate>"
       "<FinishDate>10</FinishDate>" + tail +
           "<Exception><Name>Caf\xC3\xA9 \"q\" 'a'\r\nx &gt; y</Name><StartDate>11</StartDate>"
           "<FinishDate>11</FinishDate>" + tail +
           "</Exceptions></Calendar><Calendar><Name>&lt;7&gt;</Name><Exceptions/></Calendar></Calendars>"},
  };
  for (const Case& c : cases) {
    PlanCalendars calendars(dayAxis);
    for (const std::string& name : c.calendarNames) ASSERT_TRUE(calendars.AddCalendar(name));
    // Successive exceptions get the days 10, 11 and so on, matching the dates in the expected
    // text.
    int start = 10;
    for (const std::string& name : c.exceptionNames)
      ASSERT_TRUE(calendars.ApplyCalendarException(0, dayException(calendars, name.c_str(), start++), true));
    const std::string text = BuildCalendarExceptionsXml(calendars);
    EXPECT_EQ(text, c.text);

    // Read into calendars of the same names and written again: the same text.
    PlanCalendars read(dayAxis);
    for (const std::string& name : c.calendarNames) ASSERT_TRUE(read.AddCalendar(name));
    EXPECT_FALSE(ReadCalendarExceptionsXml(read, text).has_value());
    // XML parsers commonly turn a CR LF pair into a single LF. Getting the same text again
    // requires the CR in the exception name to survive the read.
    EXPECT_EQ(BuildCalendarExceptionsXml(read), text);
  }
}

TEST(PlanCalendarsFile, RefusedExceptionsTextsGiveTheParsersReason) {
  PlanCalendars calendars(HourAxis());
  ASSERT_TRUE(calendars.AddCalendar("Site"));
  // Texts the hand-written reader of older versions took; none is XML.
  for (const char* text : {"<Calendars><Calendar b>x</Calendar></Calendars>", "<Calendars a=\"1\" a=\"2\"/>",
                           "<Calendars>]]></Calendars>", "<Calendars>\x01</Calendars>",
                           "<Calendars>&#1;</Calendars>", "<Calendars><1a/></Calendars>",
                           "<Calendars><Calendar><Name>\xE9</Name></Calendar></Calendars>"}) {
    const std::optional<quel::XmlParseError> refused = ReadCalendarExceptionsXml(calendars, text);
    ASSERT_TRUE(refused.has_value()) << text;
    EXPECT_FALSE(refused->reason.empty()) << text;
    // Lines count from 1, and none of the texts has a line break.
    EXPECT_EQ(refused->line, 1) << text;
    EXPECT_EQ(calendars.GetCalendar(0)->GetExceptionCount(), 0) << text;
  }
  // An empty text is accepted as holding no exceptions, and reports no error.
  EXPECT_FALSE(ReadCalendarExceptionsXml(calendars, "").has_value());
}

TEST(PlanCalendarsFile, UnreadableExceptionsXmlChangesNothing) {
  PlanCalendars calendars(HourAxis());
  ASSERT_TRUE(calendars.AddCalendar("Site"));
  for (const char* text : {"", "<Calendars>", "not xml", "<Calendars><Calendar></Calendars>", "<a>&bogus;</a>"}) {
    ReadCalendarExceptionsXml(calendars, text);
    EXPECT_EQ(calendars.GetCalendar(0)->GetExceptionCount(), 0) << text;
  }
  // Calendars beyond the plan's are ignored; missing work-time entries read as 0.
  ReadCalendarExceptionsXml(calendars,
                            "<?xml version=\"1.0\"?>\r\n<Calendars>\r\n <Calendar><Name>X</Name><Exceptions>"
                            "<Exception><Name>Short</Name><StartDate>24</StartDate><FinishDate>24</FinishDate>"
                            "<WorkTime>1|1</WorkTime><Type>0</Type></Exception></Exceptions></Calendar>"
                            "<Calendar><Name>Y</Name><Exceptions><Exception/></Exceptions></Calendar></Calendars>");
  ASSERT_EQ(calendars.GetCalendar(0)->GetExceptionCount(), 1);
  std::vector<int> want(24, 0);
  want[0] = want[1] = 1;
  EXPECT_EQ(calendars.GetCalendar(0)->Exceptions[0].WorkTime, want);
  // The exception covers day 1, so work-time entries 0 and 1 are the periods 24 and 25. Period 26
  // is the first one whose entry was missing and therefore doesn't work.
  EXPECT_TRUE(calendars.IsWorkingPeriod(0, 25));
  EXPECT_FALSE(calendars.IsWorkingPeriod(0, 26));
}

}  // namespace

}  // namespace quel
