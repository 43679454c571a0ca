/*
 * Checks the table of plan calendars, in which each calendar is a record with its work week and
 * exceptions plus a bitmap with one bit for each period of the time axis, set when the period is
 * non-working. Edits to a record reach the bitmap through the table's methods or a rebuild, and
 * many tests compare the two sides. Plan calendars fill the slots from 0 up and temporary ones
 * from the top down. Deletion first asks a reference holder and then tells it to renumber.
 * Expected weekdays come from chrono_oracle, not from the calendar code.
 */
#include "scheduling/calendars/plan_calendars.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/resource_strings.h"
#include "scheduling/string_ids.h"
#include "tests/scheduling/calendars/chrono_oracle.h"
#include "tests/scheduling/calendars/test_axis.h"
#include "tests/scheduling/calendars/fake_calendar_holder.h"
#include "tests/support/case_names.h"

namespace quel {

namespace {

namespace co = chrono_oracle;

// New calendars take the plan's hours per day and days per week.
CalendarAxis PlanCalendarAxis(int u, int year = 1995, int month = 3) {
  CalendarAxis axis = TestAxis(u, year, month);
  // These differ from the 24 hours of a missing calendar and from the 5, 6 and 7 days of the
  // default calendars, so a test can tell where a record's values came from.
  axis.hoursPerDay = 7.5;
  axis.daysPerWeek = 4.0;
  return axis;
}

bool IsWeekend(const CalendarAxis& axis, int day) {
  // Weekdays count from Monday as 0, so 5 and 6 are Saturday and Sunday.
  return co::Weekday(co::DateOfAxisDay(axis, day)) >= 5;
}

// --- Default calendars --------------------------------------------------------

class DefaultCalendarsTest : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

// "Standard" is non-working on every Saturday and Sunday of the whole axis,
// the days before the first Monday included, and nowhere else; "6 Day" on
// Sundays only; "7 Day" nowhere. Weekdays come from <chrono>.
TEST_P(DefaultCalendarsTest, BitmapsFollowTheWeekdaysOfTheWholeAxis) {
  const auto [u, year, month] = GetParam();
  const CalendarAxis axis = PlanCalendarAxis(u, year, month);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  ASSERT_EQ(calendars.GetCalendarCount(), 3);
  const int standard = calendars.FindCalendar("Standard");
  const int sixDay = calendars.FindCalendar("6 Day");
  const int sevenDay = calendars.FindCalendar("7 Day");
  ASSERT_EQ(standard, 0);
  // "7 Day" comes before "6 Day" in the table. Tests below rely on this order when they use the
  // indexes 0, 1 and 2.
  ASSERT_EQ(sevenDay, 1);
  ASSERT_EQ(sixDay, 2);
  for (int day = 0; day < kTimeAxisDays; ++day) {
    const int weekday = co::Weekday(co::DateOfAxisDay(axis, day));
    for (int k = 0; k < u; ++k) {
      // Periods are numbered through the whole axis: with 24 a day, period 3 of day 2 is 2 * 24 +
      // 3 = 51.
      const int t = day * u + k;
      ASSERT_EQ(calendars.IsWorkingPeriod(standard, t), weekday < 5) << "day " << day << " period " << k;
      ASSERT_EQ(calendars.IsWorkingPeriod(sixDay, t), weekday != 6) << "day " << day;
      ASSERT_TRUE(calendars.IsWorkingPeriod(sevenDay, t));
    }
    // This call takes a day number, where IsWorkingPeriod takes a period number.
    ASSERT_EQ(calendars.IsNonWorkingDayNumber(standard, day), weekday >= 5);
  }
  // A newly made bitmap has no non-working period, which is just what "7 Day" must look like.
  EXPECT_EQ(*calendars.GetBitmap(sevenDay), CalendarBitmap(GetTimeAxisLength(u)));
  // Nothing beyond the axis end.
  const CalendarBitmap& bitmap = *calendars.GetBitmap(standard);
  EXPECT_EQ(bitmap.GetByte(bitmap.ByteCount() - 1), 0);
}

// The months begin on different weekdays, for example 1 March 1995 on a Wednesday, 1 June 1996 on
// a Saturday and 1 May 1994 on a Sunday, which varies where the weekly pattern starts.
INSTANTIATE_TEST_SUITE_P(Axes, DefaultCalendarsTest,
                         ::testing::Values(std::make_tuple(1, 1995, 3), std::make_tuple(1, 1996, 6),
                                           std::make_tuple(1, 2000, 1), std::make_tuple(24, 1994, 5),
                                           std::make_tuple(96, 1995, 10)),
                         [](const auto& param) {
                           return "PerDay" + std::to_string(std::get<0>(param.param)) + "_From" +
                                  std::to_string(std::get<1>(param.param)) + "_" +
                                  std::to_string(std::get<2>(param.param));
                         });

TEST(PlanCalendarsTest, DefaultCalendarsTakeThePlanHoursAndTheirDaysPerWeek) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  const CalendarRecord& standard = *calendars.GetCalendar(0);
  EXPECT_EQ(standard.Name, "Standard");
  // Bit n stands for weekday n, so 0x60 is bits 5 and 6, Saturday and Sunday, and 0x40 further
  // down is Sunday alone.
  EXPECT_EQ(standard.NonWorkingDays, 0x60);
  EXPECT_DOUBLE_EQ(standard.DaysPerWeek, 5.0);
  EXPECT_DOUBLE_EQ(standard.HoursPerDay, 7.5);
  EXPECT_EQ(calendars.GetCalendar(1)->Name, "7 Day");
  EXPECT_EQ(calendars.GetCalendar(1)->NonWorkingDays, 0);
  EXPECT_DOUBLE_EQ(calendars.GetCalendar(1)->DaysPerWeek, 7.0);
  EXPECT_EQ(calendars.GetCalendar(2)->Name, "6 Day");
  EXPECT_EQ(calendars.GetCalendar(2)->NonWorkingDays, 0x40);
  EXPECT_DOUBLE_EQ(calendars.GetCalendar(2)->DaysPerWeek, 6.0);
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(0, 5));
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(0, 6));
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(0, 4));
}

