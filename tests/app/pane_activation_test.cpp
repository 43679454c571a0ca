// The started program: clicking another pane of the plan window while a
// Gantt sheet cell is being edited applies the typed text first, and the
// clicked pane becomes the active view.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/ui/program_cell_editor.h"
#include "model/fields/task_field_ids.h"
#include "platform/commands/command_ids.h"
#include "tests/app/started_program_test.h"
#include "views/barchart/editing/barchart_cell_edit.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/ui/view_widget.h"
#include "views/resgraph/ui/res_graph_widget.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

constexpr int kRemainingColumn = 2;

class PaneActivationTest : public StartedProgramTest {
 protected:
  PaneActivationTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    fs::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }
  // The window the view draws in now.
  template <typename Widget>
  static Widget* HostOf(QWidget& parent, const CViewBase& view) {
    for (Widget* widget : parent.findChildren<Widget*>())
      if (static_cast<IViewHost*>(widget) == view.GetHost()) return widget;
    return nullptr;
  }
  // A left button event delivered to the widget as the window would.
  static void Click(QWidget& widget, QPoint at, QEvent::Type type) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
  static QPoint CellCentre(CViewBarchart& view, int column, int row) {
    CellRect rect;
    CellEditorSlot probeSlot;
    BarchartCellEdit probe(view, probeSlot);
    EXPECT_TRUE(probe.CellRectangle(column, row, rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
};

TEST_F(PaneActivationTest, ClickingAnotherPaneCommitsTheOpenCellEdit) {
  ASSERT_TRUE(started);
  app->Router().Execute(commands::kFileNewFromTemplate);
  QTabWidget* tabs = ActivateOnlyPlanWindow();
  ASSERT_NE(tabs, nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  for (int i = 0; i < 3; ++i) ASSERT_GE(plan.AppendNewTask(false), 0);
  CQuelTabView& window = *GetPlanWorkspaces(plan)->Window(0);
  CQuelSplitterView& sheet = *window.GetTabWnd(0);
  auto* gantt = dynamic_cast<CViewBarchart*>(sheet.GetPane(0));
  ASSERT_NE(gantt, nullptr);
  ASSERT_NE(sheet.GetPane(1), nullptr);
  gantt->RefilterTasks();
  app->MainFrame()->resize(1400, 1000);
  app->MainFrame()->show();
  app->MainFrame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(app->MainFrame()));
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  BarchartWidget* chart = HostOf<BarchartWidget>(*tabs->widget(0), *gantt);
  ViewWidget* lowerPane = HostOf<ViewWidget>(*tabs->widget(0), *sheet.GetPane(1));
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(lowerPane, nullptr);

  const int task = gantt->GetTaskAtRow(1);
  const std::string before = plan.GetTaskFieldText(task_field::kRemainingDuration, *plan.GetTask(task));
  Click(*chart, CellCentre(*gantt, kRemainingColumn, 1), QEvent::MouseButtonDblClick);
  QApplication::processEvents();
  auto* editor = chart->findChild<QLineEdit*>(QStringLiteral("3000"));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("12"));
  ASSERT_EQ(window.GetFrameActiveView(), gantt);

  // The click lands in the pane's graph, under the window's own strip.
  // The graph widget has no meta object of its own: findChild would take
  // the first child of any kind, so it is found by its type.
  QWidget* graph = nullptr;
  for (QWidget* child : lowerPane->findChildren<QWidget*>())
    if (graph == nullptr && dynamic_cast<ResGraphWidget*>(child) != nullptr) graph = child;
  ASSERT_NE(graph, nullptr);
  Click(*graph, graph->rect().center(), QEvent::MouseButtonPress);
  Click(*graph, graph->rect().center(), QEvent::MouseButtonRelease);
  QApplication::processEvents();
  const std::string after = plan.GetTaskFieldText(task_field::kRemainingDuration, *plan.GetTask(task));
  EXPECT_NE(after, before);
  EXPECT_EQ(after.rfind("12", 0), 0U) << after;
  EXPECT_EQ(plan.GetUndoHistory().GetUndoCount(), 1);
  EXPECT_EQ(ProgramCellEditorSlot().current, nullptr);
  EXPECT_EQ(window.GetFrameActiveView(), sheet.GetPane(1)) << "the clicked pane is the active view";
}

}  // namespace
}  // namespace quel
