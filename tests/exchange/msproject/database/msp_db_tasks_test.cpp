// The task table of a project database: identity and final IDs, durations
// and their rounding warnings, actual and scheduled dates, constraints,
// calendars, costs and the summary structure from the outline numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "tests/exchange/msproject/database/msp_db_tables.h"
#include "tests/exchange/msproject/database/msp_import_run.h"

namespace quel {
namespace {

// Monday 1 January 2024 is OLE day 45292; 480 minutes a day.
constexpr std::string_view kTasksSql = R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_INFO_START_DATE DATETIME,
  PROJ_OPT_MINUTES_PER_DAY INTEGER);
INSERT INTO MSP_PROJECTS VALUES (1, 'Outline', 45292.0, 480);
INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_OUTLINE_NUM, TASK_WBS, TASK_IS_MILESTONE,
  TASK_IS_SUMMARY, TASK_REM_DUR, TASK_BASE_DUR, TASK_DUR_FMT, TASK_CONSTRAINT_TYPE, TASK_CONSTRAINT_DATE,
  TASK_ACT_START, TASK_ACT_FINISH, TASK_FINISH_DATE, TASK_FIXED_COST, TASK_BASE_COST) VALUES
  (1, -65535, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 0, 0, 'Outline', '0', NULL, 0, -1, 9600, 9600, 53, 0, NULL, NULL, NULL, NULL, 0, 0),
  (1, 1, 1, 'Site', '1', 'W.1', 0, -1, 9600, 9600, 39, 0, NULL, NULL, NULL, NULL, 0, 0),
  (1, 2, 2, 'Fence', '1.1', NULL, 0, 0, 4800, 4800, 7, 3, NULL, NULL, NULL, 45296.7083333333, 0, 250000),
  (1, 3, 3, 'Dig', '1.2', NULL, 0, 0, 2400, 2400, 7, 4, NULL, NULL, NULL, NULL, 0, 0),
  (1, 4, 123456, 'Pour', '1.2.1', NULL, 0, 0, 100, 9600, 7, 0, NULL, NULL, 45296.7083333333, NULL, 0, 0),
  (1, 5, 23456, 'Again', '1.2', NULL, 0, 0, 14400, 14400, 8, 2, 45293.0, NULL, NULL, NULL, 150000, 0),
  (1, 6, 7, 'Handover', '2', NULL, -1, 0, 0, 0, 7, 0, NULL, NULL, NULL, 45296.7083333333, 0, 0),
  (2, 9, 9, 'Other project', '3', NULL, 0, 0, 4800, 4800, 7, 0, NULL, NULL, NULL, NULL, 0, 0);
)";

// Builds the shared database text and reads the summary structure back from the imported plan by
// final task ID. Plan() is the last plan the host holds, so Children and Parent make sense only
// after a successful Import.
class MspDatabaseTasks : public MspDatabaseImportRun {
 protected:
  // The table text has to come first: kTasksSql inserts into MSP_TASKS but creates only
  // MSP_PROJECTS.
  std::string TasksDatabase() { return std::string(kMspTasksTableSql) + std::string(kTasksSql); }
  // The final IDs of the task's children, in plan order.
  std::vector<std::string> Children(const std::string& id) {
    std::vector<std::string> children;
    // Matching goes by the parent's ID text, so it relies on final IDs being unique. An empty id
    // gives the top-level tasks, because Parent returns an empty text for them.
    for (int t = 0; t < Plan().GetTaskCount(); ++t)
      if (Parent(Plan().GetTask(t)->ID) == id) children.push_back(Plan().GetTask(t)->ID);
    return children;
  }
  std::string Parent(const std::string& id) {
    int parent = -1;
    if (!TaskById(id).GetParentIndex(parent)) return {};
    return Plan().GetTask(parent)->ID;
  }
};

