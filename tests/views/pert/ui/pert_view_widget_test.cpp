// The PERT view in its window, offscreen: where the picture, the scroll
// bars, the rubber line and the box menu land (geometry, not pixels).
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "model/records/link_record.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/ui/pert_test_app.h"
#include "views/common/ui/rubber_line_overlay.h"
#include "views/common/ui/view_widget.h"
#include "views/pert/ui/pert_chart_widget.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

class PertViewWidgetTest : public PertTestPlan {
 protected:
  void SetUp() override {
    PertTestApp();
    a = Add("A");
    b = Add("B");
    c = Add("C");
    Link(a, b);
    view = std::make_unique<CViewPERT>(plan.get());
    window = std::make_unique<ViewWidget>(
        *view, [](CViewBase& shown, QWidget* parent) -> QWidget* {
          return new PertChartWidget(dynamic_cast<CViewPERT&>(shown), parent);
        },
        nullptr);
    window->resize(814, 614);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    chart = window->Content();
    ASSERT_NE(chart, nullptr);
    chart->repaint();
  }
  void TearDown() override {
    window.reset();
    view.reset();
  }
  // A point of the chart in the coordinates of the top-level window, where
  // the platform delivers a user's mouse.
  QPoint InWindow(QPoint onChart) const { return chart->mapTo(window.get(), onChart); }
  // Presses on C's finish side and drags to B's start side through the
  // window, as a user's mouse arrives; the button stays down.
  void StartDragFromCToB() {
    QWindow* shown = window->windowHandle();
    const QPoint from = InWindow(BoxPoint(0, 1, true));
    QTest::mousePress(shown, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(shown, from + QPoint(20, 3));
    QTest::mouseMove(shown, InWindow(BoxPoint(1, 0, false)));
  }
  // The kinds of the task's successor links by the successors' IDs.
  std::vector<std::pair<std::string, int>> LinkedSuccessors(int task) const {
    std::vector<std::pair<std::string, int>> links;
    const CTask& record = *plan->GetTask(task);
    const int first = record.FirstLink + record.PredecessorCount;
    for (int i = first; i < first + record.SuccessorCount; ++i) {
      const CLink& link = *plan->GetLink(i);
      if (!IsHierarchyLinkKind(link.Kind)) links.emplace_back(plan->GetTask(link.Task)->ID, link.Kind);
    }
    return links;
  }
  QPoint BoxPoint(int column, int row, bool rightHalf) const {
    const PertGeometry& g = view->LastPaint().geometry;
    const CanvasPoint at = g.BoxPosition(column, row);
    return {at.x + (rightHalf ? g.boxWidth * 3 / 4 : g.boxWidth / 4), at.y + g.boxHeight / 2};
  }

  int a = 0;
  int b = 0;
  int c = 0;
  std::unique_ptr<CViewPERT> view;
  std::unique_ptr<ViewWidget> window;
  QWidget* chart = nullptr;
};

TEST_F(PertViewWidgetTest, ThePictureAndTheTwoScrollBarsShareTheWindow) {
  const auto bars = window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(bars.size(), 2);
  for (const QScrollBar* bar : bars) {
    EXPECT_FALSE(bar->geometry().intersects(chart->geometry()));
    EXPECT_TRUE(window->rect().contains(bar->geometry()));
    // Two columns and two rows: half-cell positions 0 to 3.
    EXPECT_EQ(bar->maximum(), 3);
  }
  EXPECT_EQ(view->State().layout.ColumnCount(), 2);
  EXPECT_EQ(view->State().layout.TaskAt(0, 1), c);
  EXPECT_GT(view->LastPaint().geometry.boxWidth, 0);
}

TEST_F(PertViewWidgetTest, TheWindowsScrollBarsMoveTheChart) {
  QScrollBar* vertical = nullptr;
  QScrollBar* horizontal = nullptr;
  for (QScrollBar* bar : window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    (bar->orientation() == Qt::Vertical ? vertical : horizontal) = bar;
  ASSERT_NE(vertical, nullptr);
  ASSERT_NE(horizontal, nullptr);
  vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->State().verticalPosition, 1);
  EXPECT_EQ(view->State().horizontalPosition, 0);
  horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->State().horizontalPosition, 1);
}

