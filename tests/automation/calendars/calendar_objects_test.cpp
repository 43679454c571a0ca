// Calendars and Calendar through late-bound calls on the sample plan of the
// headless host: the snapshot and its exact keys, adding, removing and
// renaming, working time set and counted, the work-week template, and the
// refusals with the plan left as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/dates/ole_date_time.h"
#include "automation/binding/ccom_helper.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Late-bound calls go to the calendar objects by member name, and each result is then compared
// with the document behind them. The helpers bridge the two sides: calendars are made through the
// collection, while counts, working periods and dates are read straight from the document. A
// refused call is generally checked twice, by its error code and by the state that must not have
// changed. Where a test looks for the modified flag, it usually clears it just before the call,
// because the setup steps can set it too.
class CalendarObjectTest : public SamplePlanAutomationTest {
 protected:
  // Each call yields a new collection object, so a test that follows one snapshot through several
  // steps has to keep the Ref.
  Ref<Dispatch> Calendars() { return Object(*plan_, "Calendars"); }
  // A new calendar made through the collection, every period working.
  Ref<Dispatch> NewCalendar(const std::string& name) {
    // An EXPECT is used because the ASSERT macros return without a value and only compile in a
    // function returning void. After a failed add the test therefore runs on with whatever object
    // the result holds.
    const InvokeResult added = Call(*Calendars(), "Add", {Variant::Text(name)});
    EXPECT_EQ(added.hr, S_OK) << name;
    return Ref<Dispatch>(added.value.ObjectValue());
  }
  // Read from the document and not through the collection, which gives the tests an independent
  // number to hold Count against.
  int CalendarCount() { return Document().GetCalendars().GetCalendarCount(); }
  // The automation date of a plan period in start sense.
  double DateOf(int period) { return Document().GetDates().DateToOleDate(period, false, true).GetValue(); }
  // The name is looked up again on each call, so no calendar index is kept across an add, a
  // removal or a rename.
  bool Working(const std::string& name, int period) {
    return Document().IsWorkingPeriod(Document().FindCalendar(name), period);
  }
  // The first period of the first day on or after `from` that the
  // calendar's work week has off.
  int FirstPeriodOfDayOff(const std::string& name, int from) {
    const int perDay = Document().GetDates().GetUnitsPerDay();
    // Only the first and last period of a day's length are tested. With 8 periods a day and a
    // start at 9, the pairs are 9 and 16, then 10 and 17, and so on. Fourteen days pass each
    // weekday twice.
    for (int period = from; period < from + 14 * perDay; ++period)
      if (!Working(name, period) && !Working(name, period + perDay - 1)) return period;
    // No period has this number, so a caller can tell the miss by asking for a result above zero.
    return -1;
  }
};

TEST_F(CalendarObjectTest, TheSnapshotListsThePlansCalendarsUnderTheirExactNames) {
  const Ref<Dispatch> calendars = Calendars();
  // A wrong count ends the test here, since the indexes below are built on it.
  ASSERT_EQ(Get(*calendars, "Count").value, Variant::I4(CalendarCount()));
  const std::string first = Document().GetCalendars().GetCalendar(0)->Name;
  // Item counts from 1 while the document counts from 0, so item 1 must be calendar 0.
  const Ref<Dispatch> byNumber = Object(*calendars, "Item", {Variant::I4(1)});
  EXPECT_EQ(Get(*byNumber, "Name").value, Variant::Text(first));
  // Within one snapshot, number and name lead to the very same object, not to two objects for one
  // calendar.
  EXPECT_EQ(Get(*calendars, "Item", {Variant::Text(first)}).value.ObjectValue(), byNumber.Get());
  std::string upper = first;
  // The cast to unsigned char is needed because toupper is undefined for negative char values,
  // which letters outside ASCII can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Three misses: a name that differs only in case, the number below the first and the number
  // after the last. The first is a miss only while the calendar's name contains a lower-case
  // letter.
  for (const Variant& index : {Variant::Text(upper), Variant::I4(0), Variant::I4(CalendarCount() + 1)}) {
    const InvokeResult missing = Get(*calendars, "Item", {index});
    EXPECT_EQ(missing.hr, MakeInterfaceError(5000));
    EXPECT_EQ(missing.error->description, "Error - Index out of range.");
  }
  // The first collection is still held here, so the new one cannot happen to get the same address.
  EXPECT_NE(Calendars().Get(), calendars.Get()) << "every read is a new snapshot";
}

