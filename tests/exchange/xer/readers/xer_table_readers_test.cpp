/*
 * Runs one whole XER import per test and compares the resulting plan and its warnings with values
 * written by hand. The fixture's constructor does all the work: it copies the data file into the
 * test's folder, optionally with one more row, scripts the answers to the import's questions, runs
 * the import and keeps the result code and warnings. Each test body then only reads that finished
 * state, first through the result code, because the plan accessor needs an import that produced a
 * plan. The derived fixture passes a row that closes a loop, so the same expectations are checked
 * on a file whose links cannot all be accepted.
 */
#include "exchange/xer/readers/xer_table_readers.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_import.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kTableData = SourceTreePath("tests/data/xer");

// tasks_and_links.xer imported with project NORTH in hour planning: the
// expected plan is written out from the file by hand.
class XerTableReadersTest : public ::testing::Test {
 protected:

  // `extraLine`: a line put before the file's end line in the copy imported.
  explicit XerTableReadersTest(const std::string& extraLine = {}) : prompt_(std::make_shared<XerScriptedPrompt>()) {
    // Binary mode and splitting at "\n" leave a "\r" at the end of each line, so the copy keeps
    // the line ends of the source. `extraLine` is inserted as it stands and must bring its own
    // "\r\n".
    std::ifstream source(kTableData / "tasks_and_links.xer", std::ios::binary);
    std::string content;
    for (std::string line; std::getline(source, line);)
      content += (line.starts_with("%E") ? extraLine : std::string()) + line + "\n";
    const std::filesystem::path file = test_.WriteFile("tasks_and_links.xer", content);
    test_.Context().SetPrompt(prompt_);
    // The choices are the first project of the list with hour planning, then no to "all projects"
    // and no to "organise by WBS". The script has to be in place before the import runs, since the
    // import takes its answers from it.
    prompt_->ScriptChoice({0, kXerPlanHours}, {false, false}, {"", "8"});
    XerTestImport done = RunXerTestImport(test_, file);
    result_ = done.result;
    warnings_ = std::move(done.warnings);
  }

  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  // A missing ID is recorded as a failure and the first task is returned instead, so the calling
  // test goes on and reports its other mismatches too. ASSERT_TRUE cannot be used here because it
  // needs a function returning void. The plan must hold at least one task.
  const CTask& Task(const std::string& id) {
    int index = -1;
    EXPECT_TRUE(Plan().FindTaskIndexById(id, index)) << id;
    return *Plan().GetTask(std::max(index, 0));
  }
  // The plan time of a date text of the file (start flag as the readers use it).
  int PlanTime(const std::string& text, int start) {
    // The parse result is dereferenced unchecked, so `text` must be a valid XER date such as
    // "2009-03-02 08:00".
    return DateTimeToPlanTime(Plan(), *ParseXerDateText(text), start);
  }
  // (predecessor, successor, kind, lag) from the successors' predecessor entries.
  std::vector<std::tuple<std::string, std::string, int, int>> Links() {
    std::vector<std::tuple<std::string, std::string, int, int>> links;
    for (int i = 0; i < Plan().GetTaskCount(); ++i) {
      const CTask& task = *Plan().GetTask(i);
      for (int k = 0; k < task.PredecessorCount; ++k) {
        // A task's predecessor entries lie side by side in the plan's link table, from FirstLink
        // on for PredecessorCount entries, and `link.Task` is the index of the predecessor.
        const CLink& link = *Plan().GetLink(task.FirstLink + k);
        links.emplace_back(Plan().GetTask(link.Task)->ID, task.ID, link.Kind, link.Lag);
      }
    }
    // Sorting makes the comparison independent of task and link order. Duplicates are kept, so a
    // link entered twice would still fail a test.
    std::sort(links.begin(), links.end());
    return links;
  }
  bool HasWarning(const std::string& text) const {
    // Whole texts are compared, so the double spaces and punctuation in the expected messages
    // matter.
    return std::find(warnings_.begin(), warnings_.end(), text) != warnings_.end();
  }
  std::string AllWarnings() const {
    std::string all;
    for (const std::string& w : warnings_) all += w + "\n";
    return all;
  }

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  // Starts at 0, while the tests expect 1.
  int result_ = 0;
  std::vector<std::string> warnings_;
};

