// The "Rename Task IDs" dialog offscreen: the selection it opens on, OK
// renaming as one undo step, and a bad increment that keeps it open.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/tasks/task_renumber.h"
#include "document/editing/ui/task_renum_dialog.h"
#include "document/editing/undo/undo_list.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Runs the dialog over a TaskRenumber model built from a three-task plan and a list of visible
// rows in plan order. The model gets the selected rows, the dialog supplies the first ID and the
// increment, and OK either renames the tasks in the document or leaves them alone with a message.
class RenumDialogRows final : public ITaskListRows {
 public:
  int GetVisibleCount() const override { return count; }
  // Row and task index are the same here: with a count of 3, row 2 gives task 2, while row 3 or a
  // negative row gives -1.
  int GetVisibleTask(int row) const override { return row >= 0 && row < count ? row : -1; }
  int count = 0;
};

class TaskRenumDialogTest : public PlanComponentsTest {
 protected:
  TaskRenumDialogTest() {
    for (const char* id : {"A1", "A2", "A3"}) AddTask(id, 1);
    // Must match the number of tasks added, since a visible row is taken directly as a task index.
    rows.count = 3;
  }
  RenumDialogRows rows;
  QApplication& app = TestApp();
};

TEST_F(TaskRenumDialogTest, OkRenamesTheSelectedRowsAsOneStep) {
  TaskRenumber model(*document, rows, {1, 2});
  CTaskRenum dialog(model, *document);
  dialog.show();
  EXPECT_TRUE(dialog.SelectedTasksButton()->isChecked());
  EXPECT_EQ(dialog.FirstIdBox()->text(), "A2");
  QTest::keyClicks(dialog.FirstIdBox(), "q");
  // The typed letter is upper-cased on entry.
  EXPECT_EQ(dialog.FirstIdBox()->text(), "A2Q");
  dialog.FirstIdBox()->setText("R5");
  dialog.IncrementBox()->setText("5");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Task(1).ID, "R5");
  // The number in the ID is counted up by the increment, 5 + 5 = 10, and gains a digit where
  // needed.
  EXPECT_EQ(Task(2).ID, "R10");
  // Comparing the whole list proves that two renamed tasks leave one record, not two.
  EXPECT_EQ(document->GetUndoHistory().GetUndoDescriptions(), std::vector<std::string>{"rename task(s)"});
}

TEST_F(TaskRenumDialogTest, WithoutASelectionOnlyAllTasksIsOffered) {
  TaskRenumber model(*document, rows, {});
  CTaskRenum dialog(model, *document);
  EXPECT_TRUE(dialog.AllTasksButton()->isChecked());
  EXPECT_FALSE(dialog.SelectedTasksButton()->isEnabled());
  EXPECT_EQ(dialog.FirstIdBox()->text(), "A1");
}

TEST_F(TaskRenumDialogTest, AZeroIncrementKeepsTheDialogOpen) {
  // With one row selected no two new IDs could clash, yet a zero increment is still refused.
  TaskRenumber model(*document, rows, {0});
  CTaskRenum dialog(model, *document);
  dialog.show();
  dialog.IncrementBox()->setText("0");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Value not valid.");
  // The refusal comes before any renaming, so the task keeps its ID.
  EXPECT_EQ(Task(0).ID, "A1");
}

}  // namespace
}  // namespace quel
