// The export's progress window offscreen: its first showing runs the
// export, the bars follow the run, and the close box asks before it cancels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include "modules/register_export/ui/export_progress_window.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::regexport {
namespace {

TEST(ExportProgressWindow, RunsTheExportOnFirstShowingAndShowsItsSteps) {
  TestApp();
  ExportProgress progress;
  progress.SetProgressCounter(9);
  int asked = 0;
  progress.confirmCancel = [&asked] {
    ++asked;
    return false;
  };
  QString shownStep;
  int shownStepValue = -1;
  ExportProgressWindow* seen = nullptr;
  ExportProgressWindow window(progress, [&] {
    progress.UpdateProgressBar("Writing qualitative risks.");
    progress.SetMaxValue(4);
    progress.UpdateProgress(2, "R2");
    const QList<QLabel*> labels = seen->findChildren<QLabel*>();
    shownStep = labels.at(0)->text();
    shownStepValue = seen->findChildren<QProgressBar*>().at(0)->value();
    // The close box during the run asks, and No goes on.
    QCloseEvent close;
    QApplication::sendEvent(seen, &close);
    progress.CompleteProgressBar();
  });
  seen = &window;
  EXPECT_EQ(window.windowTitle(), "Exporting Risks to Microsoft Excel...");
  window.exec();
  EXPECT_EQ(shownStep, "Writing qualitative risks.");
  EXPECT_EQ(shownStepValue, 11);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(progress.Cancelled());
  EXPECT_TRUE(progress.Completed());
}

TEST(ExportProgressWindow, AConfirmedCloseCancelsTheRun) {
  TestApp();
  ExportProgress progress;
  progress.confirmCancel = [] { return true; };
  int finished = 0;
  progress.onCancelled = [&finished] { ++finished; };
  QtExportProgressView view;
  view.Run(progress, [&progress] {
    progress.RequestClose();
    progress.RequestClose();
  });
  EXPECT_TRUE(progress.Cancelled());
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace quel::regexport