TEST_F(CalendarObjectTest, AddTakesANewNameOnlyAndMarksThePlan) {
  const int before = CalendarCount();
  const Ref<Dispatch> calendars = Calendars();
  const std::string existing = Document().GetCalendars().GetCalendar(0)->Name;
  // A name in use and an empty name are refused with the same error.
  for (const std::string& name : {existing, std::string()}) {
    const InvokeResult refused = Call(*calendars, "Add", {Variant::Text(name)});
    EXPECT_EQ(refused.hr, MakeInterfaceError(6061)) << "'" << name << "'";
    EXPECT_EQ(refused.error->description, "Error - Problem adding a new calendar.");
  }
  EXPECT_EQ(CalendarCount(), before);
  EXPECT_EQ(Get(*calendars, "Count").value, Variant::I4(before));
  // The flag has not been cleared in this test, so this also relies on the sample plan starting
  // out unmodified.
  EXPECT_FALSE(Document().IsModified());
  const Ref<Dispatch> site(Call(*calendars, "Add", {Variant::Text("Site")}).value.ObjectValue());
  ASSERT_TRUE(site);
  EXPECT_EQ(CalendarCount(), before + 1);
  // The collection that made the calendar lists it at once, although a snapshot does not follow
  // changes made elsewhere.
  EXPECT_EQ(Get(*calendars, "Count").value, Variant::I4(before + 1));
  EXPECT_EQ(Get(*calendars, "Item", {Variant::Text("Site")}).value.ObjectValue(), site.Get());
  EXPECT_TRUE(Document().IsModified());
  EXPECT_TRUE(Working("Site", 1)) << "a new calendar works everywhere";
}

TEST_F(CalendarObjectTest, RemoveRefusesACalendarATaskUsesAndKeepsTheObject) {
  const Ref<Dispatch> site = NewCalendar("Site");
  // Field 5 of a task takes its calendar by name. From here on the first task uses Site, which is
  // what blocks the removal.
  ASSERT_EQ(Document().SetTaskField(0, 5, nullptr, "Site", false), 0);
  const Ref<Dispatch> calendars = Calendars();
  const int count = CalendarCount();
  const InvokeResult refused = Call(*calendars, "Remove", {Variant::Text("Site")});
  EXPECT_EQ(refused.hr, MakeInterfaceError(6062));
  EXPECT_EQ(refused.error->description, "Error - Problem deleting the calendar.");
  EXPECT_EQ(CalendarCount(), count);
  // The refusal must leave the snapshot whole as well as the plan, or the second Remove below
  // would not find the name.
  EXPECT_EQ(Get(*calendars, "Count").value, Variant::I4(count));
  EXPECT_EQ(Get(*site, "Name").value, Variant::Text("Site")) << "still valid";

  // Moving the task to another calendar frees Site. The edit may itself mark the plan, so the flag
  // is cleared before the removal that is to set it.
  ASSERT_EQ(Document().SetTaskField(0, 5, nullptr, Document().GetCalendars().GetCalendar(0)->Name, false), 0);
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Call(*calendars, "Remove", {Variant::Text("Site")}).hr, S_OK);
  EXPECT_EQ(CalendarCount(), count - 1);
  EXPECT_EQ(Get(*calendars, "Count").value, Variant::I4(count - 1));
  EXPECT_TRUE(Document().IsModified()) << "closing keeps the removal";
  // The script still holds this object, but its calendar is gone, so even reading the name fails.
  const InvokeResult gone = Get(*site, "Name");
  EXPECT_EQ(gone.hr, MakeInterfaceError(7060));
  EXPECT_EQ(gone.error->description, "Error - This calendar is no longer valid.");
  // A second removal fails as an unknown index and not as a calendar in use, because the snapshot
  // has dropped its entry.
  EXPECT_EQ(Call(*calendars, "Remove", {Variant::Text("Site")}).hr, MakeInterfaceError(5000));
}