TEST_F(XerTableReadersTest, TheChosenProjectSetsThePlansDatesTitleAndPlanningUnit) {
  ASSERT_EQ(result_, 1);
  // With 24 units in a day one plan time unit is an hour; the hour arithmetic in the other tests
  // rests on this.
  EXPECT_EQ(Plan().GetSubUnitsPerDay(), 24);
  // The start is the hour that begins at 08:00, as an activity's start is.
  EXPECT_EQ(Plan().PlanInfo().StartDate, PlanTime("2009-03-02 08:00", 1));
  EXPECT_EQ(Plan().PlanInfo().TimeNow, PlanTime("2009-03-09 08:00", 1));
  EXPECT_EQ(Plan().PlanInfo().Title, "NORTH");
}

struct ExpectedTask {
  std::string id;
  std::string description;
  int type;
  // Both durations are in plan units, here hours.
  int remaining;
  int original;
  std::string calendar;  // empty: none
  int constraint;
};

TEST_F(XerTableReadersTest, ActivitiesOfTheChosenProjectBecomeTasks) {
  ASSERT_EQ(result_, 1);
  // X1 names a calendar that cannot be found and is expected to get the plan's first one, whatever
  // its name is.
  const std::string firstCalendar = Plan().GetCalendarNames().front();
  const std::vector<ExpectedTask> expected{
      {"A100", "Survey", kTaskNormal, 16, 16, "Office", kConstraintNone},
      {"A100-1", "Design", kTaskNormal, 8, 8, "Office", kConstraintNone},
      {"A100-2", "Build", kTaskNormal, 1, 0, "Office", kConstraintStartOnOrAfter},
      {"M1", "Start", kTaskStartMilestone, 0, 0, "Office", kConstraintNone},
      {"C1", "Fixed finish", kTaskNormal, 8, 8, "Office", kConstraintFinishOn},
      {"C2", "Late", kTaskNormal, 8, 8, "Office", kConstraintAsLateAsPossible},
      {"X1", "Lost calendar", kTaskNormal, 0, 0, firstCalendar, kConstraintNone},
      {"H1", "Support", kTaskHammock, 0, 0, "", kConstraintNone},
      {"B1", "Bad date", kTaskNormal, 8, 8, "Office", kConstraintNone},
  };
  // Equal counts together with finding each of the nine distinct IDs below prove that there is no
  // task beyond the expected ones.
  ASSERT_EQ(Plan().GetTaskCount(), static_cast<int>(expected.size()));
  for (const ExpectedTask& e : expected) {
    const CTask& task = Task(e.id);
    EXPECT_EQ(task.Description, e.description) << e.id;
    EXPECT_EQ(task.TaskType, e.type) << e.id;
    EXPECT_EQ(task.RemainingDuration, e.remaining) << e.id;
    EXPECT_EQ(task.OriginalDuration, e.original) << e.id;
    // A task without a calendar, like the hammock H1, holds index -1. FindCalendar also gives -1
    // for an unknown name, so "Office" has to exist for this check to mean something; the calendar
    // test asserts that.
    EXPECT_EQ(task.Calendar, e.calendar.empty() ? -1 : Plan().FindCalendar(e.calendar)) << e.id;
    EXPECT_EQ(task.ConstraintType, e.constraint) << e.id;
    EXPECT_EQ(task.ProjectNumber, 101) << e.id;
    EXPECT_EQ(Plan().GetTaskUserFieldTextByName(task, "Varendel Project ID"), "101") << e.id;
  }
  // W1 belongs to project WEST, which was not chosen.
  EXPECT_FALSE(Plan().FindTaskById("W1"));
  // A finish constraint is converted with start flag 0, unlike the start dates, which use 1.
  EXPECT_EQ(Task("C1").ConstraintDate, PlanTime("2009-03-20 17:00", 0));
  EXPECT_TRUE(Task("C1").AlwaysCritical);
  // As late as possible needs no date, and 0 stands for none.
  EXPECT_EQ(Task("C2").ConstraintDate, 0);
  // A start milestone's actual finish is the period before its actual start.
  EXPECT_EQ(Task("M1").ActualStart, PlanTime("2009-03-02 09:00", 1));
  // Checks the hour of the day without relying only on PlanTime, which uses the same conversion as
  // the expectation above.
  EXPECT_EQ(Task("M1").ActualStart % 24, 9);  // the hour from 09:00
  EXPECT_EQ(Task("M1").ActualFinish, Task("M1").ActualStart - 1);
  EXPECT_EQ(Plan().GetTaskUserFieldTextByName(Task("M1"), "Varendel Task Type"), GetXERTaskTypeText("TT_Mile"));
}