// --- Exception state of a period --------------------------------------------------

TEST(PlanCalendarsTest, PeriodExceptionStateOnAStandardSaturday) {
  const CalendarAxis axis = PlanCalendarAxis(1);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  // With one period a day the axis day can be used directly as a period number.
  const int saturday = co::AxisDay(axis, 2024, 3, 16);
  const int monday = co::AxisDay(axis, 2024, 3, 18);
  ASSERT_EQ(co::Weekday(co::Civil(2024, 3, 16)), 5);
  // The state tells both whether the period works and whether that agrees with the work week or
  // comes from an exception.
  EXPECT_EQ(calendars.GetPeriodExceptionState(saturday, 0), kNonWorkingAsWorkWeek);
  EXPECT_EQ(calendars.GetPeriodExceptionState(monday, 0), kWorkingAsWorkWeek);

  ASSERT_TRUE(calendars.ApplyCalendarException(0, calendars.AddCalendarException("work", saturday, saturday, {1}), true));
  ASSERT_TRUE(calendars.ApplyCalendarException(0, calendars.AddCalendarException("off", monday, monday, {0}), true));
  EXPECT_EQ(calendars.GetPeriodExceptionState(saturday, 0), kWorkingByException);
  EXPECT_EQ(calendars.GetPeriodExceptionState(monday, 0), kNonWorkingByException);
  // The Sunday after the exception still follows the work week, so the exception ends with its own
  // day.
  EXPECT_EQ(calendars.GetPeriodExceptionState(saturday + 1, 0), kNonWorkingAsWorkWeek);

  // Only slots 0 to 2 are filled. A missing calendar and a period off either end of the axis give
  // -1, which is not one of the states.
  EXPECT_EQ(calendars.GetPeriodExceptionState(saturday, 3), -1);
  EXPECT_EQ(calendars.GetPeriodExceptionState(-1, 0), -1);
  EXPECT_EQ(calendars.GetPeriodExceptionState(GetTimeAxisLength(1), 0), -1);
}

// --- The table: adding ----------------------------------------------------------------

TEST(PlanCalendarsTest, NewCalendarWorksEverywhereWithThePlanDurations) {
  PlanCalendars calendars(PlanCalendarAxis(24));
  ASSERT_TRUE(calendars.AddCalendar("Site"));
  EXPECT_EQ(calendars.GetCalendarCount(), 1);
  const CalendarRecord& record = *calendars.GetCalendar(0);
  EXPECT_EQ(record.Name, "Site");
  EXPECT_EQ(record.NonWorkingDays, 0);
  EXPECT_EQ(record.GetExceptionCount(), 0);
  EXPECT_DOUBLE_EQ(record.HoursPerDay, 7.5);
  // Taken from the axis and not counted from the work week, in which all seven days work.
  EXPECT_DOUBLE_EQ(record.DaysPerWeek, 4.0);
  EXPECT_EQ(*calendars.GetBitmap(0), CalendarBitmap(GetTimeAxisLength(24)));
  for (int w = 0; w < 7; ++w) {
    for (int k = 0; k < 24; ++k) EXPECT_TRUE(calendars.IsWorkWeekPeriod(0, w, k));
  }
}

