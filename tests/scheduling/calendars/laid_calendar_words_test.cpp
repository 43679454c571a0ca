// A calendar made with its work week, and what the table knows of how each
// bitmap was laid: where a bitmap is known to be its work week with its
// exceptions laid over it, the words outside the exceptions' days are the
// laid week's; anything else that writes the bitmap or changes the
// definition unsettles that knowledge.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scheduling/calendars/exception_recurrence.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/scheduling/calendars/test_axis.h"

namespace quel {
namespace {

// Monday's last period, Tuesday's first and the whole of Saturday and
// Sunday off.
CalendarRecord OddWeek(int u) {
  CalendarRecord week;
  week.SetWorkWeekBit(0, u - 1, true);
  week.SetWorkWeekBit(1, 0, true);
  week.SetWholeWeekday(5, u, true);
  week.SetWholeWeekday(6, u, true);
  return week;
}

CalendarExceptionRecord YearlyHoliday(const PlanCalendars& calendars, int month, int day) {
  CalendarExceptionRecord holiday =
      calendars.AddCalendarException("holiday", 1, calendars.GetTimeAxisLength() - 1, {});
  holiday.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthDay);
  holiday.MonthName = month;
  holiday.MonthDay = day;
  return holiday;
}

// True when every word of the bitmap outside the ranges is the laid week's
// and the ranges are sorted and apart.
::testing::AssertionResult OnlyRangesDiffer(const PlanCalendars& calendars, int c,
                                            const std::vector<PlanCalendars::WordRange>& ranges) {
  const std::vector<std::uint64_t> week = calendars.WorkWeekWords(*calendars.GetCalendar(c));
  const auto words = calendars.GetBitmap(c)->Words();
  const int length = calendars.GetTimeAxisLength();
  std::size_t next = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    while (next < ranges.size() && ranges[next].last < i) ++next;
    if (next < ranges.size() && ranges[next].first <= i) continue;
    std::uint64_t laid = week[i % week.size()];
    if (static_cast<int>(i * 64) + 64 > length) laid &= (std::uint64_t{1} << (length - static_cast<int>(i * 64))) - 1;
    if (words[i] != laid) return ::testing::AssertionFailure() << "word " << i << " differs outside the ranges";
  }
  for (std::size_t r = 1; r < ranges.size(); ++r)
    if (ranges[r].first <= ranges[r - 1].last + 1)
      return ::testing::AssertionFailure() << "ranges " << r - 1 << " and " << r << " touch";
  return ::testing::AssertionSuccess();
}

class LaidCalendarWordsTest : public ::testing::TestWithParam<int> {};

TEST_P(LaidCalendarWordsTest, ACalendarMadeWithItsWeekEqualsOneRebuiltFromIt) {
  const int u = GetParam();
  PlanCalendars calendars(TestAxis(u));
  ASSERT_TRUE(calendars.AddCalendar("Made", OddWeek(u)));
  ASSERT_TRUE(calendars.AddCalendar("Rebuilt"));
  CalendarRecord& rebuilt = *calendars.GetCalendar(1);
  rebuilt.WorkWeek = OddWeek(u).WorkWeek;
  rebuilt.NonWorkingDays = OddWeek(u).NonWorkingDays;
  calendars.RebuildCalendarBitmap(1);
  EXPECT_EQ(*calendars.GetBitmap(0), *calendars.GetBitmap(1));
  EXPECT_EQ(calendars.GetCalendar(0)->WorkWeek, rebuilt.WorkWeek);
  EXPECT_EQ(calendars.GetCalendar(0)->NonWorkingDays, rebuilt.NonWorkingDays);
  EXPECT_EQ(calendars.GetCalendar(0)->HoursPerDay, rebuilt.HoursPerDay);
  EXPECT_TRUE(calendars.GetCalendar(0)->Exceptions.empty());
  // The name rules are those of a plain new calendar.
  EXPECT_FALSE(calendars.AddCalendar("Made", OddWeek(u)));
  EXPECT_FALSE(calendars.AddCalendar("", OddWeek(u)));
  EXPECT_EQ(calendars.GetCalendarCount(), 2);
}

TEST_P(LaidCalendarWordsTest, ExceptionsAddedToALaidCalendarNameTheOnlyWordsThatDiffer) {
  const int u = GetParam();
  PlanCalendars calendars(TestAxis(u));
  ASSERT_TRUE(calendars.AddCalendar("Site", OddWeek(u)));
  std::vector<PlanCalendars::WordRange> ranges;
  ASSERT_TRUE(calendars.LaidExceptionWords(0, ranges));
  EXPECT_TRUE(ranges.empty());
  calendars.ApplyCalendarException(0, YearlyHoliday(calendars, 12, 25), false);
  calendars.ApplyCalendarException(0, YearlyHoliday(calendars, 12, 26), true);
  // A working Saturday next to the holidays, and a day at the axis end.
  const int length = calendars.GetTimeAxisLength();
  calendars.ApplyCalendarException(
      0, calendars.AddCalendarException("sat", 400 * u, 401 * u - 1, std::vector<int>(static_cast<std::size_t>(u), 1)),
      true);
  calendars.ApplyCalendarException(0, calendars.AddCalendarException("end", length - u, length - 1, {}), true);
  ASSERT_TRUE(calendars.LaidExceptionWords(0, ranges));
  EXPECT_FALSE(ranges.empty());
  EXPECT_TRUE(OnlyRangesDiffer(calendars, 0, ranges));
  // A rebuild lays the same and knows the same.
  const CalendarBitmap before = *calendars.GetBitmap(0);
  calendars.RebuildCalendarBitmap(0);
  EXPECT_EQ(*calendars.GetBitmap(0), before);
  std::vector<PlanCalendars::WordRange> again;
  ASSERT_TRUE(calendars.LaidExceptionWords(0, again));
  EXPECT_EQ(again.size(), ranges.size());
  EXPECT_TRUE(OnlyRangesDiffer(calendars, 0, again));
}