// The first lag is 2.50 hours in the file and becomes 3 whole hours. The file names the link from
// A100 to A100-1 more than once, yet it may appear only once here.
TEST_F(XerTableReadersTest, LinksJoinTheImportedTasksWithTheirLagsInPlanUnits) {
  ASSERT_EQ(result_, 1);
  const std::vector<std::tuple<std::string, std::string, int, int>> expected{
      {"A100", "A100-1", kLinkFinishToStart, 3},
      {"A100-1", "A100-2", kLinkStartToStart, 4},
  };
  EXPECT_EQ(Links(), expected);
}

// The same file with a link that closes a loop: the links go into the plan
// one by one through its own checks, with the same result and messages.
class XerLinksOneByOneTest : public XerTableReadersTest {
 protected:
  // The row makes task 3 (A100-2) a predecessor of task 1 (A100). With A100 to A100-1 to A100-2
  // already linked, that closes the loop. The base constructor runs the import, so the row must be
  // handed to it and cannot be added later.
  XerLinksOneByOneTest() : XerTableReadersTest("%R\t10\t1\t3\t101\t101\tPR_FF\t0\t\r\n") {}
};

TEST_F(XerLinksOneByOneTest, ALinkClosingALoopIsRefusedAndTheOthersStay) {
  ASSERT_EQ(result_, 1);
  const std::vector<std::tuple<std::string, std::string, int, int>> expected{
      {"A100", "A100-1", kLinkFinishToStart, 3},
      {"A100-1", "A100-2", kLinkStartToStart, 4},
  };
  EXPECT_EQ(Links(), expected);
  // The first two messages are also expected from the file without the extra row; only the third
  // comes from the loop.
  for (const std::string& text :
       {std::string("WARNING: A100 to A100-1 FS Lag changed from 2.50 hours to 3.00 hours"),
        std::string("WARNING: The Finish to Start link between A100  and  A100-1 will not be added since it will "
                    "cause a loop or has already been added."),
        std::string("WARNING: The Finish to Finish link between A100-2  and  A100 will not be added since it will "
                    "cause a loop or has already been added.")})
    EXPECT_TRUE(HasWarning(text)) << text << "\nin\n" << AllWarnings();
  EXPECT_EQ(Plan().CheckLogicLoops(false), 0);
}

TEST_F(XerTableReadersTest, WhatCouldNotBeReadAsWrittenIsToldAndNothingIsLost) {
  ASSERT_EQ(result_, 1);
  // Durations become whole hours: 7.50 gives 8, and 0.20 gives 1 rather than 0, so a short
  // activity does not turn into one without duration.
  for (const std::string& text : {
           std::string("WARNING: A100 Name changed to A100-1 since more than one task with this name was imported"),
           std::string("WARNING: A100 Name changed to A100-2 since more than one task with this name was imported"),
           std::string("WARNING: A100-1 Duration changed from 7.50 hours to 8.00 hours"),
           std::string("WARNING: A100-2 Duration changed from 0.20 hours to 1.00 hours"),
           std::string("WARNING: A100 to A100-1 FS Lag changed from 2.50 hours to 3.00 hours"),
           std::string("WARNING: The Finish to Start link between A100  and  A100-1 will not be added since it will "
                       "cause a loop or has already been added."),
           std::string("WARNING: A100-2 to C1, Link type PR_XX is not supported"),
           // A predecessor that is no activity of its own project is a damaged row, not an outside link.
           std::string("WARNING: 1 TASKPRED rows naming an activity that is not in the file passed over; the first: "
                       "line 36: task_id 1, pred_task_id 999"),
           std::string("1 records of the file were left out; the import log names them."),
           std::string("WARNING:  The calendar Idle has no working days or exception set so is not valid.  Idle has "
                       "been set to the default 5 day working week."),
           std::string("WARNING: Line 23 of table TASK: \"03/02/2009\" is not a date and was read as no date."),
       })
    EXPECT_TRUE(HasWarning(text)) << text << "\nin\n" << AllWarnings();
  // Only this fragment is looked for, anywhere in the joined warnings.
  EXPECT_NE(AllWarnings().find("WARNING - Calendar not found"), std::string::npos);
  // The row with predecessor 999 must be counted as a damaged row and must not raise the message
  // about outside links.
  EXPECT_FALSE(HasWarning("WARNING External link data is not available."));
  // The unreadable date leaves the activity in the plan with no actual start, which is 0.
  EXPECT_EQ(Task("B1").ActualStart, 0);
}