TEST(PlanCalendarsTest, NamesAreComparedExactly) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  EXPECT_TRUE(calendars.AddCalendar("standard"));
  EXPECT_EQ(calendars.FindCalendar("standard"), 3);
  EXPECT_EQ(calendars.FindCalendar("Standard"), 0);
  EXPECT_EQ(calendars.FindCalendar("STANDARD"), -1);
  // Starts at a value the lookup must replace, so the check below proves that a failed lookup
  // writes -1.
  int index = 7;
  EXPECT_FALSE(calendars.LookupCalendar("Standard ", index));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(calendars.LookupCalendar("6 Day", index));
  EXPECT_EQ(index, 2);
}

TEST(PlanCalendarsTest, AddingRefusesTakenOrEmptyNamesAndChangesNothing) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  // The copy has records and bitmaps of its own, so comparing with it shows whether a refused call
  // left anything behind.
  const PlanCalendars before = calendars;
  EXPECT_FALSE(calendars.AddCalendar("Standard"));
  EXPECT_FALSE(calendars.AddCalendar(""));
  EXPECT_EQ(calendars.GetCalendarCount(), 3);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(*calendars.GetCalendar(c), *before.GetCalendar(c));
    EXPECT_EQ(*calendars.GetBitmap(c), *before.GetBitmap(c));
  }
}

TEST(PlanCalendarsTest, TableHoldsAThousandCalendarsAndTemporaryOnesTogether) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  for (int i = 0; i < kCalendarSlots; ++i) ASSERT_TRUE(calendars.AddCalendar("C" + std::to_string(i))) << i;
  EXPECT_FALSE(calendars.AddCalendar("one too many"));
  EXPECT_EQ(calendars.GetCalendarCount(), 1000);
  // A temporary calendar needs a free slot too, and with all 1000 taken it gets -1.
  EXPECT_EQ(calendars.AddTemporaryCalendar(CalendarBitmap(GetTimeAxisLength(1))), -1);

  std::string message;
  // Deleting from the end moves no other calendar. It leaves 998 calendars in slots 0 to 997, with
  // 998 and 999 free.
  ASSERT_TRUE(calendars.DeleteCalendar(999, message, false));
  ASSERT_TRUE(calendars.DeleteCalendar(998, message, false));
  // The temporary calendar takes the top slot, so slot 998 is the last one open to a plan
  // calendar.
  EXPECT_EQ(calendars.AddTemporaryCalendar(CalendarBitmap(GetTimeAxisLength(1))), 999);
  // N = 998, T = 1: one more plan calendar fits, then none.
  EXPECT_TRUE(calendars.AddCalendar("fits"));
  EXPECT_FALSE(calendars.AddCalendar("does not fit"));
  EXPECT_EQ(calendars.AddTemporaryCalendar(CalendarBitmap(GetTimeAxisLength(1))), -1);
  // Gives slot 999 back, which makes room for the thousandth plan calendar.
  calendars.FreeTemporaryCalendars();
  EXPECT_TRUE(calendars.AddCalendar("fits now"));
}

TEST(PlanCalendarsTest, TemporaryCalendarsFillSlotsFromTheTop) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  CalendarBitmap merged(GetTimeAxisLength(1));
  // A set bit means non-working, so joining two bitmaps with "or" leaves working only the periods
  // that work in both calendars.
  merged.OrWith(*calendars.GetBitmap(0));
  merged.OrWith(*calendars.GetBitmap(2));
  EXPECT_EQ(calendars.AddTemporaryCalendar(merged), 999);
  EXPECT_EQ(calendars.AddTemporaryCalendar(CalendarBitmap(GetTimeAxisLength(1))), 998);
  EXPECT_EQ(calendars.AddTemporaryCalendar(CalendarBitmap(100)), -1);  // wrong size
  // The bitmap of the wrong size was refused and is not counted.
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 2);
  ASSERT_NE(calendars.GetBitmap(999), nullptr);
  EXPECT_EQ(*calendars.GetBitmap(999), merged);
  EXPECT_EQ(calendars.GetBitmap(997), nullptr);
  EXPECT_EQ(calendars.GetBitmap(3), nullptr);
  EXPECT_EQ(calendars.GetBitmap(-1), nullptr);
  EXPECT_EQ(calendars.GetBitmap(1000), nullptr);
  // An empty slot works everywhere; a period off the axis never does.
  EXPECT_TRUE(calendars.IsWorkingPeriod(500, 10));
  // The period is checked against the axis even though calendar 1 works on every day of it.
  EXPECT_FALSE(calendars.IsWorkingPeriod(1, -1));
  EXPECT_FALSE(calendars.IsWorkingPeriod(1, GetTimeAxisLength(1)));
  calendars.FreeTemporaryCalendars();
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 0);
  EXPECT_EQ(calendars.GetBitmap(999), nullptr);
}

// --- The table: deleting -----------------------------------------------------------------

struct DeleteCase {
  // The first three members say which holders refer to calendar 1, the one that is deleted.
  bool tasks;
  bool defaultTask;
  bool resources;
  bool allowDefaultTask;
  unsigned message;  // 0: deleted
};

