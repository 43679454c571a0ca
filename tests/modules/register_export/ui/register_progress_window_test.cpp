// The register modules' progress window offscreen: its first showing runs
// the body, the bars follow the run, the export's close box asks before it
// cancels, and the import's has no cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include "modules/common/ui/register_progress_window.h"
#include "modules/register_export/export_messages.h"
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
  // The body is handed over before the window exists, so it reaches the window through this
  // pointer. The pointer is set after construction, which is early enough because the body first
  // runs inside exec().
  RegisterProgressWindow* seen = nullptr;
  RegisterProgressWindow window(progress, [&] {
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
  }, kProgressCaption, true);
  seen = &window;
  EXPECT_EQ(window.windowTitle(), "Exporting Risks to Microsoft Excel...");
  window.exec();
  EXPECT_EQ(shownStep, "Writing qualitative risks.");
  // One step text of nine puts the bar at 100 / 9 = 11.1, which the whole-number bar holds as 11;
  // the 2 of 4 inside the step doesn't move it.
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
  QtRegisterProgressView view(kProgressCaption, true);
  view.Run(progress, [&progress] {
    progress.RequestClose();
    // This request comes when the run is already cancelled, and onCancelled must still have been
    // called just once.
    progress.RequestClose();
  });
  EXPECT_TRUE(progress.Cancelled());
  EXPECT_EQ(finished, 1);
}

TEST(ImportProgressWindow, TheCloseBoxCancelsNothingAndTheBuildClosesTheWindow) {
  TestApp();
  RegisterProgress progress;
  progress.SetProgressCounter(11);
  int asked = 0;
  // The answer would be Yes, so a window that did ask would also cancel the run and fail both
  // checks at the end.
  progress.confirmCancel = [&asked] {
    ++asked;
    return true;
  };
  RegisterProgressWindow* seen = nullptr;
  bool ran = false;
  RegisterProgressWindow window(progress, [&] {
    QCloseEvent close;
    QApplication::sendEvent(seen, &close);
    // In a QDialog the Escape key goes to reject() without a close event first, so the key needs
    // its own trial next to the close box.
    QMetaObject::invokeMethod(seen, "reject", Qt::DirectConnection);  // Escape
    ran = true;
  }, "Importing Risks from Microsoft Excel...", false);
  seen = &window;
  EXPECT_EQ(window.windowTitle(), "Importing Risks from Microsoft Excel...");
  window.exec();
  EXPECT_TRUE(ran);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(progress.Cancelled());
}

}  // namespace
}  // namespace quel::regexport
