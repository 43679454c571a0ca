// The summary report command on a plan whose risk run has ended: the
// dialog learns whether the results beside the plan are current.
#include <gtest/gtest.h>

#include "reports/summary/risk_summary_dlg.h"
#include "reports/summary/risk_summary_task_list.h"
#include "reports/summary/summary_report_command.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

class ResultsRecordingWindows final : public ISummaryReportWindows {
 public:
  bool RunDialog(CRiskSummaryDlg& dialog, RiskSummaryTaskList&) override {
    seen.push_back(dialog.ResultsCurrent());
    return false;
  }
  std::vector<int> FilteredTasks() override { return {}; }

  std::vector<bool> seen;
};

class SummaryReportResults : public RiskRunFixture {
 protected:
  SummaryReportResults() {
    doc->SetRiskRunHost(nullptr);
    doc->Context().m_strDefaultPrinter = "Office";
  }
  void OpenDialog() {
    OnSummaryRiskReport(*doc, windows, reports.path(), SourceTreePath("resources/Others/SummaryRiskReport.xsl"));
  }

  ResultsRecordingWindows windows;
  TempDir reports;
};

TEST_F(SummaryReportResults, TheDialogSeesTheResultsOfAnEndedRunAndTheirGoingStale) {
  BuildSeries(3);
  OpenDialog();
  ASSERT_TRUE(Run(20));
  OpenDialog();
  Task(1).RemainingDuration += 1;
  OpenDialog();
  EXPECT_EQ(windows.seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace quel