class DeleteCalendarTest : public ::testing::TestWithParam<DeleteCase> {};

// Tasks are checked first, then the default task (unless allowed), then
// resources; a refusal changes nothing.
TEST_P(DeleteCalendarTest, RefusalsComeInOrderAndChangeNothing) {
  const DeleteCase c = GetParam();
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  FakeCalendarHolder holder;
  calendars.SetReferenceHolder(&holder);
  if (c.tasks) holder.taskCalendars = {1};
  if (c.defaultTask) holder.defaultTaskCalendar = 1;
  if (c.resources) holder.resourceCalendars = {1};
  // Taken after the holder is attached and before the attempt, so it shows the table exactly as a
  // refusal must leave it.
  const PlanCalendars before = calendars;

  // Starts with text so that a successful deletion is seen to clear it.
  std::string message = "old text";
  const bool deleted = calendars.DeleteCalendar(1, message, c.allowDefaultTask);
  if (c.message == 0) {
    EXPECT_TRUE(deleted);
    EXPECT_EQ(message, "");
    EXPECT_EQ(calendars.GetCalendarCount(), 2);
    // The holder is told once, and only when the calendar has really been deleted.
    EXPECT_EQ(holder.deletedCalendars, std::vector<int>{1});
    return;
  }
  EXPECT_FALSE(deleted);
  EXPECT_EQ(message, LoadResString(c.message));
  EXPECT_TRUE(holder.deletedCalendars.empty());
  ASSERT_EQ(calendars.GetCalendarCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*calendars.GetCalendar(i), *before.GetCalendar(i));
    EXPECT_EQ(*calendars.GetBitmap(i), *before.GetBitmap(i));
  }
}

// The flag lifts only the default task's check: with tasks in use the deletion is still refused,
// and with the default task and resources in use the refusal moves on to the resources message.
INSTANTIATE_TEST_SUITE_P(
    Uses, DeleteCalendarTest,
    ::testing::Values(DeleteCase{true, true, true, false, kStrMessageInUseByTasks},
                      DeleteCase{true, false, false, true, kStrMessageInUseByTasks},
                      DeleteCase{false, true, true, false, kStrMessageInUseByDefaultTask},
                      DeleteCase{false, true, true, true, kStrMessageInUseByResources},
                      DeleteCase{false, false, true, false, kStrMessageInUseByResources},
                      DeleteCase{false, true, false, true, 0},
                      DeleteCase{false, false, false, false, 0}),
    [](const auto& param) {
      const DeleteCase& c = param.param;
      std::string name;
      if (c.tasks) name += "Tasks";
      if (c.defaultTask) name += "DefaultTask";
      if (c.resources) name += "Resources";
      if (name.empty()) name = "Unused";
      // Two cases have the same users and differ only in this flag, and test names must be unique.
      if (c.allowDefaultTask) name += "_DefaultAllowed";
      return name;
    });

TEST(PlanCalendarsTest, DeleteMessagesAreTheProgramTexts) {
  // The deletion tests compare with whatever LoadResString returns, so only these checks notice a
  // change in the wording itself.
  EXPECT_EQ(LoadResString(kStrMessageInUseByTasks),
            "Cannot delete this calendar because it is currently in use by one or more tasks.");
  EXPECT_EQ(LoadResString(kStrMessageInUseByDefaultTask),
            "Cannot delete this calendar because it is currently in use by the default task.");
  EXPECT_EQ(LoadResString(kStrMessageInUseByResources),
            "Cannot delete this calendar because it is currently in use by one or more resources.");
}