TEST_F(CalendarObjectTest, RemoveIsRefusedFirstDuringARiskAnalysis) {
  const Ref<Dispatch> calendars = Calendars();
  Document().SetRiskRunning(true);
  // Index 0 is out of range anyway. Getting 5005 and not 5000 shows that the running analysis is
  // checked before the argument is looked at.
  EXPECT_EQ(Call(*calendars, "Remove", {Variant::I4(0)}).hr, MakeInterfaceError(5005)) << "before the index";
  // Reading is still allowed during the run.
  EXPECT_EQ(Get(*calendars, "Count").hr, S_OK);
  Document().SetRiskRunning(false);
}

TEST_F(CalendarObjectTest, WhileAModalFormShowsEveryMemberButTheExceptionsIsRefused) {
  const Ref<Dispatch> calendars = Calendars();
  // Both objects have to be fetched before the form shows, since the collection's own members are
  // refused after that.
  const Ref<Dispatch> first = Object(*calendars, "Item", {Variant::I4(1)});
  host_.SetModalFormShowing(true);
  EXPECT_EQ(Get(*calendars, "Count").hr, MakeInterfaceError(5004));
  EXPECT_EQ(Get(*first, "Name").hr, MakeInterfaceError(5004));
  EXPECT_EQ(Call(*first, "GetTemplateWorkingTime", {Variant::I4(0)}).hr, MakeInterfaceError(5004));
  // Only the modal refusal is ruled out here. Whatever else the member returns is left open.
  EXPECT_NE(Get(*first, "CalendarExceptions").hr, MakeInterfaceError(5004));
  host_.SetModalFormShowing(false);
}

TEST_F(CalendarObjectTest, ARenameCutsFirstThenRefusesNamesInUse) {
  const Ref<Dispatch> site = NewCalendar("Site");
  // A second object for the same calendar, taken from another snapshot. It shows later that a
  // rename carries along only the object it was made through.
  const Ref<Dispatch> earlier = Object(*Calendars(), "Item", {Variant::Text("Site")});
  const std::string other = Document().GetCalendars().GetCalendar(0)->Name;
  Document().SetModifiedFlag(false);
  struct Refusal {
    std::string name;
    const char* why;
  };
  // Names are kept to 64 characters. With "extra" this one has 69, is cut back to the 64 letters
  // and then meets the calendar of that name added below, so the cut must come before the search.
  const std::string sixtyFour(64, 'n');
  NewCalendar(sixtyFour);
  for (const Refusal& refusal : {Refusal{"Site", "its own name"}, Refusal{other, "another calendar's"},
                                 Refusal{"", "empty"}, Refusal{sixtyFour + "extra", "the same once cut"}}) {
    const InvokeResult refused = Put(*site, "Name", Variant::Text(refusal.name));
    EXPECT_EQ(refused.hr, MakeInterfaceError(6063)) << refusal.why;
    EXPECT_EQ(refused.error->description, "Error - Calendar name exists.");
  }
  EXPECT_EQ(Get(*site, "Name").value, Variant::Text("Site"));

  // The other calendar's name in upper case is free to take, because names are compared exactly.
  // The assertion below makes sure the two spellings really differ.
  std::string otherCase = other;
  for (char& c : otherCase) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_NE(otherCase, other);
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Put(*site, "Name", Variant::Text(otherCase)).hr, S_OK);
  EXPECT_EQ(Get(*site, "Name").value, Variant::Text(otherCase));
  EXPECT_TRUE(Document().IsModified());
  // Objects find their calendar by name, and nothing is called Site any more.
  EXPECT_EQ(Get(*earlier, "Name").hr, MakeInterfaceError(7060)) << "the other object keeps the old key";

  // Too long a name is shortened without an error: 70 characters go in and the first 64 are
  // stored.
  const std::string seventy(70, 'x');
  ASSERT_EQ(Put(*site, "Name", Variant::Text(seventy)).hr, S_OK);
  EXPECT_EQ(Get(*site, "Name").value, Variant::Text(seventy.substr(0, 64)));
  // A calendar that is found has an index of zero or more.
  EXPECT_GE(Document().FindCalendar(seventy.substr(0, 64)), 0);
}

