// The task "Resources" dialog and the "Select a Resource" list, offscreen:
// they open on the plan, take input and close.
#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

#include "document/editing/ui/task_resources_dialog.h"
#include "document/resources/resource_pick_list.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/editing/task_resources_test_plan.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/small_screen_fit.h"

namespace quel {
namespace {

// Opens both dialogs over a prepared plan and checks the grid or list together with what reaches
// the plan. The resource grid edits the task at once through TaskResourcesEdit, so FieldText()
// changes while the dialog is still open, and cancelling has to restore the earlier assignments.
// The pick list instead hands its choice to ResourcePickList when accepted.
class TaskResourcesDialogTest : public ::testing::Test, public TaskResourcesPlan {
 protected:
  TaskResourcesDialogTest() { TestApp(); }
};

TEST_F(TaskResourcesDialogTest, AddsAndDeletesRowsAndCancelPutsTheTaskBack) {
  TaskResourcesEdit edit(*plan, task, task_field::kAssignedUnits);
  CTopEditResDlg dialog(edit);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "T - Resource Amount");
  GridWidget& grid = dialog.GridView();
  EXPECT_EQ(grid.columnWidth(0), 102);
  EXPECT_EQ(grid.columnWidth(1), 198);
  // Assignments begin at row 1: R1 and R2 fill rows 1 and 2, and row 3 is the empty one for a new
  // entry.
  ASSERT_EQ(grid.model()->rowCount(), 4);
  EXPECT_EQ(grid.model()->index(1, 0).data().toString().toStdString(), "R1");
  // The dialog opens in the empty row, whose ID offers every resource.
  EXPECT_EQ(grid.currentIndex().row(), 3);
  EXPECT_FALSE(edit.Grid().Cells().Cell(3, 0)->choices.empty());

  ASSERT_TRUE(grid.model()->setData(grid.model()->index(3, 0), QStringLiteral("ABC - Beta"), Qt::EditRole));
  // Lets pending events run before the row count is read.
  QCoreApplication::processEvents();
  // Filling the empty row brings a new empty one below it, so 4 rows become 5.
  EXPECT_EQ(grid.model()->rowCount(), 5);
  // Only the ID part of "ABC - Beta" is kept, and the new assignment starts with an amount of 1.
  EXPECT_EQ(FieldText(), "R1[1.5];R2[1];ABC[1]");

  // Delete works on the row of the current cell; the amount column is chosen here and the whole R1
  // assignment still goes.
  grid.setCurrentIndex(grid.model()->index(1, 1));
  dialog.DeleteButton()->click();
  EXPECT_EQ(grid.model()->rowCount(), 4);
  EXPECT_EQ(FieldText(), "R2[1];ABC[1]");

  dialog.reject();
  EXPECT_FALSE(dialog.isVisible());
  // Cancel undoes both the addition and the deletion, including R1's amount of 1.5.
  EXPECT_EQ(FieldText(), "R1[1.5];R2[1]");
}

// The dialog opens within a 1366 x 768 screen and its grid takes what a
// resize gives or takes.
TEST_F(TaskResourcesDialogTest, FitsTheSmallScreenAndItsGridFollowsAResize) {
  TaskResourcesEdit edit(*plan, task, task_field::kAssignedUnits);
  CTopEditResDlg dialog(edit);
  dialog.show();
  QCoreApplication::processEvents();
  // The part of the dialog outside the grid. If a 400 x 300 dialog holds a 380 x 220 grid, this is
  // 20 x 80, and at 500 x 400 the grid must measure 480 x 320.
  const QSize margins = dialog.size() - dialog.GridView().size();
  EXPECT_TRUE(FitsTheSmallScreenAndResizes(dialog));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.size() - dialog.GridView().size(), margins);
}

TEST_F(TaskResourcesDialogTest, TheResourceListOpensOnTheShownResourceAndReturnsTheChosenOne) {
  const int r2 = plan->FindResourceById("R2");
  ResourcePickList list(*plan, r2);
  CTopEditResResDlg dialog(list);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Select a Resource");
  QTreeWidget* box = dialog.ListBox();
  ASSERT_EQ(box->topLevelItemCount(), static_cast<int>(list.Entries().size()));
  ASSERT_NE(box->currentItem(), nullptr);
  EXPECT_EQ(box->currentItem()->text(0).toStdString(), "R2");
  EXPECT_EQ(box->currentItem()->text(1).toStdString(), "Digger");

  // The full text is compared, so "ABC" is not taken for "AB". Were no row to match, R2 would stay
  // current and the last check would fail.
  for (int row = 0; row < box->topLevelItemCount(); ++row)
    if (box->topLevelItem(row)->text(0) == QStringLiteral("AB")) box->setCurrentItem(box->topLevelItem(row));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(list.ChosenResource(), plan->FindResourceById("AB"));
}

TEST_F(TaskResourcesDialogTest, OkWithNothingSelectedClosesAsCancel) {
  // With -1 there is no resource to open on, so no row is current when OK is given.
  ResourcePickList list(*plan, -1);
  CTopEditResResDlg dialog(list);
  dialog.show();
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace quel
