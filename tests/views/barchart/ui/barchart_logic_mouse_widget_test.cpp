// A Gantt logic view that follows its own selection, in its window
// offscreen: a retrace that a key started leaves no skipped move behind for
// the next drag of the mouse.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "platform/commands/command_target.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"
#include "views/common/follow/logic_view_settings.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// T1 -> T2 -> ... -> T6, shown in the first pane of the plan's first sheet,
// a logic view that follows its own selection.
class LogicMouseWidgetTest : public ::testing::Test {
 protected:
  // The order matters: the view type is registered before the workspaces are built from the
  // factory, and the plan is filled and its views updated before the window opens. The logic view
  // is switched on last, over a window that has already painted.
  LogicMouseWidgetTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
    for (int i = 0; i < 6; ++i) {
      CTask task;
      task.ID = "T" + std::to_string(i + 1);
      // Tasks run end to end: T1 from 0 to 2, T2 from 2 to 4, and so on to T6 from 10 to 12.
      task.Start = 2 * i;
      task.Finish = 2 * i + 2;
      EXPECT_TRUE(plan_->AppendTask(task, false));
      if (i > 0) {
        EXPECT_TRUE(plan_->AddLink(i - 1, i, 0, kLinkFinishToStart, false));
      }
    }
    // view_ is borrowed from the pane and not deleted here.
    CQuelSplitterView& sheet = *GetPlanWorkspaces(*plan_)->Window(0)->GetTabWnd(0);
    view_ = dynamic_cast<CViewBarchart*>(sheet.GetPane(0));
    plan_->UpdateViewBases(nullptr, kHintGeneral);
    widget_ = std::make_unique<BarchartWidget>(*view_, nullptr);
    widget_->resize(1200, 400);
    widget_->show();
    QApplication::processEvents();
    widget_->grab();
    view_->OnLogicViewSettings([](LogicViewSettings& values) {
      values.logicView = true;
      return true;
    });
    view_->Commands().RunCommand(CViewBarchart::kLogicTrackSelfCommand);
  }
  // The window refers to the view, so it goes before the plan does.
  ~LogicMouseWidgetTest() override { widget_.reset(); }

  // A move has no button of its own; the left button in the held set is what makes it a drag
  // rather than a hover. sendEvent returns after delivery, so the caller can check the result at
  // once.
  void HeldMove(QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), widget_->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget_.get(), &move);
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  CViewBarchart* view_ = nullptr;
  std::unique_ptr<BarchartWidget> widget_;
};

TEST_F(LogicMouseWidgetTest, TheFirstMoveOfADividerDragAfterAKeyboardRetraceMovesTheLine) {
  ASSERT_NE(view_, nullptr);
  ASSERT_TRUE(view_->IsTrackingSelf());
  ASSERT_TRUE(view_->GoToTask(2, false));  // T3
  // Taken before the key press, to prove below that the key really caused a retrace; without one
  // the drag would test nothing.
  const int traced = view_->LogicTask();
  widget_->setFocus();
  QTest::keyClick(widget_.get(), Qt::Key_Down);
  ASSERT_NE(view_->LogicTask(), traced) << "the key retraced the view around its new current task";

  const int divider = view_->Settings().m_leftSplitterX;
  const QPoint grip(divider, view_->Geometry().m_headerHeight + 5);
  QTest::mouseMove(widget_.get(), grip);
  QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, grip);
  // A single move is sent on purpose. A second one would hide a first move that was swallowed,
  // since the line would catch up with it.
  HeldMove(grip + QPoint(40, 0));
  ASSERT_TRUE(view_->Overlay().focus.has_value());
  // The line must stand at the pointer after that one move, so a grip at x = 300 gives 340.
  EXPECT_EQ(view_->Overlay().focus->left, divider + 40);
  QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 0));
  EXPECT_NE(view_->Settings().m_leftSplitterX, divider);
}

}  // namespace
}  // namespace quel
