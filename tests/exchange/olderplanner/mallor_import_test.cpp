/*
 * Writes small projects to disk in the older planner's file format, imports them and checks the
 * plan that results. Most tests share one site project: the fixture imports it afresh for each,
 * and each looks at one area, such as calendars, resources or links. The others build or alter a
 * project themselves to cover a missing or damaged file, late actual dates, hourly planning and a
 * bad path. The expected values depend on the numbers in the project builder, so a change there
 * has to be carried into the checks.
 */
#include "exchange/olderplanner/mallor_import.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "model/dates/plan_dates.h"
#include "model/links/link_ends.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/olderplanner/mallor_import_run.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"

namespace quel {
namespace {

// A small site project: two calendars, holidays, three resources (one of
// a kind the import skips), activities with progress, constraints, a
// milestone and a meeting, log lines, a WBS code, assignments and links of
// every type with one closing a loop.
MallorTestProject SiteProject() {
  MallorTestProject project;
  // The first date becomes the plan's start and the second its data date. The 5 after them gives a
  // plan in days; the hourly project below uses 3.
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 22), 5, "Site Works");
  project.AddCalendar({1, 5, "Five day", {68, 68, 68, 68, 68, 0, 0}});
  project.AddCalendar({2, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
  // One pair is enough to turn ABCD into AB.CD. No WBS nodes are written, so the plan gets no
  // summaries and its six tasks are the six activities.
  project.WbsMask({{2, '.'}});
  project.Holiday(1, MallorDateNumber(2024, 1, 15), 0);
  // Calendar number 32 and the year 1970 mark a holiday that returns yearly in both calendars,
  // whereas the one before it closes a single day of calendar 1.
  project.Holiday(32, MallorDateNumber(1970, 12, 25), 0);
  // The price is in hundredths: 4550 is checked as 45.5.
  project.Resource("CARP", "Carpenter", "hrs", 4550, {{3, 0}});
  // The date of a supply step is its last day: 10 cranes up to 31 January, so the 5 that follow
  // start on 1 February. A step with date 0 has no end.
  project.Resource("CRANE", "Crane", "", 1250, {{10, MallorDateNumber(2024, 1, 31)}, {5, 0}});
  // The closing 2 is the kind that the import skips.
  project.Resource("OLD", "Retired", "", 0, {}, 2);
  // Code 99 turns the early date into an actual start, and 600 tenths are 60 percent.
  project.Activity({.id = "A100", .description = "Site setup", .calendar = 1, .planned = 5, .remaining = 2,
                    .earlyCode = 99, .early = MallorDateNumber(2024, 1, 8), .percentTenths = 600});
  project.Activity({.id = "A110", .description = "Foundations", .calendar = 1, .planned = 10, .remaining = 10});
  project.Activity({.id = "A120", .description = "Frame", .calendar = 2, .planned = 15, .remaining = 15,
                    .earlyCode = 1, .early = MallorDateNumber(2024, 2, 12)});
  project.Activity({.id = "M130", .description = "Handover", .status = '2', .type = 4});
  project.Activity({.id = "A140", .description = "Review meeting", .calendar = 2, .planned = 1, .remaining = 1,
                    .lateCode = 4, .late = MallorDateNumber(2024, 3, 29), .type = 2});
  // The bar is dropped from the ID, so the task is found as A150. Its early code 7 sets the nudge
  // date, where code 1 on A120 sets a start constraint.
  project.Activity({.id = "A|150", .description = "Snagging", .planned = 3, .remaining = 3, .earlyCode = 7,
                    .early = MallorDateNumber(2024, 3, 4)});
  // The lines are entered in reverse to show that their numbers decide the order in the notes.
  project.Log("A100", 2, "second line");
  project.Log("A100", 1, "first line");
  // A log line for an unknown activity must not stop the import.
  project.Log("ZZZ", 1, "no such activity");
  project.Wbs("A100", "ABCD");
  project.Assignment("A110", "CARP", 8000, 0, 8000);
  // Same activity and resource as the assignment before. The later one replaces it, so the budget
  // is 40, neither 80 nor their sum.
  project.Assignment("A110", "CARP", 4000, 0, 4000);
  project.Assignment("A120", "CRANE", 1500, 0, 1500);
  project.Link({"A100", "A110", 2, 0});
  project.Link({"A110", "A120", 1, 2});
  project.Link({"A120", "M130", 3, 0});
  // Type 7 comes in as a finish to start link, like type 2. Type 1 is start to start and type 3
  // finish to finish.
  project.Link({"A110", "A140", 7, 0});
  // Closes the loop A100, A110, A120, A100. It has to be added last, so that the other links are
  // in place when it is refused.
  project.Link({"A120", "A100", 2, 0});
  return project;
}

class MallorSiteImport : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the plan
  // without checking the import again.
  void SetUp() override { ASSERT_EQ(run.Import(SiteProject().Write(run.Folder())), 1) << run.AllWarnings(); }
  MallorImportRun run;
};

TEST_F(MallorSiteImport, HeaderGivesTheDatesTitlesAndOptions) {
  CBrenmoDoc& plan = run.Plan();
  // Planning in days gives one unit a day, against 24 in the hourly project.
  EXPECT_EQ(plan.GetSubUnitsPerDay(), 1);
  EXPECT_EQ(plan.PlanInfo().StartDate, run.Day(2024, 1, 8));
  EXPECT_EQ(plan.PlanInfo().TimeNow, run.Day(2024, 1, 22));
  EXPECT_EQ(plan.PlanInfo().Title, "Site Works");
  EXPECT_EQ(plan.PlanInfo().Company, "Test Builders Ltd");
  EXPECT_EQ(plan.PlanInfo().SubTitle1, "Phase 1");
  EXPECT_TRUE(plan.Settings().options.RetainedLogic);
  // The lag of each link type is counted in the predecessor's calendar.
  for (int kind : {plan.Settings().options.SSLinkCalType, plan.Settings().options.SFLinkCalType,
                   plan.Settings().options.FSLinkCalType, plan.Settings().options.FFLinkCalType})
    EXPECT_EQ(kind, kLagCalendarPredecessor);
  const PlanFileValues& values = plan.GetFileCompanion().values;
  // The plan remembers the project's name and folder.
  EXPECT_EQ(values.olderPlannerText, "ABCD");
  EXPECT_EQ(values.olderPlannerSource, run.Folder().string());
  EXPECT_EQ(run.WindowsMade(), 1);
  EXPECT_TRUE(run.Warned("Opening project from..."));
}

// Weekdays count from Monday as 0, so 5 and 6 are the weekend. The dates are chosen so that the
// weekend can't explain the result: 15 January 2024 is a Monday, and 25 December falls on a
// Wednesday in 2024 and a Thursday in 2031.
TEST_F(MallorSiteImport, CalendarsTakeTheirWeeksNamesAndHolidays) {
  CBrenmoDoc& plan = run.Plan();
  PlanCalendars& calendars = plan.GetCalendars();
  // Calendars are named "cal", their number, a blank and their own name, so the lookup needs the
  // whole text.
  const int five = plan.FindCalendar("cal1 Five day");
  const int seven = plan.FindCalendar("cal2 Seven day");
  ASSERT_GE(five, 0);
  ASSERT_GE(seven, 0);
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(five, 5));
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(five, 6));
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(seven, 6));
  EXPECT_FALSE(calendars.IsWorkingPeriod(five, run.Day(2024, 1, 15)));
  EXPECT_TRUE(calendars.IsWorkingPeriod(five, run.Day(2024, 1, 16)));
  // The yearly holiday of every calendar, in any year of the axis.
  for (int year : {2024, 2031})
    for (int calendar : {five, seven}) EXPECT_FALSE(calendars.IsWorkingPeriod(calendar, run.Day(year, 12, 25))) << year;
}