TEST_F(CalendarObjectTest, SetWorkingTimeExChangesTheRangeAndChecksItsDates) {
  const Ref<Dispatch> site = NewCalendar("Site");
  const int period = 40;
  Document().SetModifiedFlag(false);
  // The first argument 0 means not working, and a finish of 0.0 stands for no finish. The change
  // then covers the start period alone, so 40 turns off while 39 and 41 keep working.
  ASSERT_EQ(Call(*site, "SetWorkingTimeEx", {Variant::I4(0), Variant::Date(DateOf(period)), Variant::R8(0.0)}).hr,
            S_OK);
  EXPECT_FALSE(Working("Site", period));
  EXPECT_TRUE(Working("Site", period - 1));
  EXPECT_TRUE(Working("Site", period + 1)) << "exactly one period";
  EXPECT_TRUE(Document().IsModified());

  // The finish falls on period 35 and the start on 40, so the range runs backwards.
  const double finishBefore = Document().GetDates().DateToOleDate(period - 5, true, true).GetValue();
  // The year 1800 is a valid automation date but lies before the plan's time axis.
  const double offAxis = OleDateTime(1800, 1, 1, 0, 0, 0).GetValue();
  struct Case {
    Variant date;
    Variant finish;
    const char* why;
  };
  for (const Case& bad : {Case{Variant::Date(DateOf(period)), Variant::Date(finishBefore), "finish before"},
                          Case{Variant::Date(offAxis), Variant::R8(0.0), "start off the axis"},
                          Case{Variant::Date(-1.0e9), Variant::R8(0.0), "no date at all"}}) {
    // Each call asks for time off. If a bad date were moved to the nearest valid period, that
    // period would stop working and one of the checks below would show it.
    const InvokeResult refused = Call(*site, "SetWorkingTimeEx", {Variant::I4(0), bad.date, bad.finish});
    EXPECT_EQ(refused.hr, MakeInterfaceError(5001)) << bad.why;
    EXPECT_TRUE(Working("Site", period - 5)) << bad.why;
    EXPECT_TRUE(Working("Site", 1)) << bad.why << ": never the first period instead";
  }
  // 0, 1 and 2 are accepted in this test and 3 is refused. The finish can be left out altogether.
  EXPECT_EQ(Call(*site, "SetWorkingTimeEx", {Variant::I4(3), Variant::Date(DateOf(period))}).hr,
            MakeInterfaceError(5001));
  // Text that is no number fails with the standard COM type error, not with one of the interface's
  // own codes.
  EXPECT_EQ(Call(*site, "SetWorkingTimeEx", {Variant::Text("soon"), Variant::Date(DateOf(period))}).hr,
            DISP_E_TYPEMISMATCH);
  // The value 2 takes back the exception for the range. The work week of a new calendar works
  // throughout, so period 40 works again.
  ASSERT_EQ(Call(*site, "SetWorkingTimeEx", {Variant::I4(2), Variant::Date(DateOf(period))}).hr, S_OK);
  EXPECT_TRUE(Working("Site", period)) << "back to the work week";
}