// Durations are stored in tenths of a minute, so a day of 480 minutes is 4800. Fence's 4800 is 1
// day, Dig's 2400 is 0.50 and Pour's 100 is 0.02; this plan counts whole days, so the last two are
// changed and logged.
TEST_F(MspDatabaseTasks, RowsBecomeTasksWithFinalIdsDurationsAndTheirRoundingWarnings) {
  ASSERT_EQ(Import(Database(TasksDatabase())), 1);
  // Nine rows go in. Unique IDs -65535 and 0 and the row of project 2 give no task, which leaves
  // six.
  ASSERT_EQ(Plan().GetTaskCount(), 6) << "summary row, special rows and the other project's skipped";
  std::vector<std::string> ids;
  for (int t = 0; t < Plan().GetTaskCount(); ++t) ids.push_back(Plan().GetTask(t)->ID);
  EXPECT_EQ(ids, (std::vector<std::string>{"00001", "00002", "00003", "123456", "23456", "00007"}))
      << "padded to five digits, never cut";
  const CTask& fence = TaskById("00002");
  EXPECT_TRUE(fence.Comment.empty());
  EXPECT_EQ(fence.Description, "Fence");
  EXPECT_EQ(fence.WBS, "1.1") << "the outline number without a WBS";
  EXPECT_EQ(TaskById("00001").WBS, "W.1");
  EXPECT_EQ(fence.ExternalUnique, 2);
  EXPECT_EQ(Plan().GetTaskUserFieldTextByName(fence, "MSP ID"), "2");
  // The final ID comes from TASK_ID, while this field and ExternalUnique hold TASK_UID, here 4.
  EXPECT_EQ(Plan().GetTaskUserFieldTextByName(TaskById("123456"), "MSP Unique ID"), "4");
  EXPECT_EQ(Plan().GetTaskUserFieldTextByName(TaskById("123456"), "Outline Number"), "1.2.1");
  // Costs are stored in hundredths: 250000 becomes 2500.00.
  EXPECT_DOUBLE_EQ(fence.BaselineBudgetCost, 2500.0);

  EXPECT_EQ(fence.RemainingDuration, 1);
  EXPECT_FALSE(Logged("00002 Duration changed from 1.00 days to 1.00 days"));
  // The warning follows TASK_IS_SUMMARY, which is 0 for Dig, even though the outline numbers make
  // Dig a summary in the plan.
  EXPECT_TRUE(Logged("00003 Duration changed from 0.50 days to 1.00 days")) << "not a summary in the table";
  EXPECT_TRUE(Logged("00003 Original Duration changed from 0.50 days to 1.00 days"));
  const CTask& pour = TaskById("123456");
  // 100 / 4800 is about 0.02 and would round to 0, so the result is held at 1.
  EXPECT_EQ(pour.RemainingDuration, 1) << "a duration that was not zero never becomes zero";
  EXPECT_TRUE(Logged("123456 Duration changed from 0.02 days to 1.00 days"));
  // The original duration has its own column, TASK_BASE_DUR: 9600 / 4800 = 2.
  EXPECT_EQ(pour.OriginalDuration, 2);
  // 0 means no date, and the subtraction below would then prove nothing.
  ASSERT_NE(pour.ActualFinish, 0);
  EXPECT_EQ(pour.ActualStart, pour.ActualFinish - pour.OriginalDuration) << "no actual start: one duration earlier";
  for (const std::string& line : log_) EXPECT_EQ(line.rfind("00001 ", 0), std::string::npos) << "summaries: " << line;

  const CTask& again = TaskById("23456");
  // Duration format 8 selects the elapsed calendar, whose day has 24 hours: 14400 / 10 / 60 = 24
  // hours, one day. Counted in 480-minute days it would be 3.
  EXPECT_EQ(again.Calendar, Plan().FindCalendar(kMspElapsedCalendar)) << "elapsed days";
  EXPECT_EQ(again.RemainingDuration, 1) << "14400 tenths of elapsed minutes are one calendar day";
  for (const std::string& line : log_) EXPECT_EQ(line.rfind("23456 ", 0), std::string::npos) << "exact: " << line;
  EXPECT_EQ(again.ConstraintType, kConstraintMustStartOn);
  EXPECT_NE(again.ConstraintDate, 0);
  EXPECT_NE(fence.Calendar, again.Calendar);
}

