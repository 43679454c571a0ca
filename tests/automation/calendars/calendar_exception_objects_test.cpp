// CalendarExceptions and CalendarException through late-bound calls on the
// sample plan of the headless host: the six kinds of Add with their checks
// and add failures, every field read and changed with the types that store
// it, the working time they lay out, the plan marked, and objects that
// follow their own exception by GUID when others are removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/calendars/ccom_calendar_exceptions.h"
#include "core/dates/ole_date_time.h"
#include "model/dates/plan_dates.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// The order is a contract: the values index the tables of method names, here and in the off-axis
// test. kMonthlyPosition is 3 and must pick "AddMonthlyPosition". These are not the numbers the
// Type property returns.
enum Member { kDaily, kWeekly, kMonthlyDay, kMonthlyPosition, kYearlyDay, kYearlyPosition };

// Each test starts with an empty calendar named Site. Changes go through the late-bound objects,
// while Working and StoredCount read the document directly, so a test sees whether a call reached
// the model and not just what the object reports.
class CalendarExceptionObjectTest : public SamplePlanAutomationTest {
 protected:
  // The base SetUp has to run first, since it provides plan_. A failed ASSERT here keeps the test
  // body from running with a null site_.
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    calendars_ = Object(*plan_, "Calendars");
    site_ = Ref<Dispatch>(Call(*calendars_, "Add", {Variant::Text("Site")}).value.ObjectValue());
    ASSERT_TRUE(site_);
    exceptions_ = Object(*site_, "CalendarExceptions");
    perDay_ = Document().GetDates().GetUnitsPerDay();
  }
  // The automation date of a plan period: start sense, or the end of the
  // period's day in finish sense.
  double DateOf(int period) { return Document().GetDates().DateToOleDate(period, false, true).GetValue(); }
  double FinishOf(int period) { return Document().GetDates().DateToOleDate(period, true, true).GetValue(); }
  // First period of day n, with periods counted from 1 and days from 0. At 8 periods a day, Day(2)
  // is 17 and the last period of that day is Day(2) + 8 - 1 = 24.
  int Day(int n) { return 1 + n * perDay_; }
  // Looks the calendar up by name on every call, because its index can shift when calendars are
  // removed. Site must still exist.
  bool Working(int period) { return Document().IsWorkingPeriod(Document().FindCalendar("Site"), period); }
  int StoredCount() {
    return Document().GetCalendars().GetCalendar(Document().FindCalendar("Site"))->GetExceptionCount();
  }
  // One Add over the days first..last, non-working, with the member's own
  // values (for the daily kind: the period).
  InvokeResult Add(Member member, std::vector<Variant> values, int first = 10, int last = 80,
                   const std::string& name = "Holiday") {
    // Indexed by Member, so the order must match the enum.
    static const char* const names[] = {"AddDaily",     "AddWeekly",    "AddMonthlyDay",
                                        "AddMonthlyPosition", "AddYearlyDay", "AddYearlyPosition"};
    // The start is taken in start sense and the finish in finish sense, so the last day is covered
    // to its end. Equal first and last give a one-day exception.
    std::vector<Variant> args = {Variant::Date(DateOf(Day(first))), Variant::Date(FinishOf(Day(last))),
                                 Variant::Bool(false)};
    // The kind's own values go between the working flag and the name. A yearly day on 25 December
    // is sent as start, finish, false, 25, 12, name.
    for (Variant& value : values) args.push_back(std::move(value));
    args.push_back(Variant::Text(name));
    return Call(*exceptions_, names[member], std::move(args));
  }
  Ref<Dispatch> Added(Member member, std::vector<Variant> values, int first = 10, int last = 80) {
    const InvokeResult added = Add(member, std::move(values), first, last);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. After a failure the test goes on with whatever object came back.
    EXPECT_EQ(added.hr, S_OK);
    return Ref<Dispatch>(added.value.ObjectValue());
  }

  Ref<Dispatch> calendars_;
  Ref<Dispatch> site_;
  Ref<Dispatch> exceptions_;
  int perDay_ = 1;
};

