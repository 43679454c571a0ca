// The document's working-time answers follow every change of its calendars.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Checks which periods count as working for a task, a resource or a bare calendar, and how
// durations and date steps follow from that. A shared fixture finds a weekend on the plan's own
// axis, and the expected dates are offsets from its Saturday and the Monday after it. The later
// tests edit calendars through the document and ask the same questions again, so an answer kept
// from before an edit would show up as a failure.
constexpr int kWorkingTimeStandardCalendar = 0;
constexpr int kSevenDay = 1;

class DocumentWorkingTime : public ::testing::Test {
 protected:
  DocumentWorkingTime() : plan(context.MakeNewPlan()) {
    // A Saturday well inside the axis: non-working on "Standard" after a
    // working Friday and before a non-working Sunday.
    for (int d = 1000;; ++d) {
      // A Sunday fails the first condition and a single day off in midweek fails the last, so the
      // match is the first day of a two-day break.
      if (plan->IsWorkingPeriod(kWorkingTimeStandardCalendar, d - 1) && !plan->IsWorkingPeriod(kWorkingTimeStandardCalendar, d) &&
          !plan->IsWorkingPeriod(kWorkingTimeStandardCalendar, d + 1)) {
        saturday = d;
        break;
      }
    }
    monday = saturday + 2;
    task.Calendar = kWorkingTimeStandardCalendar;
  }

  // Must stay declared before the plan: members are initialised in declaration order, and the
  // constructor builds the plan from this context.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  // A free-standing record, not appended to the plan; the tests set its calendar and assignment
  // block directly.
  CTask task;
  int saturday = 0;
  int monday = 0;
};

TEST_F(DocumentWorkingTime, TasksWorkOnTheirCalendars) {
  EXPECT_TRUE(plan->IsTaskNonWorkingSubUnit(task, saturday));
  EXPECT_FALSE(plan->IsTaskNonWorkingSubUnit(task, monday));
  // Adding zero still moves a non-working start on to the next working period, while a working
  // start stays where it is.
  EXPECT_EQ(plan->AddWorkingSubUnits(task, saturday, 0), monday);
  EXPECT_EQ(plan->AddWorkingSubUnits(task, monday, 0), monday);
  // Tuesday to Friday take four steps and the weekend is skipped, so the fifth lands on the next
  // Monday, seven periods on.
  EXPECT_EQ(plan->AddWorkingSubUnits(task, monday, 5), monday + 7);
  // One step back from Monday crosses the weekend to Friday.
  EXPECT_EQ(plan->AddWorkingSubUnits(task, monday, -1), monday - 3);
  // The later date comes first here; Saturday to the Sunday eight days on holds one
  // Monday-to-Friday week.
  EXPECT_EQ(plan->CountTaskWorkingSubUnits(task, monday + 6, monday - 2, false), 5);
  EXPECT_EQ(plan->GetTaskWorkingDuration(task, monday, monday + 4, 1), 5);
  // Swapping the dates flips the sign, and mode 1 backwards pairs with mode 2 forwards.
  EXPECT_EQ(plan->GetTaskWorkingDuration(task, monday + 4, monday, 1),
            -plan->GetTaskWorkingDuration(task, monday, monday + 4, 2));
  EXPECT_EQ(plan->GetTaskWorkingDuration(task, 0, 0, 0), 0);
  // Both end dates are working Mondays, yet mode 0 gives 5 and not 6, so only one of them counts.
  EXPECT_EQ(plan->GetCalendarWorkingDuration(kWorkingTimeStandardCalendar, monday, monday + 7, 0), 5);
  EXPECT_EQ(plan->GetWorkingDurationOnTimeline(kSevenDay, monday, monday + 7, 0), 7);
  EXPECT_EQ(plan->AddCalendarWorkingSubUnits(kWorkingTimeStandardCalendar, saturday, 1), monday);
  EXPECT_EQ(plan->AddCalendarWorkingSubUnits(kWorkingTimeStandardCalendar, monday, 1), monday + 1);
  // Calendar -1 is the bare axis.
  for (int mode = 0; mode < 4; ++mode)
    EXPECT_EQ(plan->GetCalendarWorkingDuration(-1, monday, monday + 9, mode),
              plan->GetElapsedDuration(monday, monday + 9, mode))
        << mode;
  // In mode 2 equal dates give -1, not zero.
  EXPECT_EQ(plan->GetElapsedDuration(monday, monday, 2), -1);
}

