// The sheet's window with a real Gantt pane and a real PERT pane, offscreen:
// moving and taking out panes moves their windows in the splitter, and a
// row without a view shows the workspace-coloured placeholder.
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/ui/sheet_widget.h"
#include "views/common/ui/view_widget.h"
#include "views/common/view_factory.h"
#include "views/pert/ui/pert_chart_widget.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

// Puts a PERT pane and a Gantt pane with their real widgets into one sheet window and checks that
// the rows of the QSplitter follow the panes of the sheet. The fixture builds the plan, the views,
// the sheet and then the window, which is given this function to make a pane's widget from its
// view; other kinds of view get null. The tests change the sheet through sheet_ and compare window
// pointers in Rows(), which shows that windows are moved or hidden and not made anew.
QWidget* RealPaneContent(CViewBase& view, QWidget* parent) {
  if (auto* gantt = dynamic_cast<CViewBarchart*>(&view)) return new BarchartWidget(*gantt, parent);
  if (auto* pert = dynamic_cast<CViewPERT*>(&view)) return new PertChartWidget(*pert, parent);
  return nullptr;
}

// A sheet of a plan of 60 tasks with the PERT pane above the Gantt pane.
class SheetWidgetTest : public ::testing::Test {
 protected:
  SheetWidgetTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    // Sixty rows are enough that a jump to task 40 has to scroll the Gantt pane; the move test
    // asserts a first visible row above 0.
    for (int i = 0; i < 60; ++i) {
      CTask task;
      task.ID = std::to_string(i + 1);
      task.Description = "Task " + std::to_string(i + 1);
      task.Start = i;
      task.Finish = i + 3;
      task.RemainingDuration = 3;
      task.CalculatedDuration = 3;
      plan_->AppendTask(task, false);
    }
    RegisterBarchartView(factory_);
    RegisterPertView(factory_);
    sheet_ = std::make_unique<CQuelSplitterView>(plan_.get(), factory_);
    pert_ = sheet_->AddPane(factory_.Make(StoredViewKind::Pert, plan_.get()), -1, true);
    // The cast holds because the Barchart kind is registered with the Gantt view. Both pane
    // pointers are plain ones that the fixture does not delete.
    gantt_ = static_cast<CViewBarchart*>(sheet_->AddPane(factory_.Make(StoredViewKind::Barchart, plan_.get()), -1, true));
    gantt_->OnUpdate(nullptr, kHintGeneral, nullptr);
    widget_ = std::make_unique<SheetWidget>(*sheet_, RealPaneContent, nullptr);
    widget_->resize(900, 700);
    widget_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
  }
  // The window is built on the sheet, and the sheet on plan_ and factory_, so they are taken down
  // in the opposite order. The plan and the factory are declared earlier and outlive both.
  ~SheetWidgetTest() override {
    widget_.reset();
    sheet_.reset();
  }
  QSplitter& Rows() const { return *widget_->Splitter(); }
  // Finds the Gantt window by its pointer and not by its row, so it works before and after a move.
  // A test must set ganttWindow_ first: until then indexOf gives -1, the splitter returns null for
  // that row and so does this method.
  BarchartWidget* GanttChart() const {
    auto* window = qobject_cast<ViewWidget*>(Rows().widget(Rows().indexOf(ganttWindow_)));
    return window != nullptr ? qobject_cast<BarchartWidget*>(window->Content()) : nullptr;
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  ViewFactory factory_;
  std::unique_ptr<CQuelSplitterView> sheet_;
  CViewBase* pert_ = nullptr;
  CViewBarchart* gantt_ = nullptr;
  std::unique_ptr<SheetWidget> widget_;
  // Turns null by itself when the window is destroyed, so a test can tell a moved window from one
  // that was made again.
  QPointer<QWidget> ganttWindow_;
};