TEST_F(CalendarExceptionObjectTest, EachAddChecksItsValuesInOrderAndAddsNothingWhenRefused) {
  struct Case {
    Member member;
    std::vector<Variant> values;
    const char* why;
  };
  // Most values sit just outside their range: 0 and 1000 for a daily period, 100 for a weekly one,
  // 32 for a month-day, 13 for a month, 7 for a weekday counted from 0, 5 for a position counted
  // from 0. Every refusal gives the same 5001, so the text in why is what identifies a failing
  // case.
  const std::vector<Case> refused = {
      {kDaily, {Variant::I4(0)}, "period 0"},
      {kDaily, {Variant::I4(1000)}, "period 1000"},
      {kWeekly, {Variant::I4(100), Variant::I4(4)}, "weekly period 100"},
      {kWeekly, {Variant::I4(1), Variant::I4(7)}, "weekday 7 after the period passed"},
      {kMonthlyDay, {Variant::I4(40), Variant::I4(0)}, "period 0 before month-day 40"},
      {kMonthlyDay, {Variant::I4(32), Variant::I4(1)}, "month-day 32"},
      {kMonthlyPosition, {Variant::I4(5), Variant::I4(0), Variant::I4(1)}, "position 5"},
      {kMonthlyPosition, {Variant::I4(4), Variant::I4(0), Variant::I4(0)}, "period 0"},
      {kYearlyDay, {Variant::I4(25), Variant::I4(13)}, "month 13"},
      {kYearlyDay, {Variant::I4(0), Variant::I4(12)}, "month-day 0"},
      {kYearlyPosition, {Variant::I4(0), Variant::I4(-1), Variant::I4(1)}, "weekday -1"},
      {kYearlyPosition, {Variant::I4(0), Variant::I4(0), Variant::I4(0)}, "month 0"},
  };
  for (const Case& c : refused) {
    const InvokeResult result = Add(c.member, c.values);
    EXPECT_EQ(result.hr, MakeInterfaceError(5001)) << c.why;
    EXPECT_EQ(result.error->description, "Error - Value is out of range.") << c.why;
  }
  // The collection and the model are both asked, and day 20 lies inside the 10 to 80 range of
  // every refused call, so an exception stored in spite of the error would show.
  EXPECT_EQ(Get(*exceptions_, "Count").value, Variant::I4(0));
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_TRUE(Working(Day(20)));
}

TEST_F(CalendarExceptionObjectTest, AStartOrFinishOffTheAxisGivesTheKindsAddFailure) {
  struct Case {
    Member member;
    std::vector<Variant> values;
    int number;
    const char* text;
  };
  // The values are all in range, so the range check with its 5001 can't answer first. The numbers
  // run in enum order from 7081, giving 7084 for kMonthlyPosition.
  const std::vector<Case> cases = {
      {kDaily, {Variant::I4(1)}, 7081, "Problem adding a new calendar daily exception."},
      {kWeekly, {Variant::I4(1), Variant::I4(0)}, 7082, "Problem adding a new calendar weekly exception."},
      {kMonthlyDay, {Variant::I4(1), Variant::I4(1)}, 7083, "Problem adding a new calendar monthly day exception."},
      {kMonthlyPosition,
       {Variant::I4(0), Variant::I4(0), Variant::I4(1)},
       7084,
       "Problem adding a new calendar monthly position exception."},
      {kYearlyDay, {Variant::I4(1), Variant::I4(1)}, 7085, "Problem adding a new calendar yearly day exception."},
      {kYearlyPosition,
       {Variant::I4(0), Variant::I4(0), Variant::I4(1)},
       7086,
       "Problem adding a new calendar yearly position exception."},
  };
  // A valid automation date, so it passes the argument types and fails only when it is mapped to
  // the plan's axis.
  const double offAxis = OleDateTime(1800, 1, 1, 0, 0, 0).GetValue();
  for (const Case& c : cases) {
    // Built by hand because Add makes both dates from plan periods and so can't express one off
    // the axis.
    std::vector<Variant> args = {Variant::Date(offAxis), Variant::Date(FinishOf(Day(30))), Variant::Bool(false)};
    for (const Variant& value : c.values) args.push_back(value);
    args.push_back(Variant::Text("Off"));
    static const char* const names[] = {"AddDaily",     "AddWeekly",    "AddMonthlyDay",
                                        "AddMonthlyPosition", "AddYearlyDay", "AddYearlyPosition"};
    const InvokeResult result = Call(*exceptions_, names[c.member], args);
    EXPECT_EQ(result.hr, MakeInterfaceError(c.number)) << c.text;
    EXPECT_EQ(result.error->description, std::string("Error - ") + c.text);
  }
  EXPECT_EQ(StoredCount(), 0);
  // Text that is no date fails in argument conversion, before the method can give its own 7081.
  EXPECT_EQ(Call(*exceptions_, "AddDaily",
                 {Variant::Text("soon"), Variant::Date(FinishOf(Day(30))), Variant::Bool(false), Variant::I4(1),
                  Variant::Text("")})
                .hr,
            DISP_E_TYPEMISMATCH);
}