TEST(PlanCalendarsTest, DeletingMovesLaterCalendarsDownAndRenumbersEveryReference) {
  const CalendarAxis axis = PlanCalendarAxis(1);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();  // Standard, 7 Day, 6 Day
  ASSERT_TRUE(calendars.AddCalendar("Night"));
  // Copied out before the deletion, because "6 Day" moves from slot 2 to slot 1 and slot 2 is then
  // taken over by "Night".
  const CalendarBitmap sixDayBitmap = *calendars.GetBitmap(2);
  FakeCalendarHolder holder;
  holder.resourceCalendars = {1, 2, -1};
  holder.taskCalendars = {3, -1, 2};
  holder.defaultTaskCalendar = 2;
  // Codes: 0 plan default, -1 none, -2/-3 successor/predecessor, n = calendar n - 1.
  holder.lagCalendarCodes = {0, -1, -2, -3, 1, 2, 3, 4};
  // Calendar 0 occurs twice, so stopping after the first matching risk would show up in the
  // result.
  holder.riskCalendars = {0, 3, 0, 1};
  calendars.SetReferenceHolder(&holder);

  std::string message;
  // Lag code 1 and two of the risks refer to calendar 0, yet nothing refuses the deletion: the
  // holder is asked only about tasks, the default task and resources, and none of these uses it.
  ASSERT_TRUE(calendars.DeleteCalendar(0, message, false)) << message;
  EXPECT_EQ(calendars.GetCalendarCount(), 3);
  EXPECT_EQ(calendars.GetCalendar(0)->Name, "7 Day");
  EXPECT_EQ(calendars.GetCalendar(1)->Name, "6 Day");
  EXPECT_EQ(calendars.GetCalendar(2)->Name, "Night");
  EXPECT_EQ(*calendars.GetBitmap(1), sixDayBitmap);
  // The last calendar moved down, so its old slot must be empty and not hold a second copy.
  EXPECT_EQ(calendars.GetCalendar(3), nullptr);
  EXPECT_EQ(calendars.GetBitmap(3), nullptr);

  // Indexes 1 and 2 move down to 0 and 1, while -1, no calendar, stays as it is.
  EXPECT_EQ(holder.resourceCalendars, (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(holder.taskCalendars, (std::vector<int>{2, -1, 1}));
  EXPECT_EQ(holder.defaultTaskCalendar, 1);
  // The deleted calendar's code falls back to the plan default; no code is
  // left pointing past the table.
  EXPECT_EQ(holder.lagCalendarCodes, (std::vector<int>{0, -1, -2, -3, 0, 1, 2, 3}));
  // The count itself is a valid code: with three calendars, code 3 means calendar 2.
  for (int code : holder.lagCalendarCodes) EXPECT_LE(code, calendars.GetCalendarCount());
  // Every risk bound to the deleted calendar is gone, the others renumbered.
  EXPECT_EQ(holder.riskCalendars, (std::vector<int>{2, 0}));
}

TEST(PlanCalendarsTest, DeletingTheDefaultTaskCalendarWhenAllowedLeavesNoDanglingIndex) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  FakeCalendarHolder holder;
  holder.defaultTaskCalendar = 2;
  calendars.SetReferenceHolder(&holder);
  std::string message;
  ASSERT_TRUE(calendars.DeleteCalendar(2, message, true));
  // The default task's own calendar was deleted, so it ends with -1 and not with an index past the
  // table.
  EXPECT_EQ(holder.defaultTaskCalendar, -1);
}

TEST(PlanCalendarsTest, DeletingAnIndexOutsideTheTableIsRefusedWithoutMessage) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  FakeCalendarHolder holder;
  calendars.SetReferenceHolder(&holder);
  // With three calendars, 3 is the first index past the end; 999 is the last slot of the table and
  // 1000 lies beyond it.
  for (int c : {-1, 3, 999, 1000}) {
    std::string message = "x";
    EXPECT_FALSE(calendars.DeleteCalendar(c, message, false));
    EXPECT_EQ(message, "");
  }
  // The index is checked before the holder is consulted, so no question was asked.
  EXPECT_TRUE(holder.asked.empty());
  EXPECT_EQ(calendars.GetCalendarCount(), 3);
}

struct RenumberCase {
  // Fed to both functions, read as a calendar index by one and as a lag code by the other.
  int value;
  int deleted;
  int index;  // RenumberCalendarIndex
  int code;   // RenumberLagCalendarCode
};

class RenumberTest : public ::testing::TestWithParam<RenumberCase> {};

TEST_P(RenumberTest, IndexesAndLagCodes) {
  const RenumberCase c = GetParam();
  EXPECT_EQ(RenumberCalendarIndex(c.value, c.deleted), c.index);
  EXPECT_EQ(RenumberLagCalendarCode(c.value, c.deleted), c.code);
}

// With calendar 5 deleted, index 5 becomes -1, but code 5 means calendar 4 and stays. Code 6 means
// calendar 5 and falls back to 0, the plan default, while code 7 becomes 6. Code 0 is never a
// calendar, so deleting calendar 0 leaves it alone.
INSTANTIATE_TEST_SUITE_P(Rules, RenumberTest,
                         ::testing::Values(RenumberCase{-3, 0, -3, -3}, RenumberCase{-2, 0, -2, -2},
                                           RenumberCase{-1, 0, -1, -1}, RenumberCase{0, 0, -1, 0},
                                           RenumberCase{1, 0, 0, 0}, RenumberCase{2, 0, 1, 1},
                                           RenumberCase{4, 5, 4, 4}, RenumberCase{5, 5, -1, 5},
                                           RenumberCase{6, 5, 5, 0}, RenumberCase{7, 5, 6, 6}),
                         [](const auto& param) {
                           // The text has spaces and, for negative values, a minus sign, which a
                           // test name may not contain, so it goes through CaseName.
                           return CaseName("Calendar " + std::to_string(param.param.value) + " Deleted " +
                                           std::to_string(param.param.deleted));
                         });

// --- Copying ------------------------------------------------------------------------------

