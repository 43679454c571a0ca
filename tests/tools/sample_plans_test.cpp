// The sample plans of the build's program folder: each opens without a
// message and schedules, the building sample holds what it is there to
// show, and the risk sample ships with current results and runs again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_test_context.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

constexpr const char* kBuildingSample = "Building Plan.plan";
constexpr const char* kRiskSample = "Building Plan with Risks.plan";
constexpr const char* kSpeedSample = "Speed Trial 5000 Tasks.plan";

// Gives each test a fresh copy of the samples and a document context of its own, so nothing one
// test saves or shows reaches another.
class SamplePlansTest : public ::testing::Test {
 protected:
  SamplePlansTest() {
    // Copies: the tests write results and must not change the build's files.
    std::filesystem::copy(BuildProgramFolder() / "Samples", folder.path(),
                          std::filesystem::copy_options::recursive);
  }

  // The checks here do not end the test: the plan is returned, and owned by the caller, even when
  // opening it was reported as failed.
  std::unique_ptr<CBrenmoDoc> OpenSample(const std::string& name) {
    auto plan = context.MakeDocument();
    EXPECT_TRUE(plan->OnOpenDocument(folder.path() / name)) << name;
    EXPECT_FALSE(plan->IsLoadFailed()) << name;
    return plan;
  }
  const CTask& TaskOf(CBrenmoDoc& plan, const std::string& id) {
    const int index = plan.GetTaskIndexById(id);
    EXPECT_GE(index, 0) << id;
    return *plan.GetTask(index);
  }

  // Declared before the context and so destroyed after it: the files are still there while the
  // context is torn down.
  TempDir folder;
  DocumentTestContext context;
};

TEST_F(SamplePlansTest, TheSamplesFolderHoldsTheFourSamples) {
  // A set, because a directory is listed in no fixed order. The comparison is exact, so an
  // additional plan fails it as a missing one does; files with other extensions are ignored.
  std::set<std::string> plans;
  for (const auto& entry : std::filesystem::directory_iterator(BuildProgramFolder() / "Samples"))
    if (entry.path().extension() == ".plan") plans.insert(entry.path().filename().string());
  EXPECT_EQ(plans, (std::set<std::string>{kBuildingSample, kRiskSample, "Building Plan with Weather.plan", kSpeedSample}));
}

TEST_F(SamplePlansTest, EachSampleOpensAndSchedulesWithoutAMessage) {
  const struct {
    const char* name;
    int tasks;
  } cases[] = {{kBuildingSample, 30}, {kRiskSample, 31}, {kSpeedSample, 5000}};
  for (const auto& sample : cases) {
    auto plan = OpenSample(sample.name);
    EXPECT_EQ(plan->GetTaskCount(), sample.tasks) << sample.name;
    // Must be read before the analysis runs, which may replace it. An equal finish afterwards
    // shows that the sample was saved with its schedule up to date.
    const int finishAsSaved = plan->GetTimeAnalysis().GetPlanFinish();
    EXPECT_EQ(plan->RunTimeAnalysis(1, 0), 0) << sample.name;
    EXPECT_GT(plan->GetTimeAnalysis().GetPlanFinish(), plan->PlanInfo().StartDate) << sample.name;
    EXPECT_EQ(plan->GetTimeAnalysis().GetPlanFinish(), finishAsSaved) << sample.name << " was saved unscheduled";
  }
  // The context is shared by all the plans opened above, so one look at the end covers every one
  // of them.
  EXPECT_TRUE(context.Prompt().Shown().empty());
}

