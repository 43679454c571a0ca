// The progress window of a risk run offscreen: its buttons, its place, and
// a real run cancelled from the window half-way.
#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

#include "document/risk/ui/risk_progress_window.h"
#include "platform/ui/message_dialogs.h"
#include "risk/run/risk_progress_placement.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Closes every "Go or Complete?" box that opens, counting them.
class GoOrCompleteCloser {
 public:
  // Looks for the box every 5 ms. The box is modal and holds up the click that opened it, but its
  // own event loop still runs this timer, which closes it and lets the test go on.
  GoOrCompleteCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = dynamic_cast<CGoOrComplete*>(QApplication::activeModalWidget())) {
        ++closed;
        box->reject();
      }
    });
    timer_.start();
  }
  int closed = 0;

 private:
  // The timer is the sender of the connection and dies with this object, so the lambda cannot run
  // on a closer that is gone.
  QTimer timer_;
};

class RiskProgressWindow : public RiskRunFixture {
 protected:
  // The main window gets a known place and size first, since the progress window is placed in
  // relation to it.
  RiskProgressWindow() {
    main.setGeometry(100, 100, 800, 600);
    main.show();
    window.SetDispatchInterval(0);
  }

  // Members are built in the order they are declared. The application must exist before the first
  // widget, and the main window before the progress window that takes its address, so this order
  // has to stay.
  QApplication& app = TestApp();
  QMainWindow main;
  CRiskCancelDlg window{context.Context(), &main};
};

TEST_F(RiskProgressWindow, GoTogglesItsCaptionAndExplainsOnce) {
  // The closer must be there before Go is clicked, or the box would keep the click from returning.
  GoOrCompleteCloser closer;
  CRiskCancel progress(window, true);
  EXPECT_TRUE(window.GoButton()->isVisible());
  EXPECT_TRUE(window.StepButton()->isDefault());
  EXPECT_EQ(window.GoButton()->text(), "&Go");
  QTest::mouseClick(window.GoButton(), Qt::LeftButton);
  EXPECT_EQ(window.GoButton()->text(), "&Pause");
  EXPECT_EQ(progress.GetButtonCode(), kRiskButtonGoPause);
  progress.ResumePumping();
  QTest::mouseClick(window.GoButton(), Qt::LeftButton);
  EXPECT_EQ(window.GoButton()->text(), "&Go");
  // Two presses of the button led to one box, so the explanation does not come back with the
  // second press.
  EXPECT_EQ(closer.closed, 1);
}

TEST_F(RiskProgressWindow, CancelTwiceKeepsTheCancelCode) {
  // With false as the second argument the Go button stays hidden and Cancel is still offered.
  CRiskCancel progress(window, false);
  EXPECT_FALSE(window.GoButton()->isVisible());
  EXPECT_TRUE(window.CancelButton()->isVisible());
  QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
  QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
  // Unlike Go, which switches back on a second press, Cancel stays in force however often it is
  // pressed.
  EXPECT_EQ(progress.Pump(kRiskButtonCancel), kRiskButtonCancel);
  EXPECT_EQ(progress.GetButtonCode(), kRiskButtonCancel);
}

TEST_F(RiskProgressWindow, APumpDispatchesAPressWaitingInTheEventLoop) {
  CRiskCancel progress(window, false);
  // The click is queued, not made at once, so the code is still none until Pump runs the event
  // loop and delivers it.
  QMetaObject::invokeMethod(
      window.CancelButton(), [this] { QTest::mouseClick(window.CancelButton(), Qt::LeftButton); },
      Qt::QueuedConnection);
  EXPECT_EQ(progress.GetButtonCode(), kRiskButtonNone);
  EXPECT_EQ(progress.Pump(), kRiskButtonCancel);
}