INSTANTIATE_TEST_SUITE_P(PlanUnits, LaidCalendarWordsTest, ::testing::Values(1, 24, 96),
                         [](const ::testing::TestParamInfo<int>& periods) {
                           return "PeriodsPerDay" + std::to_string(periods.param);
                         });

struct UnsettlingCase {
  const char* name;
  std::function<void(PlanCalendars&)> change;
};

class LaidCalendarUnsettledTest : public ::testing::TestWithParam<UnsettlingCase> {};

// Calendar 0 holds a yearly holiday, laid; after the change it is not known
// to be laid any more, though nothing else of it changed.
TEST_P(LaidCalendarUnsettledTest, TheBitmapIsNoLongerKnownToFollowItsDefinition) {
  PlanCalendars calendars(TestAxis(24));
  ASSERT_TRUE(calendars.AddCalendar("Site", OddWeek(24)));
  ASSERT_TRUE(calendars.AddCalendar("Other"));
  calendars.ApplyCalendarException(0, YearlyHoliday(calendars, 5, 1), true);
  std::vector<PlanCalendars::WordRange> ranges;
  ASSERT_TRUE(calendars.LaidExceptionWords(0, ranges));
  GetParam().change(calendars);
  EXPECT_FALSE(calendars.LaidExceptionWords(0, ranges));
  EXPECT_TRUE(ranges.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LaidCalendarUnsettledTest,
    ::testing::Values(
        UnsettlingCase{"PeriodsWritten", [](PlanCalendars& c) { c.SetCalendarPeriods(0, 48, 50, false); }},
        UnsettlingCase{"WorkWeekPeriodSet", [](PlanCalendars& c) { c.SetWorkWeekPeriod(0, 2, 3, false); }},
        UnsettlingCase{"BitmapWrittenDirectly", [](PlanCalendars& c) { c.GetBitmap(0)->Set(30, true); }},
        UnsettlingCase{"WorkWeekEditedInTheRecord",
                       [](PlanCalendars& c) { c.GetCalendar(0)->SetWorkWeekBit(3, 10, true); }},
        UnsettlingCase{"ExceptionEditedInTheRecord",
                       [](PlanCalendars& c) { c.GetCalendar(0)->Exceptions.front().MonthDay = 2; }},
        UnsettlingCase{"ExceptionAddedToTheRecordOnly",
                       [](PlanCalendars& c) {
                         c.GetCalendar(0)->Exceptions.push_back(YearlyHoliday(c, 6, 1));
                       }},
        UnsettlingCase{"ExceptionReappliedUnderItsKey",
                       [](PlanCalendars& c) {
                         CalendarExceptionRecord moved = c.GetCalendar(0)->Exceptions.front();
                         moved.MonthDay = 3;
                         c.ApplyCalendarException(0, moved, true);
                       }},
        UnsettlingCase{"CopiedOverFromAnUnsettledCalendar",
                       [](PlanCalendars& c) {
                         c.SetCalendarPeriods(1, 0, 5, false);
                         c.CopyCalendar(0, 1);
                       }}),
    [](const ::testing::TestParamInfo<UnsettlingCase>& change) { return std::string(change.param.name); });

// Moving bitmaps inside the table (it grows, a calendar before goes, one is
// copied over another) keeps what is known of them.
TEST(LaidCalendarWordsMoves, GrowingDeletingAndCopyingKeepTheLaidCalendarsKnown) {
  PlanCalendars calendars(TestAxis(1));
  ASSERT_TRUE(calendars.AddCalendar("First"));
  ASSERT_TRUE(calendars.AddCalendar("Site", OddWeek(1)));
  calendars.ApplyCalendarException(1, YearlyHoliday(calendars, 1, 1), true);
  for (int n = 0; n < 40; ++n) ASSERT_TRUE(calendars.AddCalendar("More " + std::to_string(n)));
  std::vector<PlanCalendars::WordRange> ranges;
  EXPECT_TRUE(calendars.LaidExceptionWords(1, ranges));
  std::string message;
  ASSERT_TRUE(calendars.DeleteCalendar(0, message, true));
  ASSERT_TRUE(calendars.LaidExceptionWords(0, ranges));
  EXPECT_TRUE(OnlyRangesDiffer(calendars, 0, ranges));
  ASSERT_TRUE(calendars.CopyCalendar(5, 0));
  ASSERT_TRUE(calendars.LaidExceptionWords(5, ranges));
  EXPECT_TRUE(OnlyRangesDiffer(calendars, 5, ranges));
  // A copy of the whole table is known again once rebuilt.
  PlanCalendars copy = calendars;
  EXPECT_FALSE(copy.LaidExceptionWords(0, ranges));
  copy.RebuildCalendarBitmap(0);
  EXPECT_TRUE(copy.LaidExceptionWords(0, ranges));
  EXPECT_FALSE(calendars.LaidExceptionWords(-1, ranges));
  EXPECT_FALSE(calendars.LaidExceptionWords(calendars.GetCalendarCount(), ranges));
}

}  // namespace
}  // namespace quel