TEST_F(PertViewWidgetTest, ADragDrawsTheRubberLineOverThePictureAndADropLinksTheBoxes) {
  const QPoint from = BoxPoint(0, 1, true);
  const QPoint to = BoxPoint(1, 0, false);
  QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, from);
  EXPECT_EQ(QWidget::mouseGrabber(), chart);
  QTest::mouseMove(chart, from + QPoint(20, 3));
  QTest::mouseMove(chart, to);
  const auto& line = window->Overlay().Line();
  ASSERT_TRUE(line.has_value());
  const PertGeometry& g = view->LastPaint().geometry;
  EXPECT_EQ(line->p1(), QPoint(g.BoxPosition(0, 1).x + g.boxWidth, g.BoxPosition(0, 1).y + g.boxHeight / 2));
  EXPECT_EQ(line->p2(), to);
  EXPECT_TRUE(window->Overlay().isVisible());

  const int links = plan->GetRecords().GetLinkCount();
  QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_FALSE(window->Overlay().Line().has_value());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(plan->GetRecords().GetLinkCount(), links + 2);  // the successor and the predecessor entry
  EXPECT_EQ(plan->GetTaskCount(), 3);
  EXPECT_EQ(plan->GetUndoHistory().GetNewestUndo()->GetDescription(), "add link");
}

// Through the window, as the platform delivers a user's mouse: the press
// lands on the chart, which then holds the mouse, so that the moves and the
// release reach it too.
TEST_F(PertViewWidgetTest, ADragThroughTheWindowLinksTheBoxesAndFreesTheMouse) {
  const int steps = plan->GetUndoHistory().GetUndoCount();
  StartDragFromCToB();
  EXPECT_EQ(QWidget::mouseGrabber(), chart);
  EXPECT_TRUE(window->Overlay().Line().has_value());
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(BoxPoint(1, 0, false)));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(window->Overlay().Line().has_value());
  EXPECT_EQ(LinkedSuccessors(c), (std::vector<std::pair<std::string, int>>{{"B", kLinkFinishToStart}}));
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), steps + 1);

  // The mouse works afterwards: a click elsewhere selects that box.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(BoxPoint(0, 0, false)));
  EXPECT_EQ(view->State().currentTask, a);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Each way out of a drag other than the release ends it without a link
// and leaves the mouse free.
TEST_F(PertViewWidgetTest, ALinkDragLeftWithoutAReleaseLinksNothingAndFreesTheMouse) {
  struct WayOut {
    const char* name;
    std::function<void()> leave;
  };
  const WayOut ways[] = {
      {"Escape", [this] { QTest::keyClick(window->windowHandle(), Qt::Key_Escape); }},
      {"focus elsewhere",
       [] {
         QWidget other;
         other.setFocusPolicy(Qt::StrongFocus);
         other.show();
         other.activateWindow();
         other.setFocus();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
       }},
      {"window closed", [this] { window->close(); }},
  };
  const int links = plan->GetRecords().GetLinkCount();
  const int steps = plan->GetUndoHistory().GetUndoCount();
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    StartDragFromCToB();
    ASSERT_EQ(QWidget::mouseGrabber(), chart);
    ASSERT_TRUE(view->State().drag.dragging);
    way.leave();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(window->Overlay().Line().has_value());
    EXPECT_FALSE(view->State().drag.armed);
    // The button comes up somewhere: still no link.
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(BoxPoint(1, 0, false)));
    EXPECT_EQ(plan->GetRecords().GetLinkCount(), links);
    EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), steps);
  }
}

TEST_F(PertViewWidgetTest, TheBoxMenuOpensOnTheScreenWhereTheBoxWasClicked) {
  chart->setFocus();
  ASSERT_TRUE(window->HasFocus());
  const QPoint at = BoxPoint(0, 0, false);
  QPoint shownAt(-1, -1);
  QStringList items;
  QTimer::singleShot(50, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      shownAt = menu->pos();
      for (const QAction* action : menu->actions()) items << action->text();
      menu->close();
    }
  });
  QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, at);
  EXPECT_EQ(shownAt, chart->mapToGlobal(at));
  EXPECT_EQ(items, (QStringList{"&Delete Task", "Task Details..."}));
  EXPECT_EQ(view->State().currentTask, a);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// The keys reach the chart through its window, as a user's keyboard does:
// the first paint chose B (nearest above the middle of the screen).
TEST_F(PertViewWidgetTest, TheArrowKeysMoveTheCurrentBoxAndDeleteRemovesIt) {
  chart->setFocus();
  QWindow* shown = window->windowHandle();
  ASSERT_EQ(view->State().currentTask, b);
  QTest::keyClick(shown, Qt::Key_Left);
  EXPECT_EQ(view->State().currentTask, a);
  QTest::keyClick(shown, Qt::Key_Down);
  EXPECT_EQ(view->State().currentTask, c);
  QTest::keyClick(shown, Qt::Key_Up);
  EXPECT_EQ(view->State().currentTask, a);
  QTest::keyClick(shown, Qt::Key_Right);
  EXPECT_EQ(view->State().currentTask, b);

  QTest::keyClick(shown, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(plan->GetTaskCount(), 3);
  QTest::keyClick(shown, Qt::Key_Delete);
  EXPECT_EQ(plan->GetTaskCount(), 2);
  chart->repaint();
  EXPECT_EQ(view->State().layout.ColumnCount(), 1);
}

}  // namespace
}  // namespace quel