TEST_F(CalendarObjectTest, DuringARiskRunACrewFollowsItsMembersCalendarAtTheNextAnalysis) {
  const Ref<Dispatch> site = NewCalendar("Site");
  NewCalendar("Crew");
  CBrenmoDoc& plan = Document();
  ASSERT_TRUE(plan.AddResource("CREW", "Crew", kLoadingNormal, 0.0, plan.FindCalendar("Crew"), false, false, false));
  const int crew = plan.GetRecords().GetResourceCount() - 1;
  ASSERT_TRUE(plan.AddResource("HAND", "Hand", kLoadingNormal, 0.0, plan.FindCalendar("Site"), false, false, false));
  CSubResourceEntry hand;
  // HAND was added right after CREW, so its index is one higher.
  hand.Resource = crew + 1;
  hand.Amount = 1.0;
  plan.GetRecords().GetResource(crew)->SubResources.push_back(hand);
  // The member was put straight into the record, past the document, so the merged calendars have
  // to be rebuilt by hand.
  plan.RebuildResourceCalendars();
  // The index is read afresh on each call because a merge can point the crew at a different
  // calendar.
  const auto crewCalendar = [&] { return plan.GetRecords().GetResource(crew)->WorkCalendar; };
  ASSERT_EQ(crewCalendar(), plan.FindCalendar("Crew")) << "both calendars work everywhere: nothing to merge";
  // The assertion compiles because the lambda returns nothing. When it fails it leaves only the
  // lambda, and the test goes on.
  const auto setSite = [&](int working) {
    ASSERT_EQ(Call(*site, "SetWorkingTimeEx", {Variant::I4(working), Variant::Date(DateOf(40)), Variant::R8(0.0)}).hr,
              S_OK);
  };
  const auto crewWorks = [&] { return plan.IsWorkingPeriod(crewCalendar(), 40); };

  // Site is the hand's calendar, so its day off reaches the crew through a calendar other than
  // Crew.
  setSite(0);
  EXPECT_NE(crewCalendar(), plan.FindCalendar("Crew")) << "outside a run the crew's calendar is merged at once";
  EXPECT_FALSE(crewWorks());
  // Once Site works everywhere again there is nothing to merge, and the crew goes back to its own
  // calendar.
  setSite(1);
  EXPECT_EQ(crewCalendar(), plan.FindCalendar("Crew"));

  plan.SetRiskRunning(true);
  // Three changes in a row before the analysis. The last one counts and leaves period 40 off.
  setSite(0);
  setSite(1);
  setSite(0);
  plan.RunTimeAnalysis(0, 0);
  EXPECT_NE(crewCalendar(), plan.FindCalendar("Crew")) << "the analysis reads the crew's calendar after the changes";
  EXPECT_FALSE(crewWorks());
  // This change is still pending when the run ends. No analysis follows, so clearing the flag has
  // to bring the crew up to date.
  setSite(1);
  plan.SetRiskRunning(false);
  EXPECT_EQ(crewCalendar(), plan.FindCalendar("Crew")) << "the end of the run brings the crew up to date";
  EXPECT_TRUE(crewWorks());
}

TEST_F(CalendarObjectTest, WorkingTimeIsCountedAndWalkedOverTheCalendar) {
  const std::string standard = Document().GetCalendars().GetCalendar(0)->Name;
  const Ref<Dispatch> calendar = Object(*Calendars(), "Item", {Variant::Text(standard)});
  const int perDay = Document().GetDates().GetUnitsPerDay();
  // Periods count from 1, so the search starts at the first period of the second day.
  const int dayOff = FirstPeriodOfDayOff(standard, 1 + perDay);
  ASSERT_GT(dayOff, 0);
  // From the working day after the days off, one working week on.
  int monday = dayOff;
  while (!Working(standard, monday)) ++monday;
  // Seven days on is the same weekday, so the span holds one full week.
  const int nextMonday = monday + 7 * perDay;
  const double d1 = DateOf(monday);
  const double d2 = DateOf(nextMonday);
  // The expected number comes from the document's own count, so the test does not depend on the
  // hours of the sample calendar.
  const int expected = Document().GetWorkingDurationOnTimeline(Document().FindCalendar(standard), monday, nextMonday, 0);
  ASSERT_GT(expected, 0);
  EXPECT_EQ(Call(*calendar, "GetWorkingTime", {Variant::Date(d1), Variant::Date(d2), Variant::I4(0)}).value,
            Variant::I4(expected));
  // Dates in reverse order are not an error: the same count comes back negative.
  EXPECT_EQ(Call(*calendar, "GetWorkingTime", {Variant::Date(d2), Variant::Date(d1), Variant::I4(0)}).value,
            Variant::I4(-expected))
      << "swapped";
  const InvokeResult next =
      Call(*calendar, "GetNextWorkingDate", {Variant::Date(DateOf(dayOff)), Variant::I4(0), Variant::I4(1)});
  ASSERT_EQ(next.hr, S_OK);
  // The date is turned back into a period, which avoids comparing floating-point dates.
  EXPECT_EQ(Document().GetDates().OleDateToDate(OleDateTime(next.value.RealValue()), false), monday)
      << "from a day off to the next working period";
  const InvokeResult off = Call(*calendar, "GetNextWorkingDate",
                                {Variant::Date(OleDateTime(1800, 1, 1, 0, 0, 0).GetValue()), Variant::I4(1)});
  // A date off the axis gives error 1 here, where SetWorkingTimeEx answers 5001.
  EXPECT_EQ(off.hr, MakeInterfaceError(1));
}