TEST(PlanCalendarsTest, CopyCalendarCopiesRecordAndBitmapIndependently) {
  const CalendarAxis axis = PlanCalendarAxis(1);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  const int day = co::AxisDay(axis, 2020, 7, 14);
  // 14 July 2020 is a Tuesday, a working day in "Standard", so the exception really changes the
  // bitmap.
  ASSERT_TRUE(calendars.ApplyCalendarException(0, calendars.AddCalendarException("Holiday", day, day, {0}), true));

  // The destination comes first: calendar 1 is overwritten with calendar 0.
  ASSERT_TRUE(calendars.CopyCalendar(1, 0));
  EXPECT_EQ(*calendars.GetCalendar(1), *calendars.GetCalendar(0));
  EXPECT_EQ(*calendars.GetBitmap(1), *calendars.GetBitmap(0));
  // Exception keys are copied unchanged, so the same key can occur in two calendars.
  EXPECT_EQ(calendars.GetCalendar(1)->Exceptions[0].Key, calendars.GetCalendar(0)->Exceptions[0].Key);

  // Changing the source afterwards leaves the copy alone.
  calendars.ClearCalendarExceptions(0);
  EXPECT_EQ(calendars.GetCalendar(1)->GetExceptionCount(), 1);
  EXPECT_FALSE(calendars.IsWorkingPeriod(1, day));
  // Clearing the exceptions has also put the bitmap back to the work week, with no separate
  // rebuild.
  EXPECT_TRUE(calendars.IsWorkingPeriod(0, day));

  // Copying does not create a calendar: slot 3 is empty, so it cannot be a destination.
  EXPECT_FALSE(calendars.CopyCalendar(3, 0));
  EXPECT_FALSE(calendars.CopyCalendar(0, -1));
  // Copying a calendar onto itself is accepted.
  EXPECT_TRUE(calendars.CopyCalendar(2, 2));
}

TEST(PlanCalendarsTest, ACopyOfTheTableRestoresEverything) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  const PlanCalendars backup = calendars;
  std::string message;
  ASSERT_TRUE(calendars.AddCalendar("New"));
  ASSERT_TRUE(calendars.DeleteCalendar(0, message, false));
  // Slot 0 now holds "7 Day", as "Standard" has just been deleted. Together the three changes
  // alter the count, the order and a bitmap, and the assignment below must undo them all.
  ASSERT_TRUE(calendars.SetWorkWeekDay(0, 2, false, true));
  calendars = backup;
  ASSERT_EQ(calendars.GetCalendarCount(), 3);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(*calendars.GetCalendar(c), *backup.GetCalendar(c));
    EXPECT_EQ(*calendars.GetBitmap(c), *backup.GetBitmap(c));
  }
}

// --- Work week ------------------------------------------------------------------------------

TEST(PlanCalendarsTest, NonWorkingDayBitFollowsThePeriodsOfTheWeekday) {
  const CalendarAxis axis = PlanCalendarAxis(24);
  PlanCalendars calendars(axis);
  ASSERT_TRUE(calendars.AddCalendar("Shift"));
  // Takes away periods 0 to 22, so a single Monday period still works and the weekday is not yet
  // flagged.
  for (int k = 0; k < 23; ++k) ASSERT_TRUE(calendars.SetWorkWeekPeriod(0, 0, k, false));
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(0, 0));
  ASSERT_TRUE(calendars.SetWorkWeekPeriod(0, 0, 23, false));
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(0, 0));
  // One working period is enough to clear the flag again.
  ASSERT_TRUE(calendars.SetWorkWeekPeriod(0, 0, 12, true));
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(0, 0));
  EXPECT_TRUE(calendars.IsWorkWeekPeriod(0, 0, 12));
  EXPECT_FALSE(calendars.IsWorkWeekPeriod(0, 0, 11));

  // Every Monday of the axis has only period 12 working; other days all.
  for (int day = 0; day < kTimeAxisDays; ++day) {
    const bool monday = co::Weekday(co::DateOfAxisDay(axis, day)) == 0;
    for (int k = 0; k < 24; ++k)
      ASSERT_EQ(calendars.IsWorkingPeriod(0, day * 24 + k), !monday || k == 12) << day << ' ' << k;
  }
}

