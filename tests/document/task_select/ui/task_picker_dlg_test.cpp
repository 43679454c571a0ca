// "Select a Task" offscreen, driven through its real widgets: searching,
// Return, double-clicks in single and multiple mode, ticks that reach both
// views, the resize rule and the entry points other windows use.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/task_select/task_selector.h"
#include "model/filters/filter_criterion.h"
#include "model/plan_texts.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "document/task_select/ui/task_list_ctrl.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "document/task_select/ui/task_tree_ctrl.h"
#include "platform/profile/profile.h"
#include "platform/ui/widgets/task_edit_ctrl.h"
#include "tests/document/task_select/task_select_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class TaskPickerDlgTest : public TaskSelectFixture {
 protected:
  TaskPickerDlgTest() { TestApp(); }

  // Handling one event can post another, so a single pass may leave work behind. Three rounds let
  // short chains of posted events finish before a test looks at the widgets.
  static void RunPosted() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  }
  // The centre of the task's row in the shown tree.
  static QPoint TreePointOf(CTaskCollectionDlg& selector, int task) {
    // visualRect() answers in viewport coordinates, so clicks at this point must be sent to the
    // tree's viewport() and not to the tree itself. For a task without a visible row the rectangle
    // is empty and its centre is (0, 0).
    CTaskTreeCtrl& tree = selector.Tree();
    const QModelIndex index = tree.ItemModel().IndexOfItem(tree.Engine().ItemOfTask(task));
    return tree.visualRect(index).center();
  }
};

TEST_F(TaskPickerDlgTest, SearchingNarrowsTheTreeAndTheListAndReturnDoesNotClose) {
  CTaskPickerDlg picker(document.get(), false, false, "GotoTask");
  picker.show();
  CTaskCollectionDlg& selector = picker.Selector();
  QTest::keyClicks(&selector.SearchEdit(), "A10");
  // A dialog commonly takes Return as its default button. Here the key belongs to the search
  // field: it has to run the search and leave the picker open.
  QTest::keyClick(&selector.SearchEdit(), Qt::Key_Return);
  RunPosted();
  EXPECT_TRUE(picker.isVisible());
  EXPECT_EQ(selector.Tree().ItemModel().rowCount({}), 2);  // A10, A100
  EXPECT_EQ(selector.List().TableModel().rowCount({}), 2);
  // Return in the tree is OK.
  selector.Tree().setFocus();
  selector.SelectTask("A100");
  QTest::keyClick(&selector.Tree(), Qt::Key_Return);
  RunPosted();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.GetCurrentTaskId(), "A100");
  EXPECT_EQ(picker.GetPickedIndex(), a100);
  // The name given to the constructor, GotoTask, must turn up as an element in the plan's stored
  // selector data once the dialog has been accepted.
  EXPECT_NE(document->GetPlanTexts().GetPlanData(kTaskSelectorsPlanData).find("<GotoTask>"), std::string::npos);
}

TEST_F(TaskPickerDlgTest, DoubleClickPicksInSingleModeOnly) {
  for (const bool multiple : {false, true}) {
    CTaskPickerDlg picker(document.get(), false, multiple, "");
    picker.show();
    RunPosted();
    CTaskCollectionDlg& selector = picker.Selector();
    // A null point means that B1 has no visible row. Stopping here keeps the clicks below from
    // landing on whatever lies at the corner of the viewport.
    ASSERT_FALSE(TreePointOf(selector, b1).isNull());
    int clicks = 0;
    // The counter shows that the double-click reached the tree in both modes. Without it, a picker
    // still open in multiple mode could just mean that the event was lost.
    QObject::connect(&selector.Tree(), &QTreeView::doubleClicked, [&clicks] { ++clicks; });
    // A user's double-click: the first click, then the second.
    QTest::mouseClick(selector.Tree().viewport(), Qt::LeftButton, Qt::NoModifier, TreePointOf(selector, b1));
    QTest::mouseDClick(selector.Tree().viewport(), Qt::LeftButton, Qt::NoModifier, TreePointOf(selector, b1));
    RunPosted();
    EXPECT_EQ(clicks, 1);
    // The expected visibility is the mode itself: false closes the picker, true leaves it open.
    EXPECT_EQ(picker.isVisible(), multiple) << multiple;
    if (!multiple) {
      EXPECT_EQ(picker.GetCurrentTaskId(), "B1");
    }
  }
}