TEST_F(CalendarExceptionObjectTest, TheAddsStoreTheirTypesAndFieldsAndLayOutWorkingTime) {
  // Cleared so that the flag found set below can only come from the add.
  Document().SetModifiedFlag(false);
  // A period of 1 is stored as a type of its own, 0, which keeps no period and reads back 0. A
  // longer period gives type 1 and reads back as passed, as the next exception shows with 3.
  const Ref<Dispatch> daily = Added(kDaily, {Variant::I4(1)}, 20, 22);
  EXPECT_EQ(Get(*daily, "Type").value, Variant::I4(0));
  EXPECT_EQ(Get(*daily, "Period").value, Variant::I4(0));
  EXPECT_TRUE(Document().IsModified()) << "closing keeps the exception";
  EXPECT_TRUE(Working(Day(19)));
  EXPECT_FALSE(Working(Day(20)));
  // The last period of day 22: the finish covers its whole day, not only the day's first period.
  EXPECT_FALSE(Working(Day(22) + perDay_ - 1));
  EXPECT_TRUE(Working(Day(23)));

  // Every third day from 40 falls on 40, 43, 46 and 49, so 41 works and 43 doesn't.
  const Ref<Dispatch> everyThird = Added(kDaily, {Variant::I4(3)}, 40, 50);
  EXPECT_EQ(Get(*everyThird, "Type").value, Variant::I4(1));
  EXPECT_EQ(Get(*everyThird, "Period").value, Variant::I4(3));
  EXPECT_FALSE(Working(Day(40)));
  EXPECT_TRUE(Working(Day(41)));
  EXPECT_FALSE(Working(Day(43)));

  // From here on the exceptions share the default range of days 10 to 80 and overlap, so only
  // their fields are checked, not the working time.
  const Ref<Dispatch> weekly = Added(kWeekly, {Variant::I4(2), Variant::I4(4)});
  EXPECT_EQ(Get(*weekly, "Type").value, Variant::I4(2));
  EXPECT_EQ(Get(*weekly, "Period").value, Variant::I4(2));
  for (int weekday = 0; weekday < 7; ++weekday)
    EXPECT_EQ(Call(*weekly, "GetWeek", {Variant::I4(weekday)}).value, Variant::Bool(weekday == 4)) << weekday;

  EXPECT_EQ(Get(*Added(kMonthlyDay, {Variant::I4(31), Variant::I4(1)}), "MonthDay").value, Variant::I4(31));
  // Arguments are position, weekday, period. Type numbers don't follow the order of the Add
  // methods: the monthly position is 3, the yearly position 5 and the yearly day 6.
  const Ref<Dispatch> position = Added(kMonthlyPosition, {Variant::I4(4), Variant::I4(0), Variant::I4(2)});
  EXPECT_EQ(Get(*position, "Type").value, Variant::I4(3));
  EXPECT_EQ(Get(*position, "MonthPosition").value, Variant::I4(4));
  EXPECT_EQ(Get(*position, "Period").value, Variant::I4(2));
  const Ref<Dispatch> yearly = Added(kYearlyDay, {Variant::I4(25), Variant::I4(12)});
  EXPECT_EQ(Get(*yearly, "Type").value, Variant::I4(6));
  EXPECT_EQ(Get(*yearly, "MonthName").value, Variant::I4(12));
  // Arguments are position, weekday, month. Three different numbers, so a mix-up between the
  // fields would show.
  const Ref<Dispatch> yearlyPosition = Added(kYearlyPosition, {Variant::I4(1), Variant::I4(3), Variant::I4(5)});
  EXPECT_EQ(Get(*yearlyPosition, "Type").value, Variant::I4(5));
  EXPECT_EQ(Get(*yearlyPosition, "MonthWeekDay").value, Variant::I4(3));
  EXPECT_EQ(Get(*yearlyPosition, "MonthName").value, Variant::I4(5));
  // Two daily, one weekly, two monthly and two yearly.
  EXPECT_EQ(Get(*exceptions_, "Count").value, Variant::I4(7));
  EXPECT_EQ(StoredCount(), 7);
  EXPECT_EQ(Call(*weekly, "GetWorkTime", {Variant::I4(1)}).value, Variant::I4(0)) << "non-working";
}