TEST_F(MallorSiteImport, ActivitiesCarryProgressConstraintsAndTypes) {
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 6);
  const CTask& setup = run.Task("A100");
  EXPECT_EQ(setup.Description, "Site setup");
  EXPECT_EQ(setup.OriginalDuration, 5);
  EXPECT_EQ(setup.RemainingDuration, 2);
  EXPECT_EQ(setup.ActualStart, run.Day(2024, 1, 8));
  EXPECT_DOUBLE_EQ(setup.EnteredPercentComplete, 60.0);
  EXPECT_EQ(setup.Calendar, plan.FindCalendar("cal1 Five day"));
  // Log lines are joined in number order, each with its number in two digits and a line break
  // behind it.
  EXPECT_EQ(setup.Notes1, "01: first line\r\n02: second line\r\n");
  EXPECT_EQ(setup.WBS, "AB.CD");
  // Comment holds raw activity codes during the import and has to be empty afterwards.
  EXPECT_TRUE(setup.Comment.empty());
  const CTask& frame = run.Task("A120");
  EXPECT_EQ(frame.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(frame.ConstraintDate, run.Day(2024, 2, 12));
  EXPECT_EQ(run.Task("M130").TaskType, kTaskFinishMilestone);
  const CTask& meeting = run.Task("A140");
  EXPECT_EQ(meeting.ConstraintType, kConstraintFinishOnOrBefore);
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(meeting, "Mallor Task Type"), "Meeting");
  const CTask& snagging = run.Task("A150");
  EXPECT_EQ(snagging.NudgeDate, run.Day(2024, 3, 4));
}