TEST_F(SamplePlansTest, TheBuildingSampleShowsSummariesLinksCalendarsAndCosts) {
  auto plan = OpenSample(kBuildingSample);
  // Summaries in two levels.
  const int steel = plan->GetTaskIndexById("A3110");
  const int frame = plan->GetParentTaskIndex(steel);
  ASSERT_EQ(frame, plan->GetTaskIndexById("A3100"));
  EXPECT_EQ(plan->GetParentTaskIndex(frame), plan->GetTaskIndexById("A3000"));

  // Every logic kind with a lag, a percentage lag, and links from and to summaries.
  std::set<int> kindsWithLags;
  bool percentLag = false, fromSummary = false, toSummary = false;
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    const CTask& task = *plan->GetTask(t);
    // The successor entries: each link once, from this task.
    const int first = task.FirstLink + task.PredecessorCount;
    // A task's entries lie together, predecessors first. With FirstLink 10, 2 predecessors and 3
    // successors, this reads entries 12, 13 and 14.
    for (int l = first; l < first + task.SuccessorCount; ++l) {
      const CLink& link = *plan->GetRecords().GetLink(l);
      // Entries whose kind lies outside the logic kinds are passed over, or they would count as
      // lags or summary links.
      if (link.Kind < kLinkStartToStart || link.Kind > kLinkFinishToFinish) continue;
      if (link.Lag != 0) kindsWithLags.insert(link.Kind);
      percentLag = percentLag || link.LagType == kLagAsPercent;
      // In a successor entry `Task` is the task at the far end. A link between two summaries
      // counts neither as from nor as to one, since each flag needs an ordinary task at the other
      // end.
      const bool summaryEnd = plan->GetTask(link.Task)->TaskType == kTaskSummary;
      fromSummary = fromSummary || (task.TaskType == kTaskSummary && !summaryEnd);
      toSummary = toSummary || (task.TaskType != kTaskSummary && summaryEnd);
    }
  }
  EXPECT_EQ(kindsWithLags, (std::set<int>{kLinkStartToStart, kLinkStartToFinish, kLinkFinishToStart,
                                          kLinkFinishToFinish}));
  EXPECT_TRUE(percentLag);
  EXPECT_TRUE(fromSummary);
  EXPECT_TRUE(toSummary);

  // Several calendars, one of them with a holiday the finishing trades keep.
  const int finishing = plan->FindCalendar("Finishing Trades");
  // Ends the test if the calendar is missing, as the index is used below.
  ASSERT_GE(finishing, 0);
  std::set<int> calendarsUsed;
  for (int t = 0; t < plan->GetTaskCount(); ++t) calendarsUsed.insert(plan->GetTask(t)->Calendar);
  EXPECT_GE(calendarsUsed.size(), 4u);
  // The same day is asked of both calendars. It is a Wednesday and the standard calendar works on
  // it, so the day off can only be the finishing trades' own and not a weekend.
  const int holiday = plan->GetDates().OleDateToDate(OleDateTime(2025, 8, 6), false);
  EXPECT_FALSE(plan->IsWorkingPeriod(finishing, holiday));
  EXPECT_TRUE(plan->IsWorkingPeriod(plan->GetStandardCalendar(), holiday));

  // Resources with costs, assigned, and a fixed sum of bought-in work.
  for (const char* id : {"LAB", "BRK", "STL", "ELE", "PLU", "DEC", "CRN", "SUB"}) {
    const int resource = plan->FindResourceById(id);
    ASSERT_GE(resource, 0) << id;
    EXPECT_GT(plan->GetResource(resource)->Cost, 0.0) << id;
  }
  EXPECT_GT(TaskOf(*plan, "A3110").AssignmentCount, 1);
  EXPECT_DOUBLE_EQ(TaskOf(*plan, "A3230").RemainingCost, 38000.0);
  EXPECT_GT(TaskOf(*plan, "A3110").RemainingCost, 0.0);
}

TEST_F(SamplePlansTest, TheRiskSampleShipsCurrentResultsAndRunsAgain) {
  auto plan = OpenSample(kRiskSample);
  std::string status;
  // Asked before anything is run, so it judges the results stored in the file; `status` gives the
  // text shown if they are not accepted.
  EXPECT_TRUE(plan->CheckRiskResults(status)) << status;

  int durationRisks = 0, branches = 0;
  for (int r = 0; r < plan->GetRiskList().GetCount(); ++r) {
    const CRisk& risk = *plan->GetRisk(r);
    durationRisks += risk.m_nKind == kRiskKindDuration ? 1 : 0;
    if (risk.m_nKind == kRiskKindBranch) {
      ++branches;
      EXPECT_EQ(risk.m_nTaskIndex, plan->GetTaskIndexById("A1030"));
      EXPECT_EQ(risk.m_lstTaskExist.size(), 2u);
    }
  }
  EXPECT_GE(durationRisks, 9);
  // Also makes the checks inside the loop count: without a branch risk in the list they would
  // never run, and the test would pass them unnoticed.
  EXPECT_EQ(branches, 1);
  double r = 0.0;
  // A task's DurationRisk is an index into the plan's risks. The two steel tasks' risks must be
  // found correlated before `r` is worth comparing.
  ASSERT_TRUE(GetCorrelation(*plan->GetRisk(TaskOf(*plan, "A3110").DurationRisk),
                             *plan->GetRisk(TaskOf(*plan, "A3120").DurationRisk), r));
  EXPECT_DOUBLE_EQ(r, 0.7);

  // A small number is enough, because the test asks only that the run completes and leaves current
  // results, not what the figures are.
  plan->Settings().risk.m_nRiskIterations = 50;
  const bool ran = plan->RunRiskAnalysis(&plan->Settings().risk.m_nRiskIterations, false, false);
  // The outcome is held in `ran` and the running state cleared first, so that the flag is off
  // whether or not the run succeeded and before the results are checked again.
  plan->SetRiskRunning(false);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(plan->CheckRiskResults(status)) << status;
  EXPECT_TRUE(context.Prompt().Shown().empty());
}

}  // namespace
}  // namespace quel
