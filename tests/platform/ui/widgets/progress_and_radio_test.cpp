/*
 * Checks the progress window and the radio list box. For the progress window the tests follow its
 * text, its two bars and its life from first step to Close(), and above all which events it
 * handles meanwhile: an event posted to another object shows whether pumping or closing let it
 * through. For the list they check that one entry is marked at a time and that its background role
 * can be switched there and back.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/widgets/progress_dialog.h"
#include "platform/ui/widgets/radio_list_box.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"

namespace quel {
namespace {

TEST_F(WidgetsTest, ProgressDialogFillsTheNameAndRefusesOnceClosed) {
  CProgressDlg progress;
  EXPECT_FALSE(progress.isVisible());
  EXPECT_EQ(progress.windowTitle(), "Import Progress");
  progress.SetProgress(10, "Start", "");
  // With no name to fill in, the "%s" stays in the text as it is, and kProgressLeaveBar keeps the
  // bar at 10.
  EXPECT_EQ(progress.SetProgress(kProgressLeaveBar, "Reading %s", ""), 1);
  EXPECT_EQ(progress.Text(), "Reading %s");
  EXPECT_EQ(progress.Position(), 10);
  EXPECT_EQ(progress.SetProgress(40, "Reading %s", "plan.mpx"), 1);
  EXPECT_EQ(progress.Text(), "Reading plan.mpx");
  EXPECT_EQ(progress.Position(), 40);
  EXPECT_FALSE(progress.PumpProgressMessages());
  progress.Close();
  // Once closed, the window answers each further step with the refusal value, by which a running
  // job can learn of it.
  EXPECT_EQ(progress.SetProgress(50, "x", ""), kProgressRefused);
}

// Counts the events it is given.
class EventRecorder final : public QObject {
 public:
  // Counts only events of type User, so others sent to the object by the toolkit do not disturb
  // the numbers; every event still goes on to QObject.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) ++received;
    return QObject::event(e);
  }
  int received = 0;
};

TEST_F(WidgetsTest, ProgressDialogPumpLeavesOtherWindowsEventsForLater) {
  EventRecorder elsewhere;
  CProgressDlg progress;
  progress.show();
  // Posted, not sent: it waits in the queue, where the pump below could wrongly pick it up.
  QCoreApplication::postEvent(&elsewhere, new QEvent(QEvent::User));
  progress.SetProgress(5, "Reading %s", "plan.xer");
  progress.PumpProgressMessages();
  EXPECT_EQ(elsewhere.received, 0);
  EXPECT_EQ(progress.Text(), "Reading plan.xer");
  QCoreApplication::processEvents();
  EXPECT_EQ(elsewhere.received, 1);
}

// Neither window, the import's single bar nor the two bars, offers a
// button; Escape and the close box leave it open and modeless.
TEST_F(WidgetsTest, ProgressDialogHasNoButtonsAndRefusesTheUsersClose) {
  for (const bool twoBars : {false, true}) {
    SCOPED_TRACE(twoBars ? "two bars" : "one bar");
    CProgressDlg progress;
    progress.show();
    // Giving the detail bar a range is what brings it into view; without one the window keeps its
    // single bar.
    if (twoBars) progress.SetDetailRange(0, 4);
    EXPECT_EQ(progress.DetailBar()->isVisible(), twoBars);
    EXPECT_TRUE(progress.findChildren<QPushButton*>().isEmpty());
    QTest::keyClick(&progress, Qt::Key_Escape);
    // Qt's close(), the path of the close box, is refused and returns false; only the window's own
    // Close() below takes it away.
    EXPECT_FALSE(progress.close());
    EXPECT_FALSE(progress.PumpProgressMessages());
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowModality(), Qt::NonModal);
    progress.Close();
    EXPECT_FALSE(progress.isVisible());
  }
}

TEST_F(WidgetsTest, ProgressDialogDetailBarFollowsItsRange) {
  CProgressDlg progress;
  progress.show();
  progress.SetDetailRange(0, 8);
  progress.SetDetailPosition(3);
  EXPECT_TRUE(progress.DetailBar()->isVisible());
  EXPECT_EQ(progress.DetailBar()->maximum(), 8);
  EXPECT_EQ(progress.DetailBar()->value(), 3);
  progress.SetProgress(1, "", "");
  EXPECT_EQ(progress.Position(), 1);
  // The main bar moves alone: a step of the whole leaves the detail bar at 3.
  EXPECT_EQ(progress.DetailBar()->value(), 3);
}

// An import's window closes without handling other windows' events; a
// window asked to clear the screen hands the waiting ones on as it closes.
TEST_F(WidgetsTest, ProgressDialogCloseHandlesOtherEventsOnlyWhenAskedToClearTheScreen) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clears the screen" : "import");
    EventRecorder elsewhere;
    CProgressDlg progress;
    if (clear) progress.ClearScreenOnClose();
    progress.show();
    QCoreApplication::postEvent(&elsewhere, new QEvent(QEvent::User));
    progress.Close();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(elsewhere.received, clear ? 1 : 0);
    QCoreApplication::processEvents();
    // One in both cases: the event is neither lost when the window closes nor delivered a second
    // time.
    EXPECT_EQ(elsewhere.received, 1);
  }
}

TEST_F(WidgetsTest, ARadioListShowsOneMarkedButton) {
  CRadioListBox list;
  list.addItems({"Start", "Finish", "Both"});
  list.setCurrentRow(1);
  EXPECT_EQ(list.MarkedCount(), 1);
  EXPECT_TRUE(list.item(1)->isSelected());
  list.setCurrentRow(2);
  // Moving from row 1 to row 2 must clear the old mark, or the count would be 2.
  EXPECT_EQ(list.MarkedCount(), 1);
}

TEST_F(WidgetsTest, ATransparentRadioListTakesTheButtonFaceColour) {
  CRadioListBox list;
  list.addItems({"Start", "Finish"});
  EXPECT_EQ(list.FillRole(), QPalette::Base);
  EXPECT_EQ(list.viewport()->backgroundRole(), QPalette::Base);
  list.SetTransparent(true);
  EXPECT_EQ(list.FillRole(), QPalette::Button);
  // The viewport paints the background, so its role has to change together with the list's own
  // fill role.
  EXPECT_EQ(list.viewport()->backgroundRole(), QPalette::Button);
  list.SetTransparent(false);
  EXPECT_EQ(list.viewport()->backgroundRole(), QPalette::Base);
}

}  // namespace
}  // namespace quel