TEST_F(MallorSiteImport, ResourcesTakeTheirSupplyAndPrice) {
  const CResource& carpenter = run.Resource("CARP");
  // A unit is added to the description in brackets. The crane has none and keeps its plain
  // description.
  EXPECT_EQ(carpenter.Description, "Carpenter (hrs)");
  EXPECT_EQ(carpenter.SupplyType, kSupplyConstant);
  EXPECT_DOUBLE_EQ(carpenter.SupplyAmount, 3.0);
  ASSERT_EQ(carpenter.SubResourceCount(), 1);
  EXPECT_DOUBLE_EQ(carpenter.SubResources[0].Amount, 45.5);
  // The price is held as an amount of the sub-resource _LABOR, not on the carpenter itself.
  EXPECT_EQ(run.Plan().GetResource(carpenter.SubResources[0].Resource)->ID, "_LABOR");
  const CResource& crane = run.Resource("CRANE");
  EXPECT_EQ(crane.Description, "Crane");
  ASSERT_EQ(crane.SupplyType, kSupplyProfiled);
  ASSERT_EQ(crane.Supplies.size(), 2u);
  EXPECT_DOUBLE_EQ(crane.Supplies[0].Supply, 10.0);
  // The first step carries no start date in the source, so it begins with the plan.
  EXPECT_EQ(crane.Supplies[0].Date, run.Plan().PlanInfo().StartDate);
  EXPECT_DOUBLE_EQ(crane.Supplies[1].Supply, 5.0);
  EXPECT_EQ(crane.Supplies[1].Date, run.Day(2024, 2, 1));
  int skipped = -1;
  EXPECT_FALSE(run.Plan().FindResourceIndexById("OLD", skipped));
}

TEST_F(MallorSiteImport, AnAssignmentOfTheSameResourceReplacesTheEarlierOne) {
  CBrenmoDoc& plan = run.Plan();
  const CTask& foundations = run.Task("A110");
  ASSERT_EQ(foundations.AssignmentCount, 1);
  const CAssignment& assignment = *plan.GetAssignment(foundations.FirstAssignment);
  EXPECT_DOUBLE_EQ(assignment.Budget, 40.0);
  EXPECT_DOUBLE_EQ(assignment.Remaining, 40.0);
}

TEST_F(MallorSiteImport, LinksTakeTheirTypesAndALoopIsRefusedInTheLog) {
  CBrenmoDoc& plan = run.Plan();
  std::map<std::string, int> kinds;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    for (int l = 0; l < task.PredecessorCount; ++l) {
      const CLink* link = plan.GetLink(task.FirstLink + l);
      if (link == nullptr || IsHierarchyLinkKind(link->Kind)) continue;
      // Packs kind and lag into one number to compare both at once: start to start with lag 2 is
      // its kind times 100, plus 2.
      kinds[plan.GetTask(link->Task)->ID + ">" + task.ID] = link->Kind * 100 + link->Lag;
    }
  }
  const std::map<std::string, int> expected = {{"A100>A110", kLinkFinishToStart * 100},
                                               {"A110>A120", kLinkStartToStart * 100 + 2},
                                               {"A120>M130", kLinkFinishToFinish * 100},
                                               {"A110>A140", kLinkFinishToStart * 100}};
  // Comparing whole maps also proves that the refused link from A120 to A100 is absent.
  EXPECT_EQ(kinds, expected);
  EXPECT_TRUE(run.Warned("WARNING: Logical loop between A120 and A100 detected: Link NOT added"));
}

// Without the resources file the assignments have nothing to point at and are left out, while the
// six activities still come in.
TEST(MallorImport, AMissingFileIsLoggedAndTheImportGoesOn) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(SiteProject().Write(run.Folder(), {"RES"})), 1) << run.AllWarnings();
  EXPECT_TRUE(run.Warned("ERROR: could not read..."));
  EXPECT_EQ(run.Task("A110").AssignmentCount, 0);
  EXPECT_EQ(run.Plan().GetTaskCount(), 6);
}

