// Plan statistics: the figures, their "PlanStatistics" element and the
// Statistics page texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_services/plan_statistics.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/dates/duration_text.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Builds small plans in memory and checks the statistics figures in three forms: the computed
// struct, the XML element and the Statistics page texts. Tests add tasks by type, write progress
// and cost values straight into the records, then compute or write the figures. The XML duration
// is measured from the data date and the page's from the plan start, so both are tested with a
// data date later than the start. A separate parameterised suite makes its own plan per row,
// because the day or hour setting has to be in the profile before the plan is created.
class PlanStatisticsTest : public ::testing::Test {
 protected:
  // Returns the new task's index, which is the last one because the task is appended. The check is
  // an EXPECT because ASSERT macros can't be used in a function that returns a value.
  int Add(const std::string& id, int type = kTaskNormal) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.TaskType = type;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetTaskCount() - 1;
  }
  CXmlNodeWrapper Write() {
    CXmlNodeWrapper root;
    xml.CreateRoot("Log", root);
    CXmlNodeWrapper node;
    EXPECT_EQ(WritePlanStatistics(*plan, xml, node), 1);
    root.AppendChild(node);
    return node;
  }
  // Keeps document order, so comparing the result with a list checks the order as well as the
  // names.
  static std::vector<std::string> ChildNames(const CXmlNodeWrapper& node) {
    std::vector<std::string> names;
    for (int i = 0; i < node.GetChildCount(); ++i) names.push_back(node.GetChildAt(i).GetBaseName());
    return names;
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CXmlDocumentWrapper xml;
};

TEST_F(PlanStatisticsTest, AnEmptyPlanCountsNothingAndMeasuresFromTheDataDate) {
  // Moving the data date off the start tells the two possible origins apart: for a finish at start
  // + 3, the count is 1 from the data date but 4 from the start.
  plan->PlanInfo().TimeNow = plan->PlanInfo().StartDate + 3;
  const CXmlNodeWrapper node = Write();
  EXPECT_EQ(node.GetBaseName(), "PlanStatistics");
  const int finish = plan->GetTimeAnalysis().GetPlanFinish();
  // Both end days count, hence the + 1.
  EXPECT_EQ(node.GetChildInt("TotalDuration", -99), finish - plan->PlanInfo().TimeNow + 1);
  EXPECT_EQ(node.GetChildText("ExpectedEndDate"), plan->FormatDate(finish, false));
  const CXmlNodeWrapper tasks = node.FindNode("TaskSummary");
  for (const char* name : {"Normal", "Summary", "Milestone", "Monitor", "Hammock", "TaskTotal", "CompletedTasks",
                           "InprogressTasks", "NonStartTasks"})
    EXPECT_EQ(tasks.GetChildText(name), "0") << name;
  EXPECT_EQ(node.GetChildText("TotalCost"), "0.000000");
  EXPECT_EQ(node.GetChildText("Links"), "0");
}

TEST_F(PlanStatisticsTest, ChildrenComeInTheirFixedOrder) {
  const CXmlNodeWrapper node = Write();
  EXPECT_EQ(ChildNames(node),
            (std::vector<std::string>{"Title", "Name", "Calendars", "Links", "Resources", "ResourceTeams",
                                      "ResourceDemands", "ExpectedEndDate", "TotalDuration", "BudgetCost",
                                      "RemainingCost", "ExpectedCost", "ActualCost", "TotalCost", "TaskSummary"}));
  EXPECT_EQ(ChildNames(node.FindNode("TaskSummary")),
            (std::vector<std::string>{"Normal", "Summary", "Milestone", "Monitor", "Hammock", "TaskTotal",
                                      "CompletedTasks", "InprogressTasks", "NonStartTasks"}));
}

TEST_F(PlanStatisticsTest, OnlyDependencyLinksCountAndEachOnce) {
  const int parent = Add("P", kTaskNormal);
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  // The attachment makes a parent and child pair that must not raise the link count. Of the four
  // relations set up here, only the three made by AddLink are expected.
  ASSERT_TRUE(plan->AttachChildTask(parent, a));
  ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(plan->AddLink(b, c, 0, kLinkStartToStart, false));
  // Tasks A, B and C each take part in two links, so counting from both ends would give 6 instead
  // of 3.
  ASSERT_TRUE(plan->AddLink(a, c, 2, kLinkFinishToFinish, false));
  EXPECT_EQ(ComputePlanStatistics(*plan).links, 3);
  EXPECT_EQ(Write().GetChildText("Links"), "3");
}

TEST_F(PlanStatisticsTest, TasksAreCountedByTypeAndProgress) {
  Add("N");
  const int started = Add("S");
  const int done = Add("D");
  const int milestone = Add("M", kTaskFinishMilestone);
  Add("M2", kTaskStartMilestone);
  Add("H", kTaskHammock);
  plan->GetTask(started)->ActualStart = plan->PlanInfo().StartDate;
  plan->GetTask(done)->ActualStart = plan->PlanInfo().StartDate;
  plan->GetTask(done)->ActualFinish = plan->PlanInfo().StartDate + 2;
  // This milestone gets a start but no finish, so it is neither completed nor, being a milestone,
  // in progress.
  plan->GetTask(milestone)->ActualStart = plan->PlanInfo().StartDate;
  const PlanStatistics figures = ComputePlanStatistics(*plan);
  EXPECT_EQ(figures.normal, 3);
  // Start and finish milestones share one figure: M and M2.
  EXPECT_EQ(figures.milestone, 2);
  EXPECT_EQ(figures.hammock, 1);
  // The progress figures need not add up to the total: 1 completed, 1 in progress and 3 not
  // started make 5 of 6, as the started milestone M falls in none of them.
  EXPECT_EQ(figures.total, 6);
  EXPECT_EQ(figures.completed, 1);
  EXPECT_EQ(figures.inProgress, 1) << "a started milestone is not in progress";
  EXPECT_EQ(figures.notStarted, 3) << "N, H and the unstarted milestone";
}