TEST_F(CalendarObjectTest, TheTemplateIsReadByDayAndSetByPeriod) {
  const Ref<Dispatch> site = NewCalendar("Site");
  const int perDay = Document().GetDates().GetUnitsPerDay();
  // Weekdays run from 0 to 6. Without a sub-unit the question is about the day as a whole.
  EXPECT_EQ(Call(*site, "GetTemplateWorkingTime", {Variant::I4(5)}).value, Variant::I4(1));
  Document().SetModifiedFlag(false);
  // The arguments are the working state, the weekday and the sub-unit, which counts from 1. Only
  // the first sub-unit of the day is turned off.
  ASSERT_EQ(Call(*site, "SetTemplateWorkingTime", {Variant::I4(0), Variant::I4(5), Variant::I4(1)}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  EXPECT_EQ(Call(*site, "GetTemplateWorkingTime", {Variant::I4(5), Variant::I4(1)}).value, Variant::I4(0))
      << "the whole day no longer works";
  // Sub-unit 3 exists only if a day has at least three, and it must still be working.
  if (perDay > 2) {
    EXPECT_EQ(Call(*site, "GetTemplateWorkingTime", {Variant::I4(5), Variant::I4(3)}).value, Variant::I4(1));
  }
  struct Case {
    int working, weekday, subUnit;
  };
  // The weekday is too high and too low, then the sub-unit too low and too high. Last comes a
  // working state of 2, which SetWorkingTimeEx accepts but the template does not.
  for (const Case& bad : {Case{1, 7, 1}, Case{1, -1, 1}, Case{1, 5, 0}, Case{1, 5, perDay + 1}, Case{2, 5, 1}}) {
    EXPECT_EQ(Call(*site, "SetTemplateWorkingTime",
                   {Variant::I4(bad.working), Variant::I4(bad.weekday), Variant::I4(bad.subUnit)})
                  .hr,
              MakeInterfaceError(5001))
        << bad.working << " " << bad.weekday << " " << bad.subUnit;
  }
  EXPECT_EQ(Call(*site, "GetTemplateWorkingTime", {Variant::I4(7)}).hr, MakeInterfaceError(5001));
}

TEST_F(CalendarObjectTest, ATasksCalendarIsHandedOutAndTakenByObject) {
  const Ref<Dispatch> site = NewCalendar("Site");
  const Ref<Dispatch> task = Object(*tasks_, "Item", {Variant::I4(1)});
  // The put by reference is what a script's Set statement uses to assign an object.
  ASSERT_EQ(CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(site)}).hr, S_OK);
  EXPECT_EQ(Document().GetTask(0)->Calendar, Document().FindCalendar("Site"));
  const Ref<Dispatch> read = Object(*task, "Calendar");
  ASSERT_TRUE(read);
  EXPECT_NE(read.Get(), site.Get()) << "a new object on every read";
  EXPECT_EQ(Get(*read, "Name").value, Variant::Text("Site"));

  // An empty object takes the calendar away from the task.
  ASSERT_EQ(CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(Ref<Dispatch>())}).hr, S_OK);
  std::string text;
  CCOMHelper::GetFieldText(Document(), 0, 5, text);
  EXPECT_EQ(text, "<No Calendar>");
  EXPECT_EQ(Get(*task, "Calendar").value.ObjectValue(), nullptr) << "no calendar of its own";

  // The rename goes through the object read from the task, so the first object still carries the
  // name Site and no longer finds a calendar.
  ASSERT_EQ(Put(*read, "Name", Variant::Text("Yard")).hr, S_OK);
  const InvokeResult stale = CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(site)});
  EXPECT_EQ(stale.hr, MakeInterfaceError(7060)) << "the object taken before the rename";
  EXPECT_EQ(stale.error->description, "Error - This calendar is no longer valid.");
  // The value -1 is left from the empty object above. The stale object must not change it.
  EXPECT_EQ(Document().GetTask(0)->Calendar, -1) << "the task keeps what it had";
}