TEST_F(RiskProgressWindow, APlacePartlyOutsideTheMainWindowIsCentredAndSaved) {
  // QRect gives the last pixel inside as its right and bottom, so 1 is added to get the edge: a
  // rectangle at 100 that is 800 wide has right() 899 and its edge at 900.
  const RiskWindowRect frame{main.frameGeometry().left(), main.frameGeometry().top(),
                             main.frameGeometry().right() + 1, main.frameGeometry().bottom() + 1};
  // The place is 300 wide and starts 50 before the right edge, so 250 of it lies outside the main
  // window.
  ASSERT_TRUE(WriteRiskCancelPosition(context.GetProfile(), {frame.right - 50, frame.top + 10, frame.right + 250,
                                                             frame.top + 110}));
  {
    // The inner block ends this object before the profile is read, so the check below sees the
    // position left after its destruction.
    CRiskCancel progress(window, false);
    const QRect area = main.geometry();
    // Half of the spare width goes to each side: a window 300 wide over an area of 800 would start
    // 250 from the left.
    EXPECT_EQ(window.x(), area.left() + (area.width() - window.width()) / 2);
    EXPECT_EQ(window.y(), area.top() + (area.height() - window.height()) / 2);
  }
  const RiskWindowRect saved = ReadRiskCancelPosition(context.GetProfile());
  EXPECT_EQ(saved.left, window.x());
  EXPECT_EQ(saved.top, window.y());

  // A place inside the main window is kept.
  ASSERT_TRUE(WriteRiskCancelPosition(context.GetProfile(), {frame.left + 20, frame.top + 30, frame.left + 220,
                                                             frame.top + 130}));
  CRiskCancel again(window, false);
  EXPECT_EQ(window.x(), frame.left + 20);
  EXPECT_EQ(window.y(), frame.top + 30);
}

// The run's host with the real window.
class WindowRunHost final : public IRiskRunHost {
 public:
  // Hands the run the real window as its progress display and notes the number of each iteration
  // reported, which shows later where the run stopped.
  explicit WindowRunHost(CRiskCancelDlg& window) : window_(window) {}
  IRiskProgressHost* GetProgressHost() override { return &window_; }
  void AfterRiskIteration(CBrenmoDoc& /*plan*/, int iterationNumber) override { lastIteration = iterationNumber; }
  int lastIteration = 0;

 private:
  CRiskCancelDlg& window_;
};

TEST_F(RiskProgressWindow, CancelAtHalfWayKeepsTheIterationsDoneAndThePlan) {
  BuildSeries(20);
  doc->SetModifiedFlag(false);
  const std::vector<TaskScheduleSnapshot> before = SnapshotSchedule(*doc);
  const int finishBefore = doc->GetTimeAnalysis().GetPlanFinish();
  WindowRunHost runHost(window);
  doc->SetRiskRunHost(&runHost);
  bool clicked = false;
  // The first bar value of 50 or more queues one Cancel press, and the flag keeps later values
  // from queueing another. The press is queued so that it is handled by the event loop and not
  // inside the bar's own signal.
  QObject::connect(window.Bar(), &QProgressBar::valueChanged, [&](int value) {
    if (value < 50 || clicked) return;
    clicked = true;
    QMetaObject::invokeMethod(
        window.CancelButton(), [this] { QTest::mouseClick(window.CancelButton(), Qt::LeftButton); },
        Qt::QueuedConnection);
  });
  EXPECT_FALSE(Run(200));
  // The fixture's host goes back before the ASSERT_ below can leave the test, so the plan is not
  // left pointing to the local host.
  doc->SetRiskRunHost(&host);
  ASSERT_TRUE(clicked);
  EXPECT_GT(runHost.lastIteration, 50);
  EXPECT_LT(runHost.lastIteration, 200);
  // The iteration during which Cancel came is not kept.
  EXPECT_EQ(StoredIterations(), runHost.lastIteration - 1);
  // A cancelled run must leave the tasks' schedule, the plan's finish and the modified flag as
  // they were before it started.
  EXPECT_EQ(SnapshotSchedule(*doc), before);
  EXPECT_EQ(doc->GetTimeAnalysis().GetPlanFinish(), finishBefore);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace quel