TEST_F(TaskPickerDlgTest, AnUnknownCurrentIdOpensWithNothingSelected) {
  CTaskPickerDlg picker(document.get(), false, false, "");
  picker.SetCurrentTaskId("GONE");
  // The timer is set before exec(), which blocks, and fires inside its event loop. Clicking OK
  // there is what lets exec() return.
  QTimer::singleShot(0, &picker, [&picker] {
    EXPECT_FALSE(picker.Selector().Tree().currentIndex().isValid());
    picker.Buttons().button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(picker.exec(), QDialog::Accepted);
  EXPECT_EQ(picker.GetCurrentTaskId(), "");
  // OK without a current task is still an acceptance. Callers tell it from a real pick by the
  // empty id and the index -1.
  EXPECT_EQ(picker.GetPickedIndex(), -1);
}

TEST_F(TaskPickerDlgTest, ATickInTheTreeTicksTheListAndTheHostHearsOnce) {
  CTaskPickerDlg picker(document.get(), {"A1"}, false, true, "");
  picker.show();
  CTaskCollectionDlg& selector = picker.Selector();
  int heard = 0;
  TaskSelectorHooks hooks;
  hooks.tickChanged = [&heard](int, bool) { ++heard; };
  // The hooks go in after construction, so the tick on A1 given to the constructor is not counted
  // in `heard`.
  selector.SetHooks(hooks);
  EXPECT_TRUE(selector.Selector().List().IsTicked(a1));
  CTaskTreeCtrl& tree = selector.Tree();
  const QModelIndex index = tree.ItemModel().IndexOfItem(tree.Engine().ItemOfTask(a11));
  // Space acts on the current row, so A11 is made current before the key is sent.
  tree.setCurrentIndex(index);
  tree.setFocus();
  QTest::keyClick(&tree, Qt::Key_Space);
  RunPosted();
  EXPECT_TRUE(selector.Selector().List().IsTicked(a11));
  EXPECT_EQ(heard, 1);
  // Ticks set by code are not reported to the host: `heard` stays at 1. The call also replaces the
  // earlier ticks, so A1 and A11 are gone and B1 alone is returned below.
  selector.SetSelectedTasks({"B1"});
  RunPosted();
  EXPECT_EQ(heard, 1);
  picker.accept();
  EXPECT_EQ(picker.GetPickedTaskIds(), std::vector<std::string>{"B1"});
}

TEST_F(TaskPickerDlgTest, TheListWritesItsColumnWidthsWhenItCloses) {
  {
    // The inner block ends the picker's life before the profile is read, because the widths are
    // written when the list closes.
    CTaskPickerDlg picker(document.get(), false, false, "");
    picker.Selector().ListAction().trigger();
    picker.Selector().List().setColumnWidth(1, 190);
  }
  // The fallback -1 tells a missing entry from a stored one. Column 0 was not touched and must
  // still be written, with 75; column 1 has the 190 set above.
  EXPECT_EQ(context.GetProfile().GetProfileInt("TaskListCtrl", "ColumnWidth-0", -1), 75);
  EXPECT_EQ(context.GetProfile().GetProfileInt("TaskListCtrl", "ColumnWidth-1", -1), 190);
}

TEST_F(TaskPickerDlgTest, ButtonsStopFollowingBelowTheLeastSize) {
  CTaskPickerDlg picker(document.get(), false, false, "");
  picker.show();
  // This first size is the base of the measurement. Growing from 400 x 400 to 420 x 430 must move
  // the buttons by exactly (20, 30).
  picker.resize(400, 400);
  RunPosted();
  const QPoint ok = picker.Buttons().pos();
  picker.resize(420, 430);
  RunPosted();
  EXPECT_EQ(picker.Buttons().pos(), ok + QPoint(20, 30));
  const QPoint large = picker.Buttons().pos();
  // 120 x 80 is below the least size in both directions, so the buttons keep the place they had at
  // 420 x 430.
  picker.resize(120, 80);
  RunPosted();
  EXPECT_EQ(picker.Buttons().pos(), large);
}

TEST_F(TaskPickerDlgTest, SwitchingToTheListKeepsTheCurrentTaskAndShowsTheFilterLabel) {
  CTaskCollectionDlg selector(document.get(), false, true, "", nullptr);
  selector.show();
  selector.SelectTask("A11");
  selector.ListAction().trigger();
  EXPECT_TRUE(selector.List().isVisible());
  EXPECT_FALSE(selector.ExpandAction().isEnabled());
  EXPECT_EQ(selector.GetCurrentTaskId(), "A11");
  // The row is looked up from the task, since a task's place in the list need not be its place in
  // the tree.
  EXPECT_EQ(selector.List().currentIndex().row(), selector.Selector().List().RowOfTask(a11));
  EXPECT_FALSE(selector.FilterLabel().isVisible());
  CFilter filter = Filter(0, kFilterNotEqual, "S2");
  filter.SetDescription("Not S2");
  selector.Selector().SetFilter(&filter);
  EXPECT_TRUE(selector.FilterLabel().isVisible());
  // The text is built from the filter's description, with a leading space before "Filter:".
  EXPECT_EQ(selector.FilterLabel().text().toStdString(), " Filter: Not S2");
  selector.RemoveFilterAction().trigger();
  EXPECT_FALSE(selector.FilterLabel().isVisible());
}

TEST_F(TaskPickerDlgTest, TheGridsTaskPickerReturnsThePickedId) {
  const TaskPicker picker = MakeTaskPicker(*document);
  // The picker call below blocks until its dialog closes, so the timer must be set beforehand. The
  // dialog is made inside that call and no handle to it is given out; the lambda therefore looks
  // for it among the top-level windows.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = dynamic_cast<CTaskPickerDlg*>(window); dialog != nullptr && dialog->isVisible()) {
        // The id passed to the picker, B1, must already be current when the dialog opens.
        EXPECT_EQ(dialog->Selector().GetCurrentTaskId(), "B1");
        dialog->Selector().SelectTask("A11");
        dialog->accept();
      }
  });
  EXPECT_EQ(picker("LinkGrid", "B1", nullptr), std::optional<std::string>("A11"));
}

