// While the program waits, every plan view window under the frame shows the
// wait's cursor instead of its hover cursor, and gets the hover cursor back
// once the wait ends; widgets that are no views keep their own.
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

#include "document/brenmo_doc.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"
#include "views/common/ui/program_busy_cursor.h"
#include "views/common/ui/view_cursors.h"
#include "views/common/ui/view_widget.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

// Puts view windows and a plain widget under one frame, switches the busy state of the frame and
// compares the cursors the widgets then carry. Each view window has two things to keep apart: the
// hover cursor last asked for and the wait that covers it. Hover changes made during a wait are
// remembered and appear when the state returns to None. Bitmap cursors share one shape value, so
// they are told apart by their pictures.
QImage BusyCursorPicture(const QWidget& widget) { return widget.cursor().pixmap().toImage(); }

class ProgramBusyCursorTest : public ::testing::Test {
 protected:
  ProgramBusyCursorTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    plan_->AppendNewTask(false);
    gantt_ = std::make_unique<CViewBarchart>(plan_.get());
    pert_ = std::make_unique<CViewPERT>(plan_.get());
    frame_ = std::make_unique<QWidget>();
    ganttWindow_ = new BarchartWidget(*gantt_, frame_.get());
    // The pane factory returns null, so this view window has no content widget; the cursor belongs
    // to the window itself.
    pertWindow_ = new ViewWidget(*pert_, [](CViewBase&, QWidget*) -> QWidget* { return nullptr; }, frame_.get());
    other_ = new QWidget(frame_.get());
    other_->setCursor(Qt::CrossCursor);
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<CViewBarchart> gantt_;
  std::unique_ptr<CViewPERT> pert_;
  // The frame owns the three widgets below, which are held as plain pointers. It is declared after
  // the views and so destroyed before them, while the views its windows refer to still exist.
  std::unique_ptr<QWidget> frame_;
  BarchartWidget* ganttWindow_ = nullptr;
  ViewWidget* pertWindow_ = nullptr;
  QWidget* other_ = nullptr;
};

TEST_F(ProgramBusyCursorTest, EveryViewShowsTheWaitAndGetsItsHoverCursorBack) {
  ganttWindow_->SetCursor(ViewCursor::SizeWestEast);
  pertWindow_->SetCursor(ViewCursor::Hand);
  EXPECT_EQ(ganttWindow_->cursor().shape(), Qt::SizeHorCursor);

  ShowProgramBusyInViews(*frame_, ProgramBusy::AutomationWait);
  const QImage waitPicture = ProgramBusyCursor(ProgramBusy::AutomationWait).pixmap().toImage();
  // Without this check two null pictures would compare equal below.
  ASSERT_FALSE(waitPicture.isNull());
  for (const QWidget* window : {static_cast<QWidget*>(ganttWindow_), static_cast<QWidget*>(pertWindow_)}) {
    EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(BusyCursorPicture(*window), waitPicture);
  }
  EXPECT_EQ(other_->cursor().shape(), Qt::CrossCursor);

  // The hover logic goes on while the program waits; nothing of it shows.
  ganttWindow_->SetCursor(ViewCursor::Stretch);
  pertWindow_->SetCursor(ViewCursor::Arrow);
  EXPECT_EQ(BusyCursorPicture(*ganttWindow_), waitPicture);
  // ShownCursor reports the remembered hover cursor, not the wait's cursor on the screen.
  EXPECT_EQ(ganttWindow_->ShownCursor(), ViewCursor::Stretch);

  // One wait may follow another directly, without None in between; the remembered hover cursors
  // are not lost by it.
  ShowProgramBusyInViews(*frame_, ProgramBusy::ModuleRunning);
  EXPECT_EQ(ganttWindow_->cursor().shape(), Qt::BusyCursor);
  EXPECT_EQ(pertWindow_->cursor().shape(), Qt::BusyCursor);

  ShowProgramBusyInViews(*frame_, ProgramBusy::None);
  // What returns is the cursor set during the wait, Stretch, not the SizeWestEast from before it.
  // The other window likewise gets the Arrow and not the Hand.
  EXPECT_EQ(BusyCursorPicture(*ganttWindow_), ViewCursorOf(ViewCursor::Stretch).pixmap().toImage());
  EXPECT_EQ(pertWindow_->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ProgramBusyCursorTest, APopupShowsTheArrowOnlyWhenTheProgramDoesNotWait) {
  ganttWindow_->SetCursor(ViewCursor::Hand);
  ganttWindow_->SetProgramBusy(ProgramBusy::ModuleRunning);
  ViewCursorKeeper keeper(*other_);
  keeper.SetBusy(ProgramBusy::ModuleRunning);
  // During the wait the arrow is only noted; it appears once the keeper is no longer busy.
  keeper.ShowArrow();
  EXPECT_EQ(other_->cursor().shape(), Qt::BusyCursor);
  keeper.SetBusy(ProgramBusy::None);
  EXPECT_EQ(other_->cursor().shape(), Qt::ArrowCursor);
  // Each keeper has its own busy state, so ending the wait on the other widget leaves the chart
  // window waiting.
  EXPECT_EQ(ganttWindow_->cursor().shape(), Qt::BusyCursor);
}

}  // namespace
}  // namespace quel