TEST(PlanCalendarsTest, SetWorkWeekDayWithPeriodsWritesTheWholeDay) {
  const CalendarAxis axis = PlanCalendarAxis(96, 2001, 9);
  PlanCalendars calendars(axis);
  ASSERT_TRUE(calendars.AddCalendar("C"));
  // The last argument says whether the periods of the weekday are written too or only its flag.
  ASSERT_TRUE(calendars.SetWorkWeekDay(0, 3, false, true));  // Thursday
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(0, 3));
  // Used below as a day number, so it is not multiplied by the 96 periods of a day.
  const int thursday = co::AxisDay(axis, 2001, 9, 13);
  ASSERT_EQ(co::Weekday(co::Civil(2001, 9, 13)), 3);
  EXPECT_TRUE(calendars.IsNonWorkingDayNumber(0, thursday));
  EXPECT_FALSE(calendars.IsNonWorkingDayNumber(0, thursday + 1));

  // Without periods only the flag changes.
  ASSERT_TRUE(calendars.SetWorkWeekDay(0, 3, true, false));
  // The flag and the periods now disagree: IsNonWorkingWeekday reads the flag, while the two calls
  // after it still find the periods off.
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(0, 3));
  EXPECT_TRUE(calendars.IsNonWorkingDayNumber(0, thursday));
  EXPECT_FALSE(calendars.IsWorkWeekPeriod(0, 3, 40));
}

TEST(PlanCalendarsTest, WorkWeekCallsRefuseBadArguments) {
  PlanCalendars calendars(PlanCalendarAxis(24));
  ASSERT_TRUE(calendars.AddCalendar("C"));
  const PlanCalendars before = calendars;
  // Calendar 1 does not exist. The calls that follow go one step past each end of the valid
  // weekdays 0 to 6 and periods 0 to 23.
  EXPECT_FALSE(calendars.SetWorkWeekPeriod(1, 0, 0, false));
  EXPECT_FALSE(calendars.SetWorkWeekPeriod(0, 7, 0, false));
  EXPECT_FALSE(calendars.SetWorkWeekPeriod(0, -1, 0, false));
  EXPECT_FALSE(calendars.SetWorkWeekPeriod(0, 0, 24, false));
  EXPECT_FALSE(calendars.SetWorkWeekPeriod(0, 0, -1, false));
  EXPECT_FALSE(calendars.SetWorkWeekDay(0, 7, false, true));
  EXPECT_FALSE(calendars.SetWorkWeekDay(-1, 0, false, true));
  EXPECT_EQ(*calendars.GetCalendar(0), *before.GetCalendar(0));
  EXPECT_EQ(*calendars.GetBitmap(0), *before.GetBitmap(0));
  // For a missing calendar both queries answer false, so false from IsWorkWeekPeriod does not
  // prove that a non-working period was found.
  EXPECT_FALSE(calendars.IsWorkWeekPeriod(5, 0, 0));
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(5, 0));
}

TEST(PlanCalendarsTest, WorkWeekChangeOverwritesExceptionsUntilRebuilt) {
  const CalendarAxis axis = PlanCalendarAxis(1);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  const int saturday = co::AxisDay(axis, 2024, 3, 16);
  ASSERT_TRUE(calendars.ApplyCalendarException(0, calendars.AddCalendarException("", saturday, saturday, {1}), true));
  // Saturday is already off in the work week, yet setting it again writes every Saturday of the
  // bitmap and so covers the working exception.
  ASSERT_TRUE(calendars.SetWorkWeekPeriod(0, 5, 0, false));
  EXPECT_FALSE(calendars.IsWorkingPeriod(0, saturday));
  EXPECT_EQ(calendars.RebuildCalendarBitmap(0), 1);
  // The exception stayed in the record all along, so the rebuild lays it over the work week again,
  // for that one Saturday only.
  EXPECT_TRUE(calendars.IsWorkingPeriod(0, saturday));
  EXPECT_FALSE(calendars.IsWorkingPeriod(0, saturday + 7));
}

// --- Periods -----------------------------------------------------------------------------------

TEST(PlanCalendarsTest, SetCalendarPeriodsClampsAndRefuses) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  ASSERT_TRUE(calendars.AddCalendar("C"));
  const int length = GetTimeAxisLength(1);
  EXPECT_FALSE(calendars.SetCalendarPeriods(1, 0, 10, false));
  // A range whose end comes before its start is refused, not swapped.
  EXPECT_FALSE(calendars.SetCalendarPeriods(0, 10, 9, false));
  // Both ends are inclusive and are cut to the axis: -100 to 4 writes periods 0 to 4, and the next
  // call writes the last three periods.
  EXPECT_TRUE(calendars.SetCalendarPeriods(0, -100, 4, false));
  EXPECT_TRUE(calendars.SetCalendarPeriods(0, length - 3, length + 100, false));
  const CalendarBitmap& bitmap = *calendars.GetBitmap(0);
  for (int t = 0; t < length; ++t) ASSERT_EQ(bitmap.IsNonWorking(t), t <= 4 || t >= length - 3) << t;
  EXPECT_EQ(bitmap.GetByte(bitmap.ByteCount() - 1), 0);

  // Period 2 was switched off directly in the bitmap, and the work week, in which every day works,
  // brings it back.
  EXPECT_TRUE(calendars.ResetPeriodToWorkWeek(0, 2));
  EXPECT_TRUE(calendars.IsWorkingPeriod(0, 2));
  EXPECT_FALSE(calendars.ResetPeriodToWorkWeek(0, length));
}

