// The summary report's progress window over the main window: shown at the
// build, two bars, and a Cancel press while the report builds.
#include "reports/ui/summary_report_windows.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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
#include "reports/summary/summary_report_writer.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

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

TEST_F(SummaryReportWindowsTest, ProgressWindowShowsTwoBarsAndCancelOverTheMainWindow) {
  QtSummaryReportWindows windows(*plan, &mainWindow, {});
  IProgressWindow* window = windows.ProgressWindow();
  EXPECT_EQ(window, windows.ProgressWindow());
  CProgressDlg* shown = windows.ShownProgressWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_TRUE(mainWindow.geometry().contains(shown->geometry().center()));
  // The window's state just before the build ends it.
  bool twoBars = false;
  bool cancel = false;
  QString title;
  QTimer::singleShot(0, shown, [&] {
    twoBars = shown->Bar()->isVisible() && shown->DetailBar()->isVisible();
    cancel = shown->CancelButton()->isVisible() && shown->windowModality() == Qt::ApplicationModal;
    title = shown->windowTitle();
  });
  ASSERT_FALSE(Write(window).empty());
  EXPECT_TRUE(twoBars);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(title.toStdString(), LoadResString(kStrSummaryReportProgressTitle));
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(SummaryReportWindowsTest, CancelPressedDuringTheBuildWritesNoReport) {
  QtSummaryReportWindows windows(*plan, &mainWindow, {});
  IProgressWindow* window = windows.ProgressWindow();
  CProgressDlg* shown = windows.ShownProgressWindow();
  QTimer::singleShot(0, shown, [shown] { QTest::mouseClick(shown->CancelButton(), Qt::LeftButton); });
  test.Prompt().Script(PromptResult::Ok);
  EXPECT_TRUE(Write(window).empty());
  ASSERT_FALSE(test.Prompt().Shown().empty());
  EXPECT_EQ(test.Prompt().Shown().back().text, LoadResString(kStrSummaryReportCancelled));
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData(kSummaryReportEntry), "");
  EXPECT_TRUE(std::filesystem::is_empty(reports.path()));
  EXPECT_FALSE(shown->isVisible());
}

}  // namespace
}  // namespace quel
