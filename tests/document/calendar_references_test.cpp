// The plan's records as holders of calendar references: deletion checks and
// renumbering go through the record store.
#include <gtest/gtest.h>

#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/string_ids.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Adds a copy of the default task with its own ID and calendar and returns its index, which is the
// last one as tasks are appended. A calendar of -1 means none.
int AppendTask(CBrenmoDoc& document, const std::string& id, int calendar) {
  CTask task = document.GetRecords().GetDefaultTask();
  task.ID = id;
  task.Calendar = calendar;
  EXPECT_TRUE(document.AppendTask(task, false));
  return document.GetTaskCount() - 1;
}

// The code is not a calendar index: from 1 upwards it names the calendar one below it, so 3 means
// calendar 2.
CLink LinkWithLagCalendar(int task, int code) {
  CLink link;
  link.Task = task;
  link.Kind = 2;
  link.LagCalendar = code;
  return link;
}

TEST(CalendarReferences, ACalendarUsedByATaskCannotBeDeleted) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  AppendTask(*document, "A", 0);
  AppendTask(*document, "B", 1);
  std::string message;
  // Task B holds calendar 1, so the deletion is refused with a message and neither the calendars
  // nor the task change.
  EXPECT_FALSE(document->DeleteCalendar(1, message, false));
  EXPECT_EQ(message, LoadResString(kStrMessageInUseByTasks));
  EXPECT_EQ(message, "Cannot delete this calendar because it is currently in use by one or more tasks.");
  EXPECT_EQ(document->GetCalendars().GetCalendarCount(), 3);
  EXPECT_EQ(document->GetTask(1)->Calendar, 1);
  // A calendar nobody uses can go.
  EXPECT_TRUE(document->DeleteCalendar(2, message, false));
  EXPECT_EQ(document->GetCalendars().GetCalendarCount(), 2);
}

TEST(CalendarReferences, ACalendarUsedByAResourceCannotBeDeleted) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  // The 2 is the resource's calendar, the last of the three in a new plan.
  ASSERT_TRUE(document->AddResource("CREW", "", kLoadingNormal, 1.0, 2, false, true, false));
  std::string message;
  EXPECT_FALSE(document->DeleteCalendar(2, message, false));
  EXPECT_EQ(message, LoadResString(kStrMessageInUseByResources));
  EXPECT_EQ(document->GetCalendars().GetCalendarCount(), 3);
}

TEST(CalendarReferences, TheDefaultTaskRecordHoldsItsCalendarToo) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  // Set on the record only (as a plan file sets it).
  document->GetRecords().GetDefaultTask().Calendar = 1;
  std::string message;
  // No task in the plan uses calendar 1 and the settings were not touched, so the refusal comes
  // from the default task record alone.
  EXPECT_FALSE(document->DeleteCalendar(1, message, false));
  EXPECT_EQ(message, LoadResString(kStrMessageInUseByDefaultTask));
  // With the last argument true the default task no longer blocks the deletion. Its reference is
  // cleared to -1, so it cannot point at whichever calendar moves into place 1.
  EXPECT_TRUE(document->DeleteCalendar(1, message, true));
  EXPECT_EQ(document->GetRecords().GetDefaultTask().Calendar, -1);
}

// Covers each kind of holder in one deletion. Calendar 1 goes, so references to 0 stay, references
// to 2 become 1, and -1 still means none. No task, resource or default task may use calendar 1
// here, or the deletion would be refused.
TEST(CalendarReferences, DeletingACalendarRenumbersTasksResourcesLinksAndDefaults) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  const int onStandard = AppendTask(*document, "A", 0);
  const int onSixDay = AppendTask(*document, "B", 2);
  const int noCalendar = AppendTask(*document, "C", -1);
  // The plan's own resources come first.
  const int crew = document->GetRecords().GetResourceCount();
  // Resources are appended, so the two indexes can be worked out before the calls that add them.
  const int rig = crew + 1;
  ASSERT_TRUE(document->AddResource("CREW", "", kLoadingNormal, 1.0, 2, false, true, false));
  ASSERT_TRUE(document->AddResource("RIG", "", kLoadingNormal, 1.0, 0, false, true, false));
  // RIG works on a temporary calendar derived for it.
  const int temporary = document->GetCalendars().AddTemporaryCalendar(CalendarBitmap(document->GetTimeAxisLength()));
  // Temporary calendars are taken from the last slot, away from the plan's own calendars at the
  // front.
  ASSERT_EQ(temporary, kCalendarSlots - 1);
  document->GetResource(rig)->WorkCalendar = temporary;
  // Lag calendar codes name calendar code - 1; 0, -1, -2 and -3 are fixed.
  for (const int code : {3, 2, 1, 0, -1, -2, -3}) ASSERT_TRUE(document->AppendLinkRecord(LinkWithLagCalendar(0, code)));
  document->Settings().defaultTask.Calendar = 2;
  // The settings and the record each hold a default task. This copies the calendar to the record,
  // so that both have to be renumbered.
  document->ApplyDefaultTaskSettings();
  // The link options use the same codes as the links: 3 is calendar 2, and 2 is calendar 1, the
  // one about to go.
  document->Settings().options.FSLinkCalType = 3;
  document->Settings().options.SSLinkCalType = 2;

  std::string message;
  // A lag code or link option that names the calendar does not block the deletion, unlike a task
  // or a resource.
  ASSERT_TRUE(document->DeleteCalendar(1, message, false)) << message;

  EXPECT_EQ(document->GetTask(onStandard)->Calendar, 0);
  EXPECT_EQ(document->GetTask(onSixDay)->Calendar, 1);
  EXPECT_EQ(document->GetTask(noCalendar)->Calendar, -1);
  EXPECT_EQ(document->GetResource(crew)->Calendar, 1);
  // The work calendar was not set by hand for this resource, yet it follows the assigned calendar
  // to its new number.
  EXPECT_EQ(document->GetResource(crew)->WorkCalendar, 1);
  EXPECT_EQ(document->GetResource(rig)->Calendar, 0);
  // A temporary calendar keeps its slot when a plan calendar is deleted, so this reference must
  // not be lowered.
  EXPECT_EQ(document->GetResource(rig)->WorkCalendar, temporary);
  // Resources without a calendar keep none.
  for (int r = 0; r < crew; ++r) EXPECT_EQ(document->GetResource(r)->Calendar, -1) << r;
  // Code 3 drops to 2 with its calendar, code 2 loses its calendar and becomes 0, and code 1 names
  // calendar 0, which did not move. The fixed codes stay.
  const int expectedCodes[] = {2, 0, 1, 0, -1, -2, -3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(document->GetLink(i)->LagCalendar, expectedCodes[i]) << i;
  EXPECT_EQ(document->GetRecords().GetDefaultTask().Calendar, 1);
  EXPECT_EQ(document->Settings().defaultTask.Calendar, 1);
  EXPECT_EQ(document->Settings().options.FSLinkCalType, 2);
  // This option named the deleted calendar, so it falls back to 0 as the link code did.
  EXPECT_EQ(document->Settings().options.SSLinkCalType, 0);
  EXPECT_EQ(document->FindCalendar("6 Day"), 1);
}

