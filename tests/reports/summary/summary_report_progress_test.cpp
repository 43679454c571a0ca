#include "reports/summary/summary_report_progress.h"

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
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

TEST(SummaryReportProgress, OpensTitledWithBothRangesAndClosesAtTheEnd) {
  RecordingProgressWindow window;
  {
    CRiskSummaryDlgProgress progress(window, 2, 7);
    EXPECT_EQ(window.Title(), LoadResString(kStrSummaryReportProgressTitle));
    EXPECT_EQ(window.Upper(), 2);
    EXPECT_EQ(window.Position(), 0);
    EXPECT_TRUE(window.HasDetailBar());
    EXPECT_EQ(window.DetailUpper(), 7);
    EXPECT_FALSE(window.IsClosed());
  }
  EXPECT_TRUE(window.IsClosed());
}

TEST(SummaryReportProgress, StepsBeyondTheTotalLeaveTheBarFull) {
  RecordingProgressWindow window;
  CRiskSummaryDlgProgress progress(window, 1, 3);
  for (int i = 0; i < 5; ++i) {
    progress.StepDetail();
    progress.StepOverall();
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

// Each report task moves the lower bar, one the plan lacks as well, so the
// bar ends full.
TEST_F(SummaryProgressFixture, EveryReportTaskStepsTheLowerBar) {
  inputs.reportTasks = {0, 9, 2};
  CRiskSummaryDlgProgress progress(window, 1, 3);
  CXmlDocumentWrapper document;
  document.LoadXml("<Tasks/>");
  CXmlNodeWrapper tasks = document.GetRoot();
  WriteSummaryReportTasks(*plan, inputs.options, inputs.reportTasks, tasks, &progress);
  EXPECT_EQ(tasks.GetChildCount(), 2);
  EXPECT_EQ(progress.DetailCount(), 3);
  EXPECT_EQ(window.DetailPosition(), 3);
}

}  // namespace
}  // namespace quel
