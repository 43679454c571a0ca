// The started program's Gantt sheet under the keyboard: Del on the one
// selected cell empties it, and an opened plan window, and a task added with
// Ctrl+I there, leave the keys with the sheet rather than its tabs.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "document/task_edit/cell_editor_slot.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "platform/commands/command_ids.h"
#include "tests/app/started_program_test.h"
#include "views/barchart/commands/barchart_structure_commands.h"
#include "views/barchart/editing/barchart_cell_edit.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

constexpr int kSheetKeysDescriptionColumn = 1;

class SheetKeysTest : public StartedProgramTest {
 protected:
  SheetKeysTest() { UseBlankPlanTemplate(); }
  // A new plan of three tasks shown in a main window on screen; its Gantt
  // view and the widget it draws in.
  void OpenPlanOfThreeTasks() {
    app->Router().Execute(commands::kFileNewFromTemplate);
    QTabWidget* tabs = ActivateOnlyPlanWindow();
    ASSERT_NE(tabs, nullptr);
    plan = app->Plans()->Plans().front().get();
    for (int i = 0; i < 3; ++i) ASSERT_GE(plan->AppendNewTask(false), 0);
    gantt = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(*plan)->Window(0)->GetTabWnd(0)->GetPane(0));
    ASSERT_NE(gantt, nullptr);
    gantt->RefilterTasks();
    app->MainFrame()->resize(1400, 1000);
    app->MainFrame()->show();
    app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app->MainFrame()));
    QApplication::processEvents();
    for (BarchartWidget* widget : tabs->widget(0)->findChildren<BarchartWidget*>())
      if (static_cast<IViewHost*>(widget) == gantt->GetHost()) chart = widget;
    ASSERT_NE(chart, nullptr);
  }
  void ClickCell(int column, int row) {
    CellRect rect;
    CellEditorSlot probeSlot;
    BarchartCellEdit probe(*gantt, probeSlot);
    ASSERT_TRUE(probe.CellRectangle(column, row, rect));
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier,
                      {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    QApplication::processEvents();
  }
  std::string DescriptionAtRow(int row) {
    return plan->GetTaskFieldText(task_field::kDescription, *plan->GetTask(gantt->GetTaskAtRow(row)));
  }

  CBrenmoDoc* plan = nullptr;
  CViewBarchart* gantt = nullptr;
  BarchartWidget* chart = nullptr;
};

TEST_F(SheetKeysTest, DelOnTheOneSelectedCellEmptiesIt) {
  ASSERT_TRUE(started);
  OpenPlanOfThreeTasks();
  const int task = gantt->GetTaskAtRow(1);
  plan->SetTaskField(task, task_field::kDescription, plan->GetTask(task), "Survey", false);
  ClickCell(kSheetKeysDescriptionColumn, 1);
  ASSERT_TRUE(gantt->Selection().IsCellMode());
  QTest::keyClick(chart, Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(DescriptionAtRow(1), "");
  // Edit > Delete does the same.
  plan->SetTaskField(task, task_field::kDescription, plan->GetTask(task), "Survey", false);
  app->Router().Execute(kEditDeleteCommand);
  QApplication::processEvents();
  EXPECT_EQ(DescriptionAtRow(1), "");
}

TEST_F(SheetKeysTest, AnOpenedPlanAndCtrlIThereLeaveTheKeysWithTheSheetNotItsTabs) {
  ASSERT_TRUE(started);
  OpenPlanOfThreeTasks();
  EXPECT_EQ(QApplication::focusWidget(), chart) << "a plan window made active gives its sheet the keys";
  const int tasks = plan->GetTaskCount();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(plan->GetTaskCount(), tasks + 1);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_EQ(focus, chart) << (focus != nullptr ? focus->metaObject()->className() : "no focus");
  // Right moves the current cell instead of switching sheets.
  const int column = gantt->Selection().GetAnchorColumn();
  QTest::keyClick(focus, Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_EQ(gantt->Selection().GetAnchorColumn(), column + 1);
}

}  // namespace
}  // namespace quel