// Fence has constraint type 3 and Dig type 4, both with a null date. Type 3 is dropped with a
// warning, while type 4 stays with date 0 and no warning.
TEST_F(MspDatabaseTasks, ConstraintsWithoutTheirDateAreReportedOrKeptDateless) {
  ASSERT_EQ(Import(Database(TasksDatabase())), 1);
  const CTask& fence = TaskById("00002");
  EXPECT_EQ(fence.ConstraintType, kConstraintNone) << "must finish on without a date";
  EXPECT_TRUE(Logged("WARNING: Invalid Constraint date on Fence..."));
  const CTask& dig = TaskById("00003");
  EXPECT_EQ(dig.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(dig.ConstraintDate, 0);
  EXPECT_FALSE(Logged("WARNING: Invalid Constraint date on Dig..."));
}

TEST_F(MspDatabaseTasks, OutlineNumbersGiveTheSummariesAndADuplicateNumberTakesTheFirstTask) {
  ASSERT_EQ(Import(Database(TasksDatabase())), 1);
  EXPECT_EQ(TaskById("00001").TaskType, kTaskSummary);
  EXPECT_EQ(TaskById("00003").TaskType, kTaskSummary);
  // Task 1.2.1 below it makes Dig a summary, and a summary holds no duration of its own, so the
  // day it was rounded up to is gone.
  EXPECT_EQ(TaskById("00003").RemainingDuration, 0);
  EXPECT_EQ(TaskById("00002").TaskType, kTaskNormal);
  EXPECT_EQ(TaskById("00007").TaskType, kTaskStartMilestone);
  EXPECT_EQ(Children("00001"), (std::vector<std::string>{"00002", "00003", "23456"}));
  // Dig and Again both carry 1.2. The first in plan order takes the child, and Again stays an
  // ordinary task under 1.
  EXPECT_EQ(Parent("123456"), "00003") << "1.2.1 goes to the first 1.2";
  EXPECT_EQ(Parent("23456"), "00001");
  EXPECT_EQ(Parent("00007"), "");
  // Levels count from 0 at the top, so 1.2.1 is at level 2.
  EXPECT_EQ(TaskById("123456").SummaryLevel, 2);
}

TEST_F(MspDatabaseTasks, FixedCostsGoToAnExpensesResourceOfTheirOwn) {
  ASSERT_EQ(Import(Database(TasksDatabase())), 1);
  int zfixed = -1;
  ASSERT_TRUE(Plan().FindResourceIndexById("ZFIXED", zfixed));
  const CResource& resource = *Plan().GetResource(zfixed);
  // ZFIXED reaches the expenses cost resource through its single sub-resource link.
  ASSERT_EQ(resource.SubResourceCount(), 1);
  EXPECT_EQ(resource.SubResources[0].Resource, Plan().GetDefaultCostResource(kExpensesResource));
  const CTask& again = TaskById("23456");
  ASSERT_EQ(again.AssignmentCount, 1);
  const CAssignment& cost = *Plan().GetAssignment(again.FirstAssignment);
  EXPECT_EQ(cost.Resource, zfixed);
  // TASK_FIXED_COST is in hundredths as well: 150000 gives an amount of 1500.00.
  EXPECT_DOUBLE_EQ(cost.Amount, 1500.0);
  EXPECT_EQ(TaskById("00002").AssignmentCount, 0) << "no fixed cost, no assignment";
}

TEST_F(MspDatabaseTasks, HourPlansCountHoursAndKeepFinishesAsTheLastHourWorked) {
  // The planning unit has to be in the profile before the import runs; 24 makes a plan that counts
  // hours.
  test_.GetProfile().WriteProfileInt(kMspMappingsSection, "LastPlanningUnit", 24);
  ASSERT_EQ(Import(Database(TasksDatabase())), 1);
  ASSERT_EQ(Plan().GetSubUnitsPerDay(), 24);
  // 4800 tenths are 480 minutes, or 8 hours. Pour's 100 tenths are 10 minutes, 0.17 hours, and are
  // again raised to 1.
  EXPECT_EQ(TaskById("00002").RemainingDuration, 8);
  EXPECT_EQ(TaskById("123456").RemainingDuration, 1);
  EXPECT_TRUE(Logged("123456 Duration changed from 0.17 hours to 1.00 hours"));
  // Friday 5 January at 17:00: the period from 16:00 for a task, the one
  // from 17:00 for a milestone.
  int fromFour = 0;
  int fromFive = 0;
  // The hour part counts periods from 1, so 17 is the hour that starts at 16:00 and 18 the one
  // that starts at 17:00. The stored 45296.7083333333 is 17:00 on 5 January.
  ASSERT_TRUE(Plan().GetDates().PartsToDateChecked(2024, 1, 5, 17, fromFour));
  ASSERT_TRUE(Plan().GetDates().PartsToDateChecked(2024, 1, 5, 18, fromFive));
  EXPECT_EQ(Plan().GetTaskUserDateByName(TaskById("00002"), "Imported Finish"), fromFour);
  EXPECT_EQ(Plan().GetTaskUserDateByName(TaskById("00007"), "Imported Finish"), fromFive);
  // The actual finish is not moved back an hour as Fence's imported finish is. It marks the end of
  // the work, which is why start equals finish minus duration.
  EXPECT_EQ(TaskById("123456").ActualFinish, fromFive);
}

}  // namespace
}  // namespace quel
