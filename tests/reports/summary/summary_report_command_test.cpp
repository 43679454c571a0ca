/*
 * Runs the summary report command from start to finish on a new plan, with the dialog replaced by
 * a scripted window. The order of its steps is what matters: the printer is checked first, then a
 * remembered report is offered, then the dialog opens, and only an accepted dialog leads to a
 * written file. The tests read the outcome from the returned path, the prompts shown, the number
 * of dialogs opened and the plan's texts.
 */
#include "reports/summary/summary_report_command.h"

#include <gtest/gtest.h>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "reports/string_ids.h"
#include "reports/summary/risk_summary_dlg.h"
#include "reports/summary/risk_summary_task_list.h"
#include "reports/summary/summary_report_writer.h"
#include "tests/document/document_test_context.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Stands in for the user at the dialog: either accepts at once with the rows as they are, or
// cancels.
class ScriptedSummaryWindows final : public ISummaryReportWindows {
 public:
  bool RunDialog(CRiskSummaryDlg& dialog, RiskSummaryTaskList& outputTasks) override {
    // Counted before the decision, so cancelled dialogs count as well.
    ++dialogs;
    if (!buildReport) return false;
    // Accepting must call OnOK itself, with the output rows as XML, since no real button does it
    // here.
    dialog.OnOK(outputTasks.WriteDocument());
    return true;
  }
  std::vector<int> FilteredTasks() override { return {}; }

  bool buildReport = true;
  int dialogs = 0;
};

class SummaryReportCommandFixture : public ::testing::Test {
 protected:
  SummaryReportCommandFixture() : plan(context.MakeNewPlan()) {
    // A named printer lets tests get past the printer check; those about a missing printer change
    // it again.
    context.Context().m_strDefaultPrinter = "Office";
  }
  std::filesystem::path Run() {
    return OnSummaryRiskReport(*plan, windows, reports.path(),
                               SourceTreePath("resources/Others/SummaryRiskReport.xsl"));
  }

  // Declared before plan, which is made from it and must be destroyed first.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  void ExpectNoPrinterRefusal();

  ScriptedSummaryWindows windows;
  TempDir reports;
};

TEST_F(SummaryReportCommandFixture, WithoutADefaultPrinterNoDialogOpens) {
  context.Context().m_strDefaultPrinter.clear();
  ExpectNoPrinterRefusal();
}

// What the program remembers when the system has no default printer.
TEST_F(SummaryReportCommandFixture, TheNoDefaultPrinterNameOpensNoDialog) {
  context.Context().m_strDefaultPrinter = LoadResString(kStrNoDefaultPrinter);
  ExpectNoPrinterRefusal();
}

// A printer set up since the start is found when the command looks again.
TEST_F(SummaryReportCommandFixture, ThePrinterIsLookedUpAgain) {
  context.Context().m_strDefaultPrinter = LoadResString(kStrNoDefaultPrinter);
  context.Context().defaultPrinterLookup = [](std::string& name, std::string& port) {
    name = "Office";
    port = "lp0";
    return true;
  };
  // Cancelling is enough here: an opened dialog already proves that the printer was found.
  windows.buildReport = false;
  Run();
  EXPECT_EQ(windows.dialogs, 1);
}

TEST_F(SummaryReportCommandFixture, ALostPrinterIsNoticed) {
  // The name Office is still remembered, yet the failing lookup counts for more and the command
  // refuses.
  context.Context().defaultPrinterLookup = [](std::string&, std::string&) { return false; };
  ExpectNoPrinterRefusal();
}

void SummaryReportCommandFixture::ExpectNoPrinterRefusal() {
  // The answer must be queued before Run, which shows the message.
  context.Prompt().Script(PromptResult::Ok);
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(windows.dialogs, 0);
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, LoadResString(kStrSummaryReportNeedsPrinter));
}

TEST_F(SummaryReportCommandFixture, BuildReportWritesAndRemembersTheReport) {
  const std::filesystem::path report = Run();
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(std::filesystem::exists(report));
  // The plan's texts keep the path, which is how a later run knows of the report.
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kSummaryReportEntry), report.string());
  EXPECT_EQ(windows.dialogs, 1);
}

struct ReloadAnswerCase {
  const char* name;
  PromptResult answer;
  // Dialogs opened by the second run alone.
  int dialogs;
};

class SummaryReportReload : public SummaryReportCommandFixture,
                            public ::testing::WithParamInterface<ReloadAnswerCase> {};

TEST_P(SummaryReportReload, APreviousReportIsOffered) {
  // The first run writes the report and shows no prompt, so the reload question is the first entry
  // in Shown.
  ASSERT_FALSE(Run().empty());
  context.Prompt().Script(GetParam().answer);
  Run();
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown()[0].text, LoadResString(kStrReloadSummaryReport));
  // The first run opened one dialog. Yes adds none and the total stays 1; No goes on to the dialog
  // and makes it 2.
  EXPECT_EQ(windows.dialogs, 1 + GetParam().dialogs);
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryReportReload,
                         ::testing::Values(ReloadAnswerCase{"Yes", PromptResult::Yes, 0},
                                           ReloadAnswerCase{"No", PromptResult::No, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SummaryReportCommandFixture, CancelWritesNothing) {
  windows.buildReport = false;
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(plan->GetPlanTexts().FindPlanDataIndex(kSummaryReportEntry, false), -1);
  // A cancelled run leaves not even an empty folder or file behind.
  EXPECT_TRUE(std::filesystem::is_empty(reports.path()));
}

}  // namespace
}  // namespace quel
