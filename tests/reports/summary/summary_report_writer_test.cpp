#include "reports/summary/summary_report_writer.h"

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "reports/summary/summary_report_document.h"
#include "tests/document/document_test_context.h"
#include "tests/reports/summary/html_report_reader.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

class SummaryReportWriterFixture : public ::testing::Test {
 protected:
  SummaryReportWriterFixture() : plan(context.MakeNewPlan()) {
    for (const char* id : {"A", "B", "O'Neil"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.Description = std::string("Task ") + id;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    inputs.options.checks.fill(true);
    inputs.reportTasks = SummaryReportTasks(*plan, kRiskSummaryAllTasks, {}, {});
  }

  std::filesystem::path Write(const std::filesystem::path& sheet = SourceTreePath("resources/Others/SummaryRiskReport.xsl")) {
    return WriteSummaryRiskReport(*plan, context.Context(), inputs, reports.path(), sheet);
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  SummaryReportInputs inputs;
  TempDir reports;
};

TEST_F(SummaryReportWriterFixture, HtmlShowsCountsAndOneTablePerTask) {
  const std::filesystem::path file = Write();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.parent_path().parent_path(), reports.path());
  EXPECT_EQ(file.filename().string().substr(file.filename().string().size() - 25), "-Summary Risk Report.html");
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kSummaryReportEntry), file.string());
  HtmlReportReader html(file);
  ASSERT_TRUE(html.Loaded());
  EXPECT_EQ(html.Text("//table[@id='TaskSummary']//tr[th='TaskTotal']/td"), "3");
  EXPECT_EQ(html.Count("//table[starts-with(@id,'Task-')]"), 3);
  EXPECT_EQ(html.Count("//table[@id=\"Task-O'Neil\"]"), 1);
  EXPECT_EQ(html.Count("//table[@id='RiskRegister']"), 0);
}

TEST_F(SummaryReportWriterFixture, RegisterSectionShownWhenThePlanHoldsOne) {
  inputs.registerXml = "<RR2><RiskRegister><Title>Main</Title></RiskRegister></RR2>";
  HtmlReportReader html(Write());
  EXPECT_EQ(html.Text("//table[@id='RiskRegister']//tr[th='Title']/td"), "Main");
}

TEST_F(SummaryReportWriterFixture, TwoRunsGiveTwoFoldersAndTheEntryNamesTheLater) {
  const std::filesystem::path first = Write();
  const std::filesystem::path second = Write();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first.parent_path(), second.parent_path());
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kSummaryReportEntry), second.string());
}

TEST_F(SummaryReportWriterFixture, MissingStyleSheetShowsTheTransformMessageAndStoresNothing) {
  const std::filesystem::path first = Write();
  context.Prompt().Script(PromptResult::Ok);
  EXPECT_TRUE(Write(reports.path() / "missing.xsl").empty());
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, LoadResString(kStrTransformProblem));
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kSummaryReportEntry), first.string());
  int folders = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(reports.path())) ++folders;
  EXPECT_EQ(folders, 1);
}

TEST_F(SummaryReportWriterFixture, TaskChoiceGivesTheReportTasks) {
  EXPECT_EQ(SummaryReportTasks(*plan, kRiskSummaryAllTasks, {}, {}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SummaryReportTasks(*plan, kRiskSummaryFilteredTasks, {}, {"A"}), std::vector<int>{});
  EXPECT_EQ(SummaryReportTasks(*plan, kRiskSummarySelectedTasks, {}, {}), std::vector<int>{});
  EXPECT_EQ(SummaryReportTasks(*plan, kRiskSummarySelectedTasks, {}, {"O'Neil", "Gone", "A"}),
            (std::vector<int>{2, 0}));
  EXPECT_EQ(SummaryReportTasks(*plan, kRiskSummaryNoTaskChoice, {1}, {"A"}), std::vector<int>{});
}

TEST_F(SummaryReportWriterFixture, FilteredTasksReportNoneButCountEveryTask) {
  inputs.reportTasks = SummaryReportTasks(*plan, kRiskSummaryFilteredTasks, {}, {});
  HtmlReportReader html(Write());
  EXPECT_EQ(html.Count("//table[starts-with(@id,'Task-')]"), 0);
  EXPECT_EQ(html.Text("//table[@id='TaskSummary']//tr[th='TaskTotal']/td"), "3");
}

}  // namespace
}  // namespace quel