TEST_F(PlanStatisticsTest, CostsComeFromTopLevelTasksThatAreNotMonitors) {
  const int summary = Add("SUM");
  const int child = Add("CHILD");
  ASSERT_TRUE(plan->AttachChildTask(summary, child));
  // Outline levels are recalculated after the attachment, since the costs are picked by level. The
  // later check that the child is at level 1 guards this precondition.
  plan->RecalcOutlineLevels();
  const int monitor = Add("MON", kTaskMonitor);
  plan->GetTask(summary)->RemainingCost = 100.0;
  plan->GetTask(summary)->ActualCost = 20.0;
  plan->GetTask(summary)->BudgetCost = 150.0;
  // The child repeats its parent's 100, so counting it too would give 200. The monitor's 999 would
  // show up in the same way.
  plan->GetTask(child)->RemainingCost = 100.0;
  plan->GetTask(monitor)->RemainingCost = 999.0;
  ASSERT_EQ(plan->GetTask(child)->SummaryLevel, 1);
  const CXmlNodeWrapper node = Write();
  EXPECT_EQ(node.GetChildText("RemainingCost"), "100.000000");
  EXPECT_EQ(node.GetChildText("ActualCost"), "20.000000");
  EXPECT_EQ(node.GetChildText("BudgetCost"), "150.000000");
  // The total is remaining plus actual cost, 100 + 20, and the budget of 150 takes no part.
  EXPECT_EQ(node.GetChildText("TotalCost"), "120.000000");
}

TEST_F(PlanStatisticsTest, ThePageCountsTheDurationFromThePlanStart) {
  plan->PlanInfo().TimeNow = plan->PlanInfo().StartDate + 5;
  const int finish = plan->GetTimeAnalysis().GetPlanFinish();
  const StatisticsPageTexts texts = BuildStatisticsPageTexts(*plan);
  // The data date five units after the start must not matter here. For a finish at start + 9 the
  // page counts 10, where the XML element would count 5.
  EXPECT_EQ(texts.planDuration, plan->FormatDuration(finish - plan->PlanInfo().StartDate + 1, true));
  EXPECT_EQ(texts.planFinish, plan->FormatDate(finish, true));
  EXPECT_EQ(texts.total, "0");
}

// The page's plan duration is a span of the calendar from the plan start to
// the finish, counted in days of 24 hours and weeks of 7 days whatever the
// plan's working day: ten working days from Friday 15/03/2024 end on
// Thursday 28/03 in a day plan (14 days); in an hour plan, whose new
// "Standard" works every hour of a weekday, 80 hours end at 07:00 on
// Wednesday 20/03 (128 hours).
struct PlanDurationTextCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  int subUnitsPerDay;
  int unit;
  const char* expected;
};

class PlanStatisticsDurationText : public ::testing::TestWithParam<PlanDurationTextCase> {};

TEST_P(PlanStatisticsDurationText, CountsCalendarDaysAndWeeks) {
  const PlanDurationTextCase& row = GetParam();
  DocumentTestContext test;
  // Written before MakeNewPlan because the new plan takes its units per day from the profile. The
  // ASSERT after it confirms that the setting was picked up.
  test.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", row.subUnitsPerDay);
  const std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  ASSERT_EQ(plan->GetSubUnitsPerDay(), row.subUnitsPerDay);
  plan->Settings().display.m_eDurFormat = row.unit;
  plan->Settings().display.m_bDurShowLabel = true;
  // The label and the single decimal shape the expected texts, such as "14.0d".
  plan->Settings().display.m_nDurDecimals = 1;
  const int index = plan->AppendNewTask(false);
  ASSERT_GE(index, 0);
  CTask& task = *plan->GetTask(index);
  task.ID = "TEN";
  task.Calendar = plan->GetStandardCalendar();
  // This is a different call from GetSubUnitsPerDay, which gives 24 in the hour plan. The hour
  // rows need a factor of 8 here, for 80 hours; with 24 the task would take 240 hours and span 14
  // days.
  task.RemainingDuration = 10 * plan->SubUnitsPerDay();
  task.OriginalDuration = task.RemainingDuration;
  // The ID was written straight into the record, so the index of task ids has to be rebuilt before
  // it is used again.
  plan->GetRecords().InvalidateTaskIdIndex();
  // The page reads the plan finish, which reflects the new task only once the analysis has run.
  plan->RunTimeAnalysis(0, 0);
  EXPECT_EQ(BuildStatisticsPageTexts(*plan).planDuration, row.expected);
}

// The day plan gives 14 days, or 14 / 7 = 2.0 weeks. The hour plan gives 128 / 24 = 5.33 days,
// shown as 5.3, and 128 / 168 = 0.76 weeks, shown as 0.8.
INSTANTIATE_TEST_SUITE_P(
    PlanPeriods, PlanStatisticsDurationText,
    ::testing::Values(PlanDurationTextCase{"DayPlanInDays", 1, kDurationDays, "14.0d"},
                      PlanDurationTextCase{"DayPlanInWeeks", 1, kDurationWeeks, "2.0w"},
                      PlanDurationTextCase{"HourPlanInDays", 24, kDurationDays, "5.3d"},
                      PlanDurationTextCase{"HourPlanInWeeks", 24, kDurationWeeks, "0.8w"}),
    [](const ::testing::TestParamInfo<PlanDurationTextCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quel