TEST_F(XerTableReadersTest, LinksToOtherProjectsAreListedAndAnOutsidePredecessorConstrains) {
  ASSERT_EQ(result_, 1);
  const CTask& build = Task("A100-2");
  // The predecessor WEST-W2 is not imported, so its effect on A100-2 is kept as a date constraint.
  EXPECT_EQ(build.ConstraintDate, PlanTime("2009-03-09 08:00", 1));
  EXPECT_EQ(build.Notes2, "Task A100-2 has an external link attached.  This is represented in Varendel Risk Analysis "
                          "by a start on or after constraint.");
  EXPECT_EQ(Plan().GetTaskUserFieldTextByName(build, "Varendel external predecessors"), "WEST-W2[SS;8]");
  EXPECT_EQ(Plan().GetTaskUserFieldTextByName(Task("C1"), "Varendel external successors"), "WEST-W1");
  // C2 already has a constraint, so the outside link may only leave a note and must not replace
  // the type.
  const CTask& late = Task("C2");
  EXPECT_EQ(late.ConstraintType, kConstraintAsLateAsPossible);
  EXPECT_EQ(late.Notes2, "Task C2 has an external project link.  This is represented in Varendel Risk Analysis by a "
                         "start on or after constraint, but due to there already being a constraint on this task the "
                         "original will take precedence.");
}

TEST_F(XerTableReadersTest, CalendarsTakeTheirWorkWeeksAndExceptionDays) {
  ASSERT_EQ(result_, 1);
  CBrenmoDoc& plan = Plan();
  const int office = plan.FindCalendar("Office");
  ASSERT_GE(office, 0);
  EXPECT_GE(plan.FindCalendar("Office in NORTH"), 0);
  EXPECT_EQ(plan.FindCalendar("Elsewhere"), -1);
  EXPECT_EQ(plan.FindCalendar("<No Calendar>"), -1);
  // Midnight is the base for the checks below: `monday + h` is the hour that begins at h:00.
  const int monday = PlanTime("2009-03-02 00:00", 0);
  // Monday 08:30-12:00 and 13:00-17:00: hours 8-11 and 13-16.
  std::vector<int> mondayHours;
  // Collecting the hours first lets a failure show the whole day. The 08:30 start makes all of
  // hour 8 work, and hour 12 is the break.
  for (int h = 0; h < 24; ++h)
    if (plan.IsWorkingPeriod(office, monday + h)) mondayHours.push_back(h);
  EXPECT_EQ(mondayHours, (std::vector<int>{8, 9, 10, 11, 13, 14, 15, 16}));
  // Sunday free; Saturday's 17:00-08:00 is no working period.
  for (int h = 0; h < 24; ++h) {
    // One day before Monday is Sunday, and five days after it is Saturday.
    EXPECT_FALSE(plan.IsWorkingPeriod(office, monday - 24 + h)) << h;
    EXPECT_FALSE(plan.IsWorkingPeriod(office, monday + 5 * 24 + h)) << h;
  }
  // 1 January 2009 (day 39814) is free, 2 January works 10:00-12:00 only.
  const int newYear = PlanTime("2009-01-01 00:00", 0);
  EXPECT_FALSE(plan.IsWorkingPeriod(office, newYear + 9));
  // A week later, on Thursday 8 January, the same hour works, so the free day belongs to the date
  // and not to the weekday.
  EXPECT_TRUE(plan.IsWorkingPeriod(office, newYear + 7 * 24 + 9));
  EXPECT_FALSE(plan.IsWorkingPeriod(office, newYear + 24 + 9));
  EXPECT_TRUE(plan.IsWorkingPeriod(office, newYear + 24 + 10));
  // The end is exclusive: work until 12:00 makes hour 11 the last one.
  EXPECT_FALSE(plan.IsWorkingPeriod(office, newYear + 24 + 12));
  // A calendar without a working day works as the standard one.
  const int idle = plan.FindCalendar("Idle");
  const int standard = plan.GetStandardCalendar();
  // Compares all 168 hours of a week, so a difference on any weekday shows.
  for (int h = 0; h < 7 * 24; ++h)
    EXPECT_EQ(plan.IsWorkingPeriod(idle, monday + h), plan.IsWorkingPeriod(standard, monday + h)) << h;
}

}  // namespace
}  // namespace quel