TEST_F(CalendarExceptionObjectTest, AnEmptyNameReadsAsTheExceptionOfItsStartDate) {
  // Calls Add directly because Added has no way to pass a name and would store "Holiday".
  const InvokeResult added = Add(kDaily, {Variant::I4(1)}, 12, 12, "");
  ASSERT_EQ(added.hr, S_OK);
  const Variant name = Get(*added.value.ObjectValue(), "Name").value;
  // rfind with position 0 can match only at the start, so this tests for the prefix. The date's
  // own text isn't pinned, only that something follows.
  EXPECT_EQ(name.TextValue().rfind("Exception - ", 0), 0u) << name.TextValue();
  EXPECT_GT(name.TextValue().size(), std::string("Exception - ").size()) << "the start date's text follows";
}

TEST_F(CalendarExceptionObjectTest, SettersCheckTheirValueThenStoreOnlyForTypesThatUseIt) {
  const Ref<Dispatch> daily = Added(kDaily, {Variant::I4(1)});
  const Ref<Dispatch> weekly = Added(kWeekly, {Variant::I4(1), Variant::I4(0)});
  const Ref<Dispatch> yearly = Added(kYearlyDay, {Variant::I4(1), Variant::I4(1)});
  const Ref<Dispatch> monthly = Added(kMonthlyDay, {Variant::I4(5), Variant::I4(1)});
  // The range is checked even on a type that keeps no month: 13 is refused, while 5 is accepted
  // and dropped, leaving the month at 1.
  EXPECT_EQ(Put(*daily, "MonthName", Variant::I4(13)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*daily, "MonthName", Variant::I4(5)).hr, S_OK);
  EXPECT_EQ(Get(*daily, "MonthName").value, Variant::I4(1)) << "a daily exception stores no month";
  // The range of a period depends on the type: 150 is too much for a weekly exception, yet the
  // yearly one takes 5000 without complaint, since it stores no period and goes on reading 0.
  EXPECT_EQ(Put(*weekly, "Period", Variant::I4(150)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*yearly, "Period", Variant::I4(5000)).hr, S_OK);
  EXPECT_EQ(Get(*yearly, "Period").value, Variant::I4(0));
  ASSERT_EQ(Call(*weekly, "SetWeek", {Variant::I4(2), Variant::Bool(true)}).hr, S_OK);
  EXPECT_EQ(Call(*weekly, "GetWeek", {Variant::I4(2)}).value, Variant::Bool(true));
  // A late-bound 2 arrives as true; a typed caller can pass the bare 2.
  EXPECT_EQ(dynamic_cast<CCOMCalendarException&>(*weekly).SetWeek(2, 2), MakeInterfaceError(5001));
  EXPECT_EQ(Call(*weekly, "GetWeek", {Variant::I4(7)}).hr, MakeInterfaceError(5001));
  // The monthly exception accepts the call but keeps no weekdays, so the day set here reads back
  // false.
  EXPECT_EQ(Call(*monthly, "SetWeek", {Variant::I4(2), Variant::Bool(true)}).hr, S_OK);
  EXPECT_EQ(Call(*monthly, "GetWeek", {Variant::I4(2)}).value, Variant::Bool(false));
  // One bad value at a time: a period below 1, a period past the end of the day, and a working
  // value that is neither 0 nor 1. At 8 periods a day the second case is 9.
  for (const std::vector<Variant>& bad : {std::vector<Variant>{Variant::I4(0), Variant::I4(1)},
                                          std::vector<Variant>{Variant::I4(perDay_ + 1), Variant::I4(1)},
                                          std::vector<Variant>{Variant::I4(1), Variant::I4(2)}}) {
    EXPECT_EQ(Call(*daily, "SetWorkTime", bad).hr, MakeInterfaceError(5001));
  }
  EXPECT_EQ(Put(*monthly, "MonthDay", Variant::I4(40)).hr, MakeInterfaceError(5001));
  // A valid value right after the refused 40 shows that an earlier error isn't carried into the
  // next call.
  ASSERT_EQ(Put(*monthly, "MonthDay", Variant::I4(10)).hr, S_OK) << "a refusal does not stick";
  EXPECT_EQ(Get(*monthly, "MonthDay").value, Variant::I4(10));
}