TEST_F(DocumentWorkingTime, ExceptionsAndWorkWeekEditsAreSeenAtOnce) {
  // Asked before any edit, so that an answer stored here would be stale after the holiday is
  // applied.
  ASSERT_EQ(plan->AddWorkingSubUnits(task, saturday, 0), monday);
  const CalendarExceptionRecord holiday =
      plan->GetCalendars().AddCalendarException("Holiday", monday, monday, {0});
  ASSERT_TRUE(plan->ApplyCalendarException(kWorkingTimeStandardCalendar, holiday, true));
  EXPECT_EQ(plan->AddWorkingSubUnits(task, saturday, 0), monday + 1);
  EXPECT_EQ(plan->GetCalendarWorkingDuration(kWorkingTimeStandardCalendar, monday, monday + 7, 0), 4);

  ASSERT_TRUE(plan->DeleteCalendarExceptionByKey(kWorkingTimeStandardCalendar, plan->GetCalendars().GetCalendar(kWorkingTimeStandardCalendar)->Exceptions.back().Key));
  EXPECT_EQ(plan->AddWorkingSubUnits(task, saturday, 0), monday);

  // Saturday made working in the work week.
  ASSERT_TRUE(plan->SetWorkWeekDay(kWorkingTimeStandardCalendar, 5, true, true));
  EXPECT_FALSE(plan->IsTaskNonWorkingSubUnit(task, saturday));
  EXPECT_EQ(plan->AddWorkingSubUnits(task, saturday - 1, 1), saturday);

  // A period written directly, then the work week back.
  ASSERT_TRUE(plan->SetCalendarPeriods(kWorkingTimeStandardCalendar, saturday, saturday, false));
  EXPECT_TRUE(plan->IsTaskNonWorkingSubUnit(task, saturday));
  // The work week now has Saturday working, so the reset makes it working again and does not
  // restore the plan's initial weekend.
  ASSERT_TRUE(plan->ResetPeriodToWorkWeek(kWorkingTimeStandardCalendar, saturday));
  EXPECT_FALSE(plan->IsTaskNonWorkingSubUnit(task, saturday));
}

TEST_F(DocumentWorkingTime, CalendarTableChangesAreSeenAtOnce) {
  // The index the new calendar takes once added below; the last check confirms it.
  task.Calendar = 3;
  ASSERT_TRUE(plan->AddCalendar("Site"));
  ASSERT_TRUE(plan->CopyCalendar(3, kWorkingTimeStandardCalendar));
  EXPECT_TRUE(plan->IsTaskNonWorkingSubUnit(task, saturday));
  // The second copy replaces the first one's pattern, and the task sees it without being touched.
  ASSERT_TRUE(plan->CopyCalendar(3, kSevenDay));
  EXPECT_FALSE(plan->IsTaskNonWorkingSubUnit(task, saturday));
  ASSERT_TRUE(plan->RenameCalendar(3, "Yard"));
  EXPECT_EQ(plan->FindCalendar("Yard"), 3);
}

TEST_F(DocumentWorkingTime, ResourceCalendarsJoinTheTaskSet) {
  // A resource working Tuesday to Saturday on a task of "Standard".
  ASSERT_TRUE(plan->AddCalendar("Tue-Sat"));
  const int tueSat = plan->FindCalendar("Tue-Sat");
  ASSERT_TRUE(plan->CopyCalendar(tueSat, kWorkingTimeStandardCalendar));
  ASSERT_TRUE(plan->SetWorkWeekDay(tueSat, 5, true, true));
  // Work week days count from Monday as 0, so 5 above is Saturday.
  ASSERT_TRUE(plan->SetWorkWeekDay(tueSat, 0, false, true));
  ASSERT_TRUE(plan->AddResource("R", "", 0, 0.0, tueSat, false, true, false));
  const int resource = plan->GetRecords().GetResourceCount() - 1;
  plan->RebuildResourceCalendars();
  CAssignment assignment;
  assignment.Resource = resource;
  ASSERT_TRUE(plan->AppendAssignment(assignment));
  // The assignment just appended is the last in the table, so the block starts there and holds
  // that one record.
  task.FirstAssignment = plan->GetRecords().GetAssignmentCount() - 1;
  task.AssignmentCount = 1;

  EXPECT_TRUE(plan->IsResourceNonWorkingSubUnit(resource, monday));
  EXPECT_FALSE(plan->IsResourceNonWorkingSubUnit(resource, saturday));
  // A period works for the task only when its calendar and its resource both work: "Standard"
  // rules out Saturday, the resource rules out Monday, and Tuesday to Friday remain.
  EXPECT_TRUE(plan->IsTaskNonWorkingSubUnit(task, saturday));
  EXPECT_TRUE(plan->IsTaskNonWorkingSubUnit(task, monday));
  for (int d = monday + 1; d <= monday + 4; ++d) EXPECT_FALSE(plan->IsTaskNonWorkingSubUnit(task, d)) << d;
}

}  // namespace

}  // namespace quel