// The same calendar members on a plan of 24 sub-units a day.
TEST_F(CalendarObjectTest, OnAnHourPlanTheTemplateSetsOneHourAndDaysCountTwentyFourHours) {
  Document().GetDates().Settings().numOfSubUnits = 24;
  // The new setting counts only once the axis has been rebuilt, which has to happen before
  // calendars are made and periods computed.
  Document().UpdateCalendarAxis();
  ASSERT_EQ(Document().GetDates().GetUnitsPerDay(), 24);
  const Ref<Dispatch> site = NewCalendar("Site");
  // Turns off weekday 5 hour by hour. Hour 25 is then the first one refused.
  for (int hour = 1; hour <= 24; ++hour)
    ASSERT_EQ(Call(*site, "SetTemplateWorkingTime", {Variant::I4(0), Variant::I4(5), Variant::I4(hour)}).hr, S_OK);
  EXPECT_EQ(Call(*site, "SetTemplateWorkingTime", {Variant::I4(0), Variant::I4(5), Variant::I4(25)}).hr,
            MakeInterfaceError(5001));
  // Hour 3 alone is turned on again, and its neighbours must stay off.
  ASSERT_EQ(Call(*site, "SetTemplateWorkingTime", {Variant::I4(1), Variant::I4(5), Variant::I4(3)}).hr, S_OK);
  EXPECT_EQ(Call(*site, "GetTemplateWorkingTime", {Variant::I4(5), Variant::I4(3)}).value, Variant::I4(1));
  EXPECT_EQ(Call(*site, "GetTemplateWorkingTime", {Variant::I4(5), Variant::I4(1)}).value, Variant::I4(0))
      << "the day is not wholly working";
  EXPECT_EQ(Call(*site, "GetTemplateWorkingTime", {Variant::I4(5), Variant::I4(4)}).value, Variant::I4(0));

  // From the first hour of a day with two whole working days after it.
  const auto twoDaysWork = [&](int first) {
    // The end is included, so 49 periods are tested: the two days and the period the walk is to
    // land on.
    for (int period = first; period <= first + 48; ++period)
      if (!Working("Site", period)) return false;
    return true;
  };
  // Steps of 24 keep the start on the first hour of a day: 1, 25, 49. The search ends because only
  // one weekday has hours off.
  int from = 1;
  while (!twoDaysWork(from)) from += 24;
  // The 2 counts days, and with 24 working hours in each the walk covers 48 periods.
  const InvokeResult reached =
      Call(*site, "GetNextWorkingDate", {Variant::Date(DateOf(from)), Variant::I4(2), Variant::I4(0)});
  ASSERT_EQ(reached.hr, S_OK);
  EXPECT_EQ(Document().GetDates().OleDateToDate(OleDateTime(reached.value.RealValue()), false), from + 48);
  // Counting back over the same span must give the 48 hours that were walked.
  EXPECT_EQ(Call(*site, "GetWorkingTime", {Variant::Date(DateOf(from)), reached.value, Variant::I4(0)}).value,
            Variant::I4(48));
}

}  // namespace
}  // namespace quel