TEST_F(CalendarExceptionObjectTest, AChangedFieldLaysTheExceptionOutAgainAndMarksThePlan) {
  const Ref<Dispatch> daily = Added(kDaily, {Variant::I4(1)}, 20, 22);
  ASSERT_FALSE(Working(Day(21)));
  // Adding the exception already marked the plan, so the flag is cleared to see the effect of
  // SetWorkTime alone.
  Document().SetModifiedFlag(false);
  // Sets only period 1 of the exception's days to working. Day(21) is the first period of day 21,
  // so it flips from non-working to working.
  ASSERT_EQ(Call(*daily, "SetWorkTime", {Variant::I4(1), Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Call(*daily, "GetWorkTime", {Variant::I4(1)}).value, Variant::I4(1));
  EXPECT_TRUE(Working(Day(21))) << "the first period of each day works again";
  EXPECT_TRUE(Document().IsModified());

  // Cleared again, so that the rename has to mark the plan by itself although it moves no working
  // time.
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Put(*daily, "Name", Variant::Text("Strike")).hr, S_OK);
  EXPECT_EQ(Get(*daily, "Name").value, Variant::Text("Strike"));
  EXPECT_TRUE(Document().IsModified());

  // The weekday that a given plan day falls on isn't assumed. The exception closes weekday 0, and
  // the loop finds the first closed day among days 1 to 7, a full week that must hold exactly one.
  // This needs the other days of Site to work and the daily exception at 20 to 22 to stay out of
  // that week.
  const Ref<Dispatch> weekly = Added(kWeekly, {Variant::I4(1), Variant::I4(0)}, 0, 200);
  int monday = -1;
  for (int day = 1; day < 8 && monday < 0; ++day)
    if (!Working(Day(day))) monday = day;
  // Fatal, because a monday left at -1 would make Day give a period before the plan's first.
  ASSERT_GT(monday, 0);
  ASSERT_EQ(Call(*weekly, "SetWeek", {Variant::I4(0), Variant::Bool(false)}).hr, S_OK);
  EXPECT_TRUE(Working(Day(monday))) << "the Mondays work again";
}

TEST_F(CalendarExceptionObjectTest, StartAndFinishKeepTheirOrder) {
  const Ref<Dispatch> daily = Added(kDaily, {Variant::I4(1)}, 20, 22);
  const Variant start = Get(*daily, "Start").value;
  // Converts the date back to a period, so the start is compared on the plan's axis and not as a
  // floating-point date.
  EXPECT_EQ(Document().GetDates().OleDateToDate(OleDateTime(start.RealValue()), false), Day(20));
  // Day 30 lies after the finish on day 22. The refusal must leave the old start in place, which
  // the next read confirms.
  const InvokeResult late = Put(*daily, "Start", Variant::Date(DateOf(Day(30))));
  EXPECT_EQ(late.hr, MakeInterfaceError(7089));
  EXPECT_EQ(late.error->description, "Error - Problem with calendar exception start date.");
  EXPECT_EQ(Get(*daily, "Start").value, start) << "the start stays";
  // Day 10 lies before the start on day 20. The finish has its own number, 7088, next to 7089 for
  // the start.
  const InvokeResult early = Put(*daily, "Finish", Variant::Date(FinishOf(Day(10))));
  EXPECT_EQ(early.hr, MakeInterfaceError(7088));
  EXPECT_EQ(early.error->description, "Error - Problem with calendar exception finish date.");
  // Start and finish may share a day, because one is its beginning and the other its end. The
  // exception shrinks from days 20 to 22 to day 20 alone, and day 21 has to be given back.
  ASSERT_EQ(Put(*daily, "Finish", Variant::Date(FinishOf(Day(20)))).hr, S_OK) << "a finish on the start day";
  EXPECT_FALSE(Working(Day(20)));
  EXPECT_TRUE(Working(Day(21))) << "the days the exception left work again";
  // Moving the start earlier stretches the exception to days 18 to 20.
  ASSERT_EQ(Put(*daily, "Start", Variant::Date(DateOf(Day(18)))).hr, S_OK);
  EXPECT_FALSE(Working(Day(18)));
}

TEST_F(CalendarExceptionObjectTest, ObjectsFollowTheirOwnExceptionByGuid) {
  // Three one-day exceptions on separate days, so the working time of days 10, 20 and 30 tells
  // which of them a call has changed.
  const Ref<Dispatch> first = Added(kDaily, {Variant::I4(1)}, 10, 10);
  const Ref<Dispatch> second = Added(kDaily, {Variant::I4(1)}, 20, 20);
  const Ref<Dispatch> third = Added(kDaily, {Variant::I4(1)}, 30, 30);
  ASSERT_EQ(Put(*second, "Name", Variant::Text("Second")).hr, S_OK);
  const std::string guid = Get(*second, "Guid").value.TextValue();
  ASSERT_EQ(guid.front(), '{');
  // Compares pointers: the collection returns the very object that the add handed out.
  EXPECT_EQ(Get(*exceptions_, "Item", {Variant::Text(guid)}).value.ObjectValue(), second.Get());
  std::string lower = guid;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The lookup by GUID is case-sensitive. A GUID that happens to have no letters is the same in
  // lower case, and then there is nothing to check.
  if (lower != guid) {
    EXPECT_EQ(Get(*exceptions_, "Item", {Variant::Text(lower)}).hr, MakeInterfaceError(5000));
  }
  // Positions count from 1, so 4 is just past the last of three.
  EXPECT_EQ(Get(*exceptions_, "Item", {Variant::I4(4)}).hr, MakeInterfaceError(5000));

  Document().SetModifiedFlag(false);
  // Removing the first moves the second to position 1 and the third to position 2. An object that
  // remembered its position would now read its neighbour, so the checks below go through the
  // objects obtained earlier.
  ASSERT_EQ(Call(*exceptions_, "Remove", {Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Get(*exceptions_, "Count").value, Variant::I4(2));
  EXPECT_TRUE(Document().IsModified()) << "closing keeps the removal";
  EXPECT_TRUE(Working(Day(10)));
  EXPECT_EQ(Get(*second, "Name").value, Variant::Text("Second")) << "its own exception, not the former third";
  // The removed exception's object still exists but finds nothing under its GUID, and reports that
  // instead of answering for another exception.
  const InvokeResult gone = Get(*first, "Name");
  EXPECT_EQ(gone.hr, MakeInterfaceError(6020));
  EXPECT_EQ(gone.error->description, "Error - This calendar exception is no longer valid.");
  // Stretches the third to days 30 and 31. Had the change reached the second, which starts on day
  // 20, day 21 would be closed as well.
  ASSERT_EQ(Put(*third, "Finish", Variant::Date(FinishOf(Day(31)))).hr, S_OK);
  EXPECT_FALSE(Working(Day(31)));
  EXPECT_TRUE(Working(Day(21))) << "the second is untouched";
  EXPECT_NE(Object(*site_, "CalendarExceptions").Get(), exceptions_.Get()) << "every read a new collection";
  EXPECT_EQ(Get(*Object(*site_, "CalendarExceptions"), "Count").value, Variant::I4(2));
}

TEST_F(CalendarExceptionObjectTest, ExceptionsOfADeletedCalendarFailAndNeverTouchAnother) {
  // Added after Site, so Yard takes over a lower index once Site is removed. Its exception is
  // created by direct calls because the Add helper works on Site's collection.
  const Ref<Dispatch> yard(Call(*calendars_, "Add", {Variant::Text("Yard")}).value.ObjectValue());
  const Ref<Dispatch> yardExceptions = Object(*yard, "CalendarExceptions");
  const Ref<Dispatch> yardDay(
      Call(*yardExceptions, "AddDaily",
           {Variant::Date(DateOf(Day(15))), Variant::Date(FinishOf(Day(15))), Variant::Bool(false), Variant::I4(1),
            Variant::Text("Yard day")})
          .value.ObjectValue());
  ASSERT_TRUE(yardDay);
  // On the same day as the yard's exception and, like it, the first in its calendar. Neither date
  // nor position would tell the two apart.
  const Ref<Dispatch> siteDay = Added(kDaily, {Variant::I4(1)}, 15, 15);
  ASSERT_EQ(Call(*calendars_, "Remove", {Variant::Text("Site")}).hr, S_OK) << "the earlier calendar";
  ASSERT_EQ(Put(*yardDay, "Name", Variant::Text("Still the yard's")).hr, S_OK);
  // Looked up after the removal, since an index taken earlier would be stale.
  const int yardIndex = Document().FindCalendar("Yard");
  EXPECT_EQ(Document().GetCalendars().GetCalendar(yardIndex)->Exceptions[0].Name, "Still the yard's");
  // Existing exceptions and Remove answer 6020 once their calendar is gone, while an add answers
  // with its own failure, 7081, and the calendar object itself with 7060.
  EXPECT_EQ(Put(*siteDay, "Name", Variant::Text("x")).hr, MakeInterfaceError(6020));
  EXPECT_EQ(Put(*siteDay, "Finish", Variant::Date(FinishOf(Day(16)))).hr, MakeInterfaceError(6020));
  EXPECT_EQ(Call(*exceptions_, "Remove", {Variant::I4(1)}).hr, MakeInterfaceError(6020));
  // The refused Remove of position 1 must not have fallen on the yard's only exception.
  EXPECT_EQ(Document().GetCalendars().GetCalendar(yardIndex)->GetExceptionCount(), 1);
  EXPECT_EQ(Call(*exceptions_, "AddDaily",
                 {Variant::Date(DateOf(Day(15))), Variant::Date(FinishOf(Day(15))), Variant::Bool(false),
                  Variant::I4(1), Variant::Text("")})
                .hr,
            MakeInterfaceError(7081))
      << "no calendar to add to";
  EXPECT_EQ(Get(*site_, "CalendarExceptions").hr, MakeInterfaceError(7060));
}

TEST_F(CalendarExceptionObjectTest, WhileAModalFormShowsEveryMemberIsRefused) {
  // Created before the flag is set, since the same add is refused while the form shows.
  const Ref<Dispatch> daily = Added(kDaily, {Variant::I4(1)});
  host_.SetModalFormShowing(true);
  EXPECT_EQ(Get(*exceptions_, "Count").hr, MakeInterfaceError(5004));
  EXPECT_EQ(Get(*exceptions_, "Item", {Variant::I4(1)}).hr, MakeInterfaceError(5004));
  EXPECT_EQ(Add(kDaily, {Variant::I4(1)}).hr, MakeInterfaceError(5004));
  EXPECT_EQ(Get(*daily, "Name").hr, MakeInterfaceError(5004));
  EXPECT_EQ(Call(*daily, "GetWeek", {Variant::I4(0)}).hr, MakeInterfaceError(5004));
  // The check sits in the members of the collection and the exceptions, not in the calendar
  // property that returns the collection.
  EXPECT_EQ(Get(*site_, "CalendarExceptions").hr, S_OK) << "the calendar still hands out its exceptions";
  host_.SetModalFormShowing(false);
  // Read from the model: only the exception added before the form is there, so the refused add
  // left nothing behind.
  EXPECT_EQ(StoredCount(), 1);
}

}  // namespace
}  // namespace quel