// ---- The default task in its two forms ----

TEST(DefaultTaskRecord, TakesTheSettingsOfANewPlanAndTheProfile) {
  DocumentTestContext test;
  // The profile has to be filled before the plan is made, since the new plan takes its default
  // task from it.
  test.GetProfile().WriteProfileString("Options\\DefaultTask", "ID", "ab0100+5");
  test.GetProfile().WriteProfileString("Options\\DefaultTask", "Description", "Profile task");
  test.GetProfile().WriteProfileString("Options\\DefaultTask", "WBS", "1.2");
  test.GetProfile().WriteProfileInt("Options\\DefaultTask", "RemainingDuration", 3);
  test.GetProfile().WriteProfileInt("Options\\DefaultTask", "Priority", 70);
  test.GetProfile().WriteProfileInt("Options\\DefaultTask", "Calendar", 2);
  const auto document = test.MakeNewPlan();
  const CTask& record = document->GetRecords().GetDefaultTask();
  // The ID template is put into capitals on its way to the record.
  EXPECT_EQ(record.ID, "AB0100+5");
  EXPECT_EQ(record.Description, "Profile task");
  EXPECT_EQ(record.WBS, "1.2");
  EXPECT_EQ(record.RemainingDuration, 3);
  EXPECT_EQ(record.Priority, 70);
  EXPECT_EQ(record.Calendar, 2);
}

TEST(DefaultTaskRecord, HandOversCopyTheSharedMembersEachWay) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  // This refers to the document's own settings, so the checks further down see what the document
  // writes there.
  PlanDefaultTask& settings = document->Settings().defaultTask;
  settings.Description = "From the options dialog";
  settings.OBS = "Site";
  settings.Comment = "c";
  document->ApplyDefaultTaskSettings();
  EXPECT_EQ(document->GetRecords().GetDefaultTask().Description, "From the options dialog");
  EXPECT_EQ(document->GetRecords().GetDefaultTask().OBS, "Site");
  EXPECT_EQ(document->GetRecords().GetDefaultTask().Comment, "c");

  // A plan file replaced the record.
  CTask& record = document->GetRecords().GetDefaultTask();
  record.ID = "x0500+50";
  record.Description = "From the file";
  record.Calendar = 1;
  record.Priority = 20;
  document->TakeDefaultTaskSettingsFromRecord();
  // The template x0500+50 is taken apart into the prefix X, the number 500 with four digits, and
  // the step 50. The digit count is what keeps the leading zero.
  EXPECT_EQ(settings.ID, "X0500+50");
  EXPECT_EQ(settings.IdPrefix, "X");
  EXPECT_EQ(settings.IdNumber, 500);
  EXPECT_EQ(settings.IdDigits, 4);
  EXPECT_EQ(settings.IdIncrement, 50);
  EXPECT_EQ(settings.Description, "From the file");
  EXPECT_EQ(settings.Calendar, 1);
  EXPECT_EQ(settings.Priority, 20);
  // The capitals go back into the record, so both forms hold the same template.
  EXPECT_EQ(record.ID, "X0500+50");

  // A record whose ID is no template takes the settings' template back.
  record.ID = "NOPLUS";
  record.Description = "Kept";
  document->TakeDefaultTaskSettingsFromRecord();
  // Without a plus sign and a step the ID is refused, but just the ID: the other members are still
  // taken, as the description shows.
  EXPECT_EQ(settings.ID, "X0500+50");
  EXPECT_EQ(record.ID, "X0500+50");
  EXPECT_EQ(settings.Description, "Kept");
}

}  // namespace

}  // namespace quel