TEST_F(TaskPickerDlgTest, TaskFieldShowsTheEntirePlanForAnUnknownIdAndBrowsesOnlyWithFocus) {
  // The field keeps a pointer to `plan` and is owned by `window`. Declared first, the plan is
  // destroyed last and outlives the field.
  DocumentTaskEditPlan plan(*document);
  QWidget window;
  // This second widget is there to take the focus away from the task field later on.
  auto* other = new QLineEdit(&window);
  auto* field = new CTaskEditCtrl(&plan, &window);
  window.show();
  // Focus changes take effect in the active window, and offscreen no user activates one.
  QApplication::setActiveWindow(&window);
  field->SetTaskById("A11");
  EXPECT_EQ(field->Edit().text().toStdString(), "A11 - Other");
  EXPECT_EQ(field->GetTaskKey(), "A11");
  field->SetTaskById("GONE");
  EXPECT_EQ(field->Edit().text().toStdString(), "<EntirePlan>");
  // The text shown for an unknown id is a label, not a key: the key is empty, so "GONE" is not
  // kept.
  EXPECT_EQ(field->GetTaskKey(), "");
  field->Edit().setFocus();
  RunPosted();
  EXPECT_TRUE(field->BrowseButton().isEnabled());
  other->setFocus();
  RunPosted();
  EXPECT_FALSE(field->BrowseButton().isEnabled());
}

}  // namespace
}  // namespace quel
