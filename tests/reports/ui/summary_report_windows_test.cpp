// The summary report's progress window over the main window: shown at the
// build with two bars and no buttons, gone once the report is written.
#include "reports/ui/summary_report_windows.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/ui/widgets/progress_dialog.h"
#include "reports/string_ids.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_progress.h"
#include "reports/summary/summary_report_writer.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// The plan is made by the document context, so `test` has to stay declared above `plan`. Members
// are destroyed in reverse order after the test body's locals, so the main window outlives the
// QtSummaryReportWindows a test builds over it.
class SummaryReportWindowsTest : public ::testing::Test {
 protected:
  SummaryReportWindowsTest() : plan(test.MakeNewPlan()) {
    for (const char* id : {"A", "B", "C"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    inputs.options.checks.fill(true);
    inputs.reportTasks = {0, 1, 2};
    mainWindow.resize(800, 600);
    mainWindow.show();
  }

  // Builds a real report into the temporary folder from the stylesheet in the source tree,
  // reporting steps to the given window. The returned path is empty if no report came out, which
  // the caller checks first.
  std::filesystem::path Write(IProgressWindow* window) {
    return WriteSummaryRiskReport(*plan, test.Context(), inputs, reports.path(),
                                  SourceTreePath("resources/Others/SummaryRiskReport.xsl"), window);
  }

  // The application comes before every widget, the main window included.
  QApplication& application = TestApp();
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan;
  SummaryReportInputs inputs;
  TempDir reports;
  QWidget mainWindow;
};

TEST_F(SummaryReportWindowsTest, ProgressWindowShowsTwoBarsOverTheMainWindowAndCannotBeClosed) {
  QtSummaryReportWindows windows(*plan, &mainWindow, {});
  IProgressWindow* window = windows.ProgressWindow();
  // Asking again has to give the same window, not a second one.
  EXPECT_EQ(window, windows.ProgressWindow());
  CProgressDlg* shown = windows.ShownProgressWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  // The dialog's centre is what counts, so it may reach past the main window's edge and still
  // pass.
  EXPECT_TRUE(mainWindow.geometry().contains(shown->geometry().center()));
  {
    // The inner block bounds the life of this object: its end is what hides the window, as the
    // check after the block shows. The totals 2 and 5 become the bars' maxima, and one step on
    // each leaves both values at 1.
    CRiskSummaryDlgProgress progress(*window, 2, 5);
    progress.StepOverall();
    progress.StepDetail();
    EXPECT_EQ(shown->windowTitle().toStdString(), LoadResString(kStrSummaryReportProgressTitle));
    EXPECT_TRUE(shown->Bar()->isVisible());
    EXPECT_TRUE(shown->DetailBar()->isVisible());
    EXPECT_EQ(shown->Bar()->maximum(), 2);
    EXPECT_EQ(shown->Bar()->value(), 1);
    EXPECT_EQ(shown->DetailBar()->maximum(), 5);
    EXPECT_EQ(shown->DetailBar()->value(), 1);
    EXPECT_TRUE(shown->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(shown->windowModality(), Qt::NonModal);
    QTest::keyClick(shown, Qt::Key_Escape);
    // QWidget::close returns false when the window refuses the close event, so neither Escape nor
    // a close request may hide a running build's progress.
    EXPECT_FALSE(shown->close());
    EXPECT_TRUE(shown->isVisible());
  }
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(SummaryReportWindowsTest, ABuildFillsBothBarsWritesTheReportAndHidesTheWindow) {
  QtSummaryReportWindows windows(*plan, &mainWindow, {});
  IProgressWindow* window = windows.ProgressWindow();
  // The pointer is taken before the build and read after it: the window is hidden at the end, not
  // destroyed, so its bars still hold their last values.
  CProgressDlg* shown = windows.ShownProgressWindow();
  const std::filesystem::path report = Write(window);
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(std::filesystem::exists(report));
  // The plan remembers where its report was written, under the summary report's entry.
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kSummaryReportEntry), report.string());
  EXPECT_EQ(shown->Bar()->value(), shown->Bar()->maximum());
  EXPECT_EQ(shown->DetailBar()->value(), shown->DetailBar()->maximum());
  EXPECT_FALSE(shown->isVisible());
}

}  // namespace
}  // namespace quel
