// The report data import on real plan documents: a plan without current
// results is analysed on OK, and the choice fills the distribution
// analyzer from the plans' results files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "outputs/distribution_analyzer/analyzer_import.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"
#include "reports/data_import/report_import_data_dlg.h"
#include "reports/data_import/report_import_plan.h"
#include "risk/results/risk_results_file.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Two small plans with real risk runs. They share S1 and S2 in opposite order, so tasks have to be
// matched by ID and not by position.
class ReportImportPlansFixture : public ::testing::Test {
 protected:
  // One thread, a fixed seed and 30 iterations keep the runs short and repeatable. The series are
  // built in a void helper because GoogleTest's ASSERT macros cannot be used in a constructor; a
  // failed one leaves the helper, not the test.
  ReportImportPlansFixture() {
    context.GetProfile().WriteProfileInt("risk", "Threads", 1);
    BuildImportSeries(*first, "first.plan", {"A", "S1", "S2"});
    BuildImportSeries(*second, "second.plan", {"S2", "S1", "B"});
  }
  // Makes a chain of tasks, each with 15 remaining and a uniform duration risk from 10 to 20, and
  // then schedules it.
  void BuildImportSeries(CBrenmoDoc& plan, const std::string& file, const std::vector<std::string>& ids) {
    plan.SetPathName(folder.path() / file, false);
    plan.SetRiskRunHost(nullptr);
    plan.Settings().risk.m_bRiskUserSeed = true;
    plan.Settings().risk.m_nUserSeed = 5;
    plan.Settings().risk.m_nRiskIterations = 30;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      CTask task = plan.GetRecords().GetDefaultTask();
      task.ID = ids[i];
      task.Description = "Task " + ids[i];
      task.RemainingDuration = 15;
      task.Calendar = 1;
      ASSERT_TRUE(plan.AppendTask(task, false));
      AddDurationRisk(plan, static_cast<int>(i), kRiskTypeUniform, 10, 15, 20);
      // Links each task to the one before it, so the first has none and both ends exist when the
      // link is added.
      if (i > 0) {
        ASSERT_TRUE(plan.AddLink(static_cast<int>(i) - 1, static_cast<int>(i), 0, kLinkFinishToStart, false));
      }
    }
    plan.RunTimeAnalysis(0, 0);
  }

  TempDir folder;
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> first = context.MakeNewPlan();
  std::unique_ptr<CBrenmoDoc> second = context.MakeNewPlan();
  ScriptedPrompt prompt;
};

// Only the first plan is analysed beforehand, so pressing import must ask about the second and run
// it. The choice is then passed to the analyzer in the way a caller would do it.
TEST_F(ReportImportPlansFixture, StalePlansAreAnalysedAndTheChoiceFillsTheAnalyzer) {
  DocumentReportImportPlan firstPlan(*first);
  DocumentReportImportPlan secondPlan(*second);
  ASSERT_TRUE(firstPlan.RunRiskAnalysis());
  EXPECT_TRUE(firstPlan.HasCurrentResults());
  EXPECT_FALSE(secondPlan.HasCurrentResults());
  EXPECT_FALSE(secondPlan.KeepsNpvAndIrr());

  CReportImportDataDlg dialog({&firstPlan, &secondPlan}, context.GetProfile(), prompt);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.PlanRows()[0].fileName, first->GetTitle());
  EXPECT_FALSE(dialog.PlanRows()[1].validResults);
  ASSERT_EQ(dialog.CommonTasks().size(), 2u);
  EXPECT_EQ(dialog.CommonTasks()[0].label, "S1 - Task S1");
  // Row 0 is S1, as the entire plan is already chosen. With the third box ticked as well, the
  // choice is two tasks and two types for two plans.
  dialog.MoveToImport({0});
  dialog.SetTypeChecked(2, true);
  prompt.Script(PromptResult::Ok);
  ASSERT_TRUE(dialog.OnImportData());
  EXPECT_TRUE(secondPlan.HasCurrentResults());
  EXPECT_FALSE(second->IsRiskRunning());

  AnalyzerImportChoice choice;
  // The results are taken after the import has succeeded, when both plans have current ones. The
  // choice holds bare pointers, so the plans must outlive it.
  for (IReportImportPlan* plan : dialog.SelectedPlans()) choice.plans.push_back(&plan->ResultsPlan());
  choice.types = dialog.DataTypes();
  choice.taskIds = dialog.SelectedTasks();
  // A task the plans lack is skipped, its step still counted.
  choice.taskIds.push_back("Z");
  // 2 plans x 2 types x 3 task IDs (the entire plan, S1 and Z) make 12 steps. Z yields no entry,
  // which leaves 2 x 2 x 2 = 8 imported.
  ASSERT_EQ(AnalyzerImportCount(choice), 12);
  CDistrAnalyzerDlg analyzer(nullptr, folder.path() / "analyzer.xml", false);
  analyzer.Initialise();
  RecordingProgressWindow progress;
  EXPECT_EQ(analyzer.ImportData(choice, &progress), 8);
  EXPECT_TRUE(progress.IsClosed());
  EXPECT_EQ(progress.Title(), "Importing data to report");
  EXPECT_EQ(progress.Upper(), 12);
  // Positions count from 0, so the last of 12 steps is 11.
  EXPECT_EQ(progress.Position(), 11);
  EXPECT_EQ(progress.Texts(), std::vector<std::string>(12, "Importing..."));
  ASSERT_EQ(analyzer.Entries().size(), 8u);
  int finishes = 0;
  for (const DistributionEntry& entry : analyzer.Entries()) {
    finishes += entry.type == "Finish Date" ? 1 : 0;
    EXPECT_EQ(entry.results->GetIterationTotal(), 30) << entry.name;
  }
  // One of the two types is the finish date: 2 plans x 2 tasks give 4 entries.
  EXPECT_EQ(finishes, 4);
}

}  // namespace
}  // namespace quel
