// The Gantt view's window driven by the mouse offscreen: a bar stretched by
// a drag with the button held, a drag ended by Escape or a loss of focus,
// the cursor over the finish edge and a double click below the last row.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

// Drives a Gantt window with synthetic mouse, key and focus events and checks the effect on a plan
// of three tasks with five units remaining. The fixture runs the time analysis first, as the bars'
// pixel positions come from the computed dates. A drag helper presses and moves but leaves the
// button down, so a test can look at the capture and overlay in mid-drag and choose how the drag
// ends. Results are read from the widget, the view and the plan's undo count.
class BarchartMouseWidget : public ::testing::Test {
 protected:
  BarchartMouseWidget() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    context_.Context().options.alignTaskBars = false;
    for (int i = 0; i < 3; ++i) {
      const int index = plan_->AppendNewTask(false);
      CTask& task = *plan_->GetTask(index);
      task.Calendar = 0;
      task.RemainingDuration = 5;
    }
    // Must follow the durations set above; the first task's start, read below to scroll the chart,
    // comes from this run.
    plan_->RunTimeAnalysis(0, 0);
    view_ = std::make_unique<CViewBarchart>(plan_.get());
    view_->OnUpdate(nullptr, kHintGeneral, nullptr);
    // Ten units of empty chart are left before the first bar, which keeps its edges clear of the
    // divider.
    view_->Settings().m_firstVisibleTime = plan_->GetTask(0)->Start - 10;
    widget_ = std::make_unique<BarchartWidget>(*view_, nullptr);
    widget_->resize(1200, 400);
    widget_->show();
    QApplication::processEvents();
    widget_->grab();
  }
  ~BarchartMouseWidget() override { widget_.reset(); }

  const BarchartGeometry& G() const { return view_->Geometry(); }
  // The finish unit belongs to the bar, so the right edge is taken at Finish + 1; two pixels back
  // lands just inside it. The y is half a line height below the bar's top.
  QPoint FinishEdge(int row) const {
    const CTask& task = *plan_->GetTask(row);
    const int y = G().m_headerHeight + 1 + row * G().m_rowHeight + G().m_barOffset + G().m_lineHeight / 2;
    return {G().GetBarFinishX(task.Finish + 1) - 2, y};
  }
  // Sends two moves, halfway and at the end: from x = 100 to 180 they fall at 140 and 180. The
  // caller has to end the drag.
  void PressAndDragTo(QPoint from, QPoint to) {
    QTest::mouseMove(widget_.get(), from);
    QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF((from + to) / 2), widget_->mapToGlobal(QPointF((from + to) / 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget_.get(), &move);
    QMouseEvent last(QEvent::MouseMove, QPointF(to), widget_->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget_.get(), &last);
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<CViewBarchart> view_;
  std::unique_ptr<BarchartWidget> widget_;
};

TEST_F(BarchartMouseWidget, ADragWithTheButtonHeldStretchesTheBarInOneUndoStep) {
  const int before = plan_->GetTask(0)->RemainingDuration;
  const QPoint from = FinishEdge(0);
  QTest::mouseMove(widget_.get(), from);
  EXPECT_EQ(widget_->ShownCursor(), ViewCursor::Stretch);
  // The extra two pixels make up for the two that FinishEdge steps back. At 10 pixels per unit the
  // pointer moves 42 and ends 40 past the edge, four whole units.
  const QPoint to = from + QPoint(static_cast<int>(4 * G().m_pixelsPerUnit) + 2, 0);
  PressAndDragTo(from, to);
  EXPECT_TRUE(widget_->HasCapture());
  EXPECT_TRUE(view_->Overlay().dragTip.has_value());
  QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_FALSE(widget_->HasCapture());
  EXPECT_GT(plan_->GetTask(0)->RemainingDuration, before);
  // Two moves still make one step, and the fixture's own set-up must have recorded none.
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
}

TEST_F(BarchartMouseWidget, EscapeAndALossOfFocusEndADragUnapplied) {
  const int before = plan_->GetTask(1)->RemainingDuration;
  const QPoint from = FinishEdge(1);
  const QPoint to = from + QPoint(80, 0);
  PressAndDragTo(from, to);
  ASSERT_TRUE(widget_->HasCapture());
  QTest::keyClick(widget_.get(), Qt::Key_Escape);
  EXPECT_FALSE(widget_->HasCapture());
  EXPECT_FALSE(view_->HasMouseCapture());
  EXPECT_FALSE(view_->Overlay().focus.has_value());
  // The button comes up after the drag is already over, which must not apply the stretch late.
  QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(plan_->GetTask(1)->RemainingDuration, before);

  // The bar is unchanged, so the same two points serve for the next drags.
  PressAndDragTo(from, to);
  ASSERT_TRUE(widget_->HasCapture());
  QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(widget_.get(), &focusOut);
  EXPECT_FALSE(widget_->HasCapture());
  QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, to);

  PressAndDragTo(from, to);
  ASSERT_TRUE(widget_->HasCapture());
  widget_->hide();
  EXPECT_FALSE(widget_->HasCapture());
  EXPECT_FALSE(view_->HasMouseCapture());
  // Covers the focus loss and the hiding together, as neither may have changed the duration.
  EXPECT_EQ(plan_->GetTask(1)->RemainingDuration, before);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(BarchartMouseWidget, ADoubleClickBelowTheLastRowAddsATask) {
  const int tasks = plan_->GetTaskCount();
  const SheetColumnSpan first = view_->SheetColumns().front();
  // Rows 0 to 2 hold tasks; row 5 is well below them, and the x is the middle of the first sheet
  // column.
  const QPoint below((first.left + first.right) / 2, G().m_headerHeight + 1 + 5 * G().m_rowHeight + 3);
  QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, below);
  EXPECT_EQ(plan_->GetTaskCount(), tasks + 1);
}

}  // namespace
}  // namespace quel