TEST_F(SheetWidgetTest, MoveViewUpKeepsTheMovedViewsWindowWithItsScrollPositionAndCurrentCell) {
  ASSERT_EQ(Rows().count(), 2);
  QPointer<QWidget> pertWindow = Rows().widget(0);
  ganttWindow_ = Rows().widget(1);
  ASSERT_NE(GanttChart(), nullptr);
  ASSERT_TRUE(gantt_->GoToTask(40, false));
  const int firstRow = gantt_->Geometry().m_firstVisibleRow;
  const int currentRow = gantt_->CurrentRow();
  const int scrolled = GanttChart()->V1()->value();
  // Without a real scroll the checks after the move would also pass if the position had been reset
  // to 0.
  ASSERT_GT(firstRow, 0);
  ASSERT_EQ(scrolled, firstRow);

  sheet_->MovePaneUp(gantt_);
  // These two are fatal because the pointers are compared below, where two null pointers would
  // prove nothing about the windows.
  ASSERT_FALSE(ganttWindow_.isNull());
  ASSERT_FALSE(pertWindow.isNull());
  EXPECT_EQ(Rows().widget(0), ganttWindow_.data());
  EXPECT_EQ(Rows().widget(1), pertWindow.data());
  EXPECT_EQ(GanttChart()->V1()->value(), scrolled);
  EXPECT_EQ(gantt_->Geometry().m_firstVisibleRow, firstRow);
  EXPECT_EQ(gantt_->CurrentRow(), currentRow);
  // The view must still be tied to the same chart widget, or its updates would not reach the one
  // on screen.
  EXPECT_EQ(gantt_->GetHost(), GanttChart());
}

TEST_F(SheetWidgetTest, ARowWithoutAViewShowsThePlaceholderAndTheViewComesBackInItsWindow) {
  QWidget* pertWindow = Rows().widget(0);
  const QPointer<QWidget> pertAlive = pertWindow;
  // The view is hidden in the sheet's own splitter, and UpdateRows is called before the window's
  // rows are read. The row stays, so the count is still 2.
  sheet_->Splitter().HideViewAt(0, 0);
  sheet_->UpdateRows();
  ASSERT_EQ(Rows().count(), 2);
  QWidget* placeholder = Rows().widget(0);
  EXPECT_EQ(placeholder->objectName(), "placeholder");
  EXPECT_EQ(placeholder->backgroundRole(), QPalette::Dark);
  EXPECT_TRUE(placeholder->autoFillBackground());
  // The plain pertWindow pointer may be used from here on only because this check shows the window
  // is still alive.
  ASSERT_FALSE(pertAlive.isNull());
  EXPECT_FALSE(pertWindow->isVisible());

  ASSERT_TRUE(sheet_->Splitter().ShowView(pert_));
  sheet_->UpdateRows();
  EXPECT_EQ(Rows().widget(0), pertWindow);
  EXPECT_TRUE(pertWindow->isVisible());
  EXPECT_FALSE(placeholder->isVisible());
}

TEST_F(SheetWidgetTest, ARemovedPaneLeavesTheSplitterAndTheOtherKeepsItsWindow) {
  ganttWindow_ = Rows().widget(1);
  QWidget* pertWindow = Rows().widget(0);
  const QPointer<QWidget> pertAlive = pertWindow;
  // Unlike hiding, removal takes the row away as well, so one row is left and no placeholder. The
  // view object outlives the removal, and it is asked for its host below.
  sheet_->RemoveView(pert_);
  ASSERT_EQ(Rows().count(), 1);
  EXPECT_EQ(Rows().widget(0), ganttWindow_.data());
  ASSERT_FALSE(pertAlive.isNull());
  EXPECT_FALSE(pertWindow->isVisible());
  EXPECT_EQ(pert_->GetHost(), nullptr);
}

// The strip at the left marks the active pane from the sheet's heights:
// after any resize they are the heights the splitter shows.
TEST_F(SheetWidgetTest, AfterAResizeTheActivePaneStripLinesUpWithThePanesWindow) {
  sheet_->SetActivePane(gantt_, true);
  // The heights go up and down, so the rows have to grow as well as shrink.
  for (const int height : {450, 1000, 701, 333}) {
    SCOPED_TRACE(height);
    widget_->resize(900, height);
    // Lets pending layout and resize events run before the two sets of heights are compared.
    QCoreApplication::processEvents();
    const QList<int> shown = Rows().sizes();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(sheet_->GetRowHeight(0), shown[0]);
    EXPECT_EQ(sheet_->GetRowHeight(1), shown[1]);
    const QWidget* ganttWindow = Rows().widget(1);
    // The strip begins half a row gap above the window: with a gap of 4, a window at y 300 would
    // give 298.
    EXPECT_EQ(sheet_->ActivePaneTop(), ganttWindow->y() - CQuelSplitterView::kRowGap / 2);
    EXPECT_EQ(sheet_->RowAtMarginPoint(ganttWindow->y() + ganttWindow->height() / 2), 1);
  }
}

}  // namespace
}  // namespace quel