TEST(MallorImport, ActualDatesPastTheDataDateAreWarnedOf) {
  MallorImportRun run;
  MallorTestProject project = SiteProject();
  // Code 99 on both dates makes them actual. They fall one and two days after the data date of 22
  // January, which brings the warning but leaves the dates unchanged.
  project.Activity({.id = "A200", .description = "Done late", .planned = 2, .remaining = 0, .earlyCode = 99,
                    .lateCode = 99, .early = MallorDateNumber(2024, 1, 23), .late = MallorDateNumber(2024, 1, 24)});
  ASSERT_EQ(run.Import(project.Write(run.Folder())), 1) << run.AllWarnings();
  EXPECT_TRUE(run.Warned("WARNING: Plan contains actual dates later than the current Data Date"));
  const CTask& done = run.Task("A200");
  EXPECT_EQ(done.ActualStart, run.Day(2024, 1, 23));
  EXPECT_EQ(done.ActualFinish, run.Day(2024, 1, 24));
}

TEST(MallorImport, ADamagedActivitiesFileStillGivesAPlan) {
  MallorImportRun run;
  const std::filesystem::path directory = SiteProject().Write(run.Folder());
  const std::filesystem::path activities = run.Folder() / "ABCDact.mallor";
  BtrieveBytes bytes = ReadBytesFile(activities);
  // Cutting off the last third leaves a file that opens but ends too early. The import still has
  // to return 1 and log the damage.
  bytes.resize(bytes.size() * 2 / 3);
  WriteBytesFile(activities, bytes);
  EXPECT_EQ(run.Import(directory), 1) << run.AllWarnings();
  EXPECT_TRUE(run.Warned("appears to be corrupted")) << run.AllWarnings();
}

TEST(MallorImport, AnHourlyProjectKeepsItsWorkingHours) {
  MallorImportRun run;
  MallorTestProject project;
  // Times are in quarter hours: 32 is eight in the morning, which the last check finds as hour 8
  // of the data date.
  project.Header(MallorDateNumber(2024, 1, 8, 32), MallorDateNumber(2024, 1, 10, 32), 3, "Shifts");
  // Friday's work runs to two in the morning.
  project.AddCalendar({1, 3, "Shift", {68, 68, 68, 68, 104, 0, 0}, {32, 32, 32, 32, 32, 0, 0}});
  project.Activity({.id = "H1", .description = "Pour", .planned = 16, .remaining = 16});
  ASSERT_EQ(run.Import(project.Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  EXPECT_EQ(plan.GetSubUnitsPerDay(), 24);
  const int shift = plan.FindCalendar("cal1 Shift");
  ASSERT_GE(shift, 0);
  PlanCalendars& calendars = plan.GetCalendars();
  // The day runs from 32 to 68 quarters, that is from 8 to 17 hours. Hour 8 is the first to work
  // and hour 16 the last, as the end is not included.
  EXPECT_FALSE(calendars.IsWorkWeekPeriod(shift, 0, 7));
  EXPECT_TRUE(calendars.IsWorkWeekPeriod(shift, 0, 8));
  EXPECT_TRUE(calendars.IsWorkWeekPeriod(shift, 0, 16));
  EXPECT_FALSE(calendars.IsWorkWeekPeriod(shift, 0, 17));
  // Friday ends at 104 quarters, or 26 hours, two more than the day has. The surplus goes to
  // Saturday, whose hours 0 and 1 work though it has no hours of its own.
  EXPECT_TRUE(calendars.IsWorkWeekPeriod(shift, 4, 23));
  EXPECT_TRUE(calendars.IsWorkWeekPeriod(shift, 5, 0));
  EXPECT_TRUE(calendars.IsWorkWeekPeriod(shift, 5, 1));
  EXPECT_FALSE(calendars.IsWorkWeekPeriod(shift, 5, 2));
  // Durations are in hours in such a plan, so 16 stays 16 and is not turned into days.
  EXPECT_EQ(run.Task("H1").OriginalDuration, 16);
  EXPECT_EQ(plan.PlanInfo().TimeNow % 24, 8);
}

// Calls the reader directly with a bare file name. The result 0 comes with a message, and the
// missing progress window shows that the path is checked before one is made.
TEST(MallorImport, APathWithoutAFolderIsRefusedBeforeAnyProgress) {
  ImportTestContext test;
  auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  EXPECT_EQ(ImportMallor(run, "ABCDdir.mallor"), 0);
  ASSERT_FALSE(prompt->Messages().empty());
  EXPECT_EQ(prompt->Messages().back().text, "Invalid project path");
  EXPECT_EQ(run.GetProgressWindow(), nullptr);
}

}  // namespace
}  // namespace quel
