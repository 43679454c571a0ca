// The code list of the task calendar field (5) follows the plan's calendars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_table.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Reads the codes in list order. Entry 0 is the choice of no calendar, so calendar n stands at
// entry n + 1.
std::vector<std::string> CalendarCodes(const CBrenmoDoc& document) {
  const CTaskField& field = document.GetTaskFields().GetField(kTaskCalendarFieldId);
  std::vector<std::string> codes;
  for (int i = 0; i < field.GetCodeValueCount(); ++i) codes.push_back(field.GetCodeValue(i));
  return codes;
}

using Codes = std::vector<std::string>;

// A bare document already has the field table, so the calendar field is a code field with one
// entry before a plan gives it calendars.
TEST(CalendarCodeList, TheConstructorBuildsTheWholeBuiltInTable) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  const CTaskFields& fields = document->GetTaskFields();
  EXPECT_EQ(fields.GetField(kTaskTypeFieldId).Type, kFieldTypeCode);
  EXPECT_EQ(fields.GetField(kTaskTypeFieldId).GetCodeValueCount(), 7);
  EXPECT_EQ(fields.GetField(kConstraintTypeFieldId).GetCodeValueCount(), 10);
  EXPECT_EQ(fields.GetField(kCanStretchFieldId).GetCodeValueCount(), 3);
  EXPECT_EQ(fields.GetField(kTaskCalendarFieldId).Type, kFieldTypeCode);
  // No calendars yet.
  EXPECT_EQ(CalendarCodes(*document), (Codes{"<No Calendar>"}));
}

TEST(CalendarCodeList, FollowsNewRenamedAndDeletedCalendars) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  EXPECT_EQ(CalendarCodes(*document), (Codes{"<No Calendar>", "Standard", "7 Day", "6 Day"}));

  ASSERT_TRUE(document->AddCalendar("Night shift"));
  EXPECT_EQ(CalendarCodes(*document), (Codes{"<No Calendar>", "Standard", "7 Day", "6 Day", "Night shift"}));

  // The index counts calendars, not codes: calendar 1 is the third entry of the list.
  ASSERT_TRUE(document->RenameCalendar(1, "Every day"));
  EXPECT_EQ(document->GetCalendars().GetCalendar(1)->Name, "Every day");
  EXPECT_EQ(CalendarCodes(*document), (Codes{"<No Calendar>", "Standard", "Every day", "6 Day", "Night shift"}));

  std::string message;
  // Deleting calendar 0 moves the later ones down by one, and the list closes the gap while its
  // first entry stays.
  ASSERT_TRUE(document->DeleteCalendar(0, message, false));
  EXPECT_EQ(CalendarCodes(*document), (Codes{"<No Calendar>", "Every day", "6 Day", "Night shift"}));
}

TEST(CalendarCodeList, RefusedChangesLeaveTheListAlone) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  const Codes before{"<No Calendar>", "Standard", "7 Day", "6 Day"};
  // Empty names and names already in use are refused, both for a new calendar and for a renamed
  // one.
  EXPECT_FALSE(document->AddCalendar("Standard"));
  EXPECT_FALSE(document->AddCalendar(""));
  EXPECT_FALSE(document->RenameCalendar(0, "6 Day"));
  EXPECT_FALSE(document->RenameCalendar(0, ""));
  // Three calendars have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_FALSE(document->RenameCalendar(3, "Four"));
  EXPECT_FALSE(document->RenameCalendar(-1, "Four"));
  // The check for a name in use must leave out the calendar being renamed, or keeping its name
  // would fail.
  EXPECT_TRUE(document->RenameCalendar(0, "Standard"));  // its own name
  CTask task = document->GetRecords().GetDefaultTask();
  // The task has to be in the plan before the deletion is tried, because its reference to calendar
  // 2 is the reason for the refusal.
  task.Calendar = 2;
  ASSERT_TRUE(document->AppendTask(task, false));
  std::string message;
  EXPECT_FALSE(document->DeleteCalendar(2, message, false));
  EXPECT_EQ(CalendarCodes(*document), before);
  EXPECT_EQ(document->GetCalendarNames(), (Codes{"Standard", "7 Day", "6 Day"}));
}

TEST(CalendarCodeList, CalendarsChangedDirectlyAreTakenOnRequest) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  // As a plan reader or a calendar copy changes them.
  ASSERT_TRUE(document->GetCalendars().CopyCalendar(2, 0));
  // A change made on the calendars themselves bypasses the document, so the list is rebuilt by
  // hand. Calendar 2 took the contents of calendar 0 with its name, which is why Standard appears
  // twice.
  document->RefreshCalendarCodeList();
  EXPECT_EQ(CalendarCodes(*document), (Codes{"<No Calendar>", "Standard", "7 Day", "Standard"}));
}

}  // namespace

}  // namespace quel
