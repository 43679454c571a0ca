#include "reports/summary/summary_report_progress.h"

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/string_ids.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_writer.h"
#include "reports/summary/task_risk_inputs.h"
#include "risk/inputs/plan_risk_list.h"
#include "tests/document/document_test_context.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

TEST(SummaryReportProgress, OpensTitledWithBothRangesAndCancelAndClosesAtTheEnd) {
  RecordingProgressWindow window;
  {
    CRiskSummaryDlgProgress progress(window, 2, 7);
    EXPECT_EQ(window.Title(), LoadResString(kStrSummaryReportProgressTitle));
    EXPECT_EQ(window.Upper(), 2);
    EXPECT_EQ(window.Position(), 0);
    EXPECT_TRUE(window.HasDetailBar());
    EXPECT_EQ(window.DetailUpper(), 7);
    EXPECT_TRUE(window.CancelOffered());
    EXPECT_FALSE(window.IsClosed());
  }
  EXPECT_TRUE(window.IsClosed());
}

TEST(SummaryReportProgress, StepsBeyondTheTotalLeaveTheBarFull) {
  RecordingProgressWindow window;
  CRiskSummaryDlgProgress progress(window, 1, 3);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(progress.StepDetail());
    EXPECT_TRUE(progress.StepOverall());
  }
  EXPECT_EQ(progress.DetailCount(), 5);
  EXPECT_EQ(window.DetailPosition(), 3);
  EXPECT_EQ(window.Position(), 1);
  EXPECT_EQ(window.PumpCount(), 10);
}

TEST(SummaryReportProgress, ResetDetailStartsTheLowerBarAgain) {
  RecordingProgressWindow window;
  CRiskSummaryDlgProgress progress(window, 2, 3);
  progress.StepDetail();
  progress.StepDetail();
  progress.ResetDetail(9);
  EXPECT_EQ(progress.DetailCount(), 0);
  EXPECT_EQ(progress.DetailTotal(), 9);
  EXPECT_EQ(window.DetailUpper(), 9);
  EXPECT_EQ(window.DetailPosition(), 0);
  progress.StepDetail();
  EXPECT_EQ(window.DetailPosition(), 1);
}

TEST(SummaryReportProgress, ACancelStaysCancelled) {
  RecordingProgressWindow window;
  window.CancelAtPump(2);
  CRiskSummaryDlgProgress progress(window, 1, 5);
  EXPECT_TRUE(progress.StepDetail());
  EXPECT_FALSE(progress.StepDetail());
  EXPECT_TRUE(progress.IsCancelled());
  EXPECT_FALSE(progress.StepOverall());
}

class SummaryProgressFixture : public ::testing::Test {
 protected:
  SummaryProgressFixture() : plan(context.MakeNewPlan()) {
    for (const char* id : {"A", "B", "C"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.Description = std::string("Task ") + id;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    EXPECT_EQ(plan->AddQuickTaskRisk(0), 1);
    EXPECT_TRUE(plan->AddResource("CREW", "Crew", 2, 1.0, -1, false, false, false));
    inputs.options.checks.fill(true);
    inputs.reportTasks = {0, 1, 2};
  }

  std::filesystem::path Write() {
    return WriteSummaryRiskReport(*plan, context.Context(), inputs, reports.path(),
                                  SourceTreePath("resources/Others/SummaryRiskReport.xsl"), &window);
  }
  int Folders() const {
    int folders = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(reports.path())) ++folders;
    return folders;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  SummaryReportInputs inputs;
  TempDir reports;
  RecordingProgressWindow window;
};

TEST_F(SummaryProgressFixture, TotalsCountStagesTasksRisksAndResources) {
  EXPECT_EQ(SummaryReportOverallTotal(inputs), 1);
  inputs.resultsCurrent = true;
  EXPECT_EQ(SummaryReportOverallTotal(inputs), 2);
  const int risks = plan->GetRiskList().GetCount();
  const int resources = plan->GetRecords().GetResourceCount();
  ASSERT_GT(risks, 0);
  ASSERT_GT(resources, 0);
  EXPECT_EQ(SummaryReportDetailTotal(*plan, inputs), 3 + risks + resources);
  inputs.options.checks[kChkRiCor] = false;
  EXPECT_EQ(SummaryReportDetailTotal(*plan, inputs), 3 + resources);
  inputs.options.checks[kChkRiRc] = false;
  EXPECT_EQ(SummaryReportDetailTotal(*plan, inputs), 3 + resources);
  inputs.options.checks[kChkRiRe] = false;
  EXPECT_EQ(SummaryReportDetailTotal(*plan, inputs), 3);
}

TEST_F(SummaryProgressFixture, ABuildFillsBothBarsAndClosesTheWindow) {
  for (int check : {kChkRiCor, kChkRiRc, kChkRiRe}) inputs.options.checks[static_cast<std::size_t>(check)] = false;
  ASSERT_FALSE(Write().empty());
  EXPECT_EQ(window.Upper(), 1);
  EXPECT_EQ(window.Position(), 1);
  EXPECT_EQ(window.DetailUpper(), 3);
  EXPECT_EQ(window.DetailPosition(), 3);
  EXPECT_TRUE(window.IsClosed());
}

TEST_F(SummaryProgressFixture, ACancelledBuildShowsNoReportAndSaysSo) {
  const std::filesystem::path first = WriteSummaryRiskReport(*plan, context.Context(), inputs, reports.path(),
                                                             SourceTreePath("resources/Others/SummaryRiskReport.xsl"));
  ASSERT_FALSE(first.empty());
  window.CancelAtPump(2);
  context.Prompt().Script(PromptResult::Ok);
  EXPECT_TRUE(Write().empty());
  EXPECT_TRUE(window.IsClosed());
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, LoadResString(kStrSummaryReportCancelled));
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kSummaryReportEntry), first.string());
  EXPECT_EQ(Folders(), 1);
}

TEST_F(SummaryProgressFixture, TheTaskLoopStopsAtTheCancel) {
  window.CancelAtPump(2);
  CRiskSummaryDlgProgress progress(window, 1, 3);
  CXmlDocumentWrapper document;
  document.LoadXml("<Tasks/>");
  CXmlNodeWrapper tasks = document.GetRoot();
  EXPECT_FALSE(WriteSummaryReportTasks(*plan, inputs.options, inputs.reportTasks, tasks, &progress));
  EXPECT_EQ(tasks.GetChildCount(), 2);
}

}  // namespace
}  // namespace quel
