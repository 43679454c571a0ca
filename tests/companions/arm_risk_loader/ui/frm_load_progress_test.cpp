// The loader's progress window, offscreen: shown while the body runs, each
// step's text and share on it, closed at the end.
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "companions/arm_risk_loader/ui/frm_load_progress.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::armloader {
namespace {

TEST(FrmLoadProgress, ShowsEachStepAndClosesWhenTheRunEnds) {
  TestApp();
  LoadProgressView view;
  RegisterProgress progress;
  progress.SetProgressCounter(4);
  bool shownDuringRun = false;
  view.Run(progress, [&] {
    frmLoadProgress* window = view.Window();
    ASSERT_NE(window, nullptr);
    shownDuringRun = window->isVisible();
    EXPECT_EQ(window->windowTitle(), "Importing risk register from Microsoft Excel");
    EXPECT_EQ(window->size(), QSize(509, 112));
    progress.UpdateProgressBar("Loading risk register quantitative settings complete.");
    progress.UpdateProgressBar("Loading risk register pid data complete.");
    EXPECT_EQ(window->lblProgress()->text(), "Loading risk register pid data complete.");
    EXPECT_EQ(window->pbProgress()->value(), 50);
    progress.CompleteProgressBar();
    EXPECT_EQ(window->pbProgress()->value(), 100);
  });
  EXPECT_TRUE(shownDuringRun);
  EXPECT_EQ(view.Window(), nullptr);
  // The run's progress no longer reaches a window.
  progress.UpdateProgressBar("after");
}

}  // namespace
}  // namespace quel::armloader