TEST(PlanCalendarsTest, DayPeriodsOfABitmap) {
  CalendarBitmap bitmap(GetTimeAxisLength(24));
  // Day 2 of an hour plan is periods 48 to 71.
  PlanCalendars::SetDayPeriods(bitmap, 2, 24, false);
  // Days before and after the axis are ignored; the loop below sees only day 2 changed.
  PlanCalendars::SetDayPeriods(bitmap, -1, 24, false);
  PlanCalendars::SetDayPeriods(bitmap, kTimeAxisDays, 24, false);
  for (int t = 0; t < 100; ++t) EXPECT_EQ(bitmap.IsNonWorking(t), t >= 48 && t < 72) << t;
}

TEST(PlanCalendarsTest, HoursAndDaysOfAMissingCalendarAreAFullWeek) {
  PlanCalendars calendars(PlanCalendarAxis(1));
  calendars.CreateDefaultCalendars();
  // Both start at 0, a value no expected result has, so each must have been written by the call.
  double hours = 0;
  double days = 0;
  calendars.GetCalendarHoursAndDays(-1, hours, days);
  EXPECT_DOUBLE_EQ(hours, 24.0);
  EXPECT_DOUBLE_EQ(days, 7.0);
  calendars.GetCalendarHoursAndDays(3, hours, days);
  EXPECT_DOUBLE_EQ(hours, 24.0);
  EXPECT_DOUBLE_EQ(days, 7.0);
  // Calendar 2 is "6 Day": its hours come from the plan and its days from its own definition.
  calendars.GetCalendarHoursAndDays(2, hours, days);
  EXPECT_DOUBLE_EQ(hours, 7.5);
  EXPECT_DOUBLE_EQ(days, 6.0);
}

TEST(PlanCalendarsTest, NewAxisReallocatesAndRebuildsEveryBitmap) {
  PlanCalendars calendars(PlanCalendarAxis(1, 1995, 3));
  calendars.CreateDefaultCalendars();
  // Added first so that the new axis has a temporary calendar to drop. Such a calendar is handed
  // over as a bitmap alone, with no record to rebuild it from.
  ASSERT_EQ(calendars.AddTemporaryCalendar(CalendarBitmap(GetTimeAxisLength(1))), 999);
  const CalendarAxis axis = PlanCalendarAxis(1, 1996, 1);
  calendars.SetAxis(axis);
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 0);
  // The same day number falls on another weekday of the new axis, so bitmaps left from the old one
  // would fail here.
  for (int day = 0; day < 400; ++day)
    EXPECT_EQ(calendars.IsWorkingPeriod(0, day), !IsWeekend(axis, day)) << day;
}

TEST(PlanCalendarsTest, BuildingADetachedBitmapLeavesTheTableAlone) {
  const CalendarAxis axis = PlanCalendarAxis(1);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  const int day = co::AxisDay(axis, 2010, 1, 5);
  // Calendar 1 is "7 Day", so any non-working period below comes from this exception or from the
  // preview's Mondays.
  ASSERT_TRUE(calendars.ApplyCalendarException(1, calendars.AddCalendarException("", day, day, {0}), true));
  const PlanCalendars before = calendars;

  CalendarRecord preview = *calendars.GetCalendar(1);
  preview.SetWholeWeekday(0, 1, true);
  // Starts without a length; the build gives it the length of the table's axis.
  CalendarBitmap bitmap;
  EXPECT_EQ(calendars.BuildCalendarBitmap(bitmap, preview), 1);
  EXPECT_EQ(bitmap.Length(), GetTimeAxisLength(1));
  // 5 January 2010 is a Tuesday, so the day before it is a Monday.
  ASSERT_EQ(co::Weekday(co::DateOfAxisDay(axis, day - 1)), 0);
  EXPECT_TRUE(bitmap.IsNonWorking(day - 1));  // Mondays are non-working only in the preview
  EXPECT_TRUE(bitmap.IsNonWorking(day - 1 + 7));
  EXPECT_TRUE(calendars.IsWorkingPeriod(1, day - 1));
  EXPECT_TRUE(bitmap.IsNonWorking(day));  // the exception
  EXPECT_FALSE(bitmap.IsNonWorking(day + 1));
  EXPECT_EQ(*calendars.GetCalendar(1), *before.GetCalendar(1));
  EXPECT_EQ(*calendars.GetBitmap(1), *before.GetBitmap(1));

  // The table's own pair is rebuilt in place.
  EXPECT_EQ(calendars.BuildCalendarBitmap(*calendars.GetBitmap(1), *calendars.GetCalendar(1)), 1);
  // Rebuilding from an unchanged record must give the same bitmap, exception included.
  EXPECT_EQ(*calendars.GetBitmap(1), *before.GetBitmap(1));
}

}  // namespace

}  // namespace quel
