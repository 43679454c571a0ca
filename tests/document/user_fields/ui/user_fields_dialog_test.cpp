/*
 * Drives the user fields dialog through its real widgets: typed cells, the drop-down list of
 * types, the row buttons, OK, Cancel and resizing. Each test builds the dialog on a fresh plan and
 * passes its steps to Run(), which queues them before the modal loop starts; the steps must end by
 * closing the dialog. What happened is then read back from the plan and, after OK, from the
 * profile. Grid row 0 is the heading, so the field at index n stands in row n + 1, and the last
 * row is an empty one for a new field.
 */
#include "document/user_fields/ui/user_fields_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/widgets/window_placement.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// A plan with the user fields Stage, Due and Crew (texts), Stage held by
// its one task.
class UserFieldsDialogTest : public ::testing::Test {
 protected:
  // The existing user fields are removed first, so that the three added here get the ids the tests
  // rely on: Stage 203, Due 204, Crew 205.
  void SetUp() override {
    TestApp();
    plan_ = test_.MakeNewPlan();
    CTaskFields& fields = plan_->GetTaskFields();
    fields.RemoveUserFields();
    for (const char* name : {"Stage", "Due", "Crew"}) fields.FindOrAddUserField(name, kFieldTypeText);
    CTask task = plan_->GetRecords().GetDefaultTask();
    task.ID = "T1";
    ASSERT_TRUE(plan_->AppendTask(task, false));
    // The value makes Stage a field in use, which is what fixes its type in the grid. It also
    // gives the Cancel test something that must survive.
    plan_->GetTask(0)->SetUserFieldValue(CTaskFieldAssigned(fields.GetField(203), "Pour"));
    // Filling the plan is not the change under test. The flag is cleared last, so IsModified()
    // later answers for the dialog alone.
    plan_->SetModifiedFlag(false);
  }

  // Runs the dialog; `drive` acts on it once it is shown.
  static int Run(CUserFieldsDlg& dialog, const std::function<void()>& drive) {
    // The timer must be set before exec(), which does not return until the dialog is closed. Its
    // zero delay makes `drive` run as soon as the dialog's event loop does.
    QTimer::singleShot(0, &dialog, drive);
    return dialog.exec();
  }
  // Makes the cell current, opens its editor with F2 and types the text, ending with Return.
  static void EnterCell(GridWidget& grid, int row, int column, const QString& text) {
    grid.setFocus();
    grid.setCurrentIndex(grid.ItemModel().index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    // The grid gives no handle to its cell editor, so the editor is found as a visible line edit
    // among the grid's children. Hidden ones are passed over, as they are not the cell being
    // edited.
    QLineEdit* line = nullptr;
    for (QLineEdit* open : grid.findChildren<QLineEdit*>())
      if (open->isVisible()) line = open;
    ASSERT_NE(line, nullptr) << "no editor opened";
    // Typing replaces the whole old text instead of adding to it.
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // Work posted while the editor closes is done before the caller counts rows or reads cells.
    QCoreApplication::processEvents();
  }
  std::string UserFieldName(int id) const { return plan_->GetTaskFields().GetField(id).LongName; }

  DocumentTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(UserFieldsDialogTest, ANewCodeFieldTypedAndPickedInTheGridsReachesThePlanOnOk) {
  CUserFieldsDlg dialog(*plan_);
  const int result = Run(dialog, [&] {
    EXPECT_EQ(dialog.windowTitle(), "Task User Fields");
    GridWidget& fields = dialog.FieldGrid();
    // Five rows are the heading, Stage, Due, Crew and the empty row. Naming the empty row 4 makes
    // it the fourth field and adds a new empty row, hence six afterwards.
    ASSERT_EQ(fields.model()->rowCount(), 5);
    EnterCell(fields, 4, CUserFieldsTable::kName, QStringLiteral("Area"));
    ASSERT_EQ(fields.model()->rowCount(), 6);
    // The Type cell is a drop-down list of the types.
    fields.setCurrentIndex(fields.ItemModel().index(4, CUserFieldsTable::kType));
    QTest::keyClick(&fields, Qt::Key_F2);
    QComboBox* types = nullptr;
    for (QComboBox* open : fields.findChildren<QComboBox*>())
      if (open->isVisible()) types = open;
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->count(), 8);
    types->setCurrentText(QStringLiteral("Code"));
    QTest::keyClick(types, Qt::Key_Return);
    QCoreApplication::processEvents();
    // An empty code list with one empty row.
    GridWidget& codes = dialog.CodeGrid();
    // Two rows are the heading and the empty row. The code typed into row 1 adds another empty row
    // below it.
    ASSERT_EQ(codes.model()->rowCount(), 2);
    EnterCell(codes, 1, CUserFieldsTable::kCode, QStringLiteral("X"));
    EXPECT_EQ(codes.model()->rowCount(), 3);
    QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
  });
  ASSERT_EQ(result, QDialog::Accepted);
  // The three existing fields keep 203 to 205, so the new one gets 206.
  const CTaskField& area = plan_->GetTaskFields().GetField(206);
  EXPECT_EQ(area.LongName, "Area");
  EXPECT_EQ(area.Type, kFieldTypeCode);
  // A code value is one string, the code and its description joined by "#@#". With no description
  // typed, nothing follows the separator.
  EXPECT_EQ(area.CodeValues, (std::vector<std::string>{"X#@#"}));
  EXPECT_TRUE(plan_->IsModified());
  // OK keeps the grids' widths and the window's place.
  EXPECT_TRUE(ReadGridColumnWidths(test_.GetProfile(), "TaskUserfields", 2)[0].has_value());
  EXPECT_TRUE(ReadGridColumnWidths(test_.GetProfile(), "TaskUserfieldsCodeList", 2)[0].has_value());
  EXPECT_TRUE(ReadWindowPosition(test_.GetProfile(), "UserFieldsDlg").rect.Width() > 0);
}

TEST_F(UserFieldsDialogTest, TheRowButtonsMoveAndDeleteTheFocusFieldAndCancelLeavesThePlanAsItWas) {
  CUserFieldsDlg dialog(*plan_);
  const int result = Run(dialog, [&] {
    GridWidget& fields = dialog.FieldGrid();
    // Crew starts in row 3 and needs two clicks on Up to reach row 1, directly under the heading.
    // Each click acts on the current row, which must therefore move along with the field.
    fields.setCurrentIndex(fields.ItemModel().index(3, CUserFieldsTable::kName));
    QTest::mouseClick(&dialog.FieldUpButton(), Qt::LeftButton);
    QTest::mouseClick(&dialog.FieldUpButton(), Qt::LeftButton);
    EXPECT_EQ(fields.currentIndex().row(), 1);
    EXPECT_EQ(dialog.Table().FieldCells().GetItemText(1, CUserFieldsTable::kName), "Crew");
    // Stage's fixed type moved down with it.
    EXPECT_FALSE(dialog.Table().FieldCells().IsCellEditable(2, CUserFieldsTable::kType));
    QTest::mouseClick(&dialog.FieldDownButton(), Qt::LeftButton);
    EXPECT_EQ(fields.currentIndex().row(), 2);
    // Crew is in row 2 again and is the field deleted. The button asks no question, so no prompt
    // may be recorded.
    QTest::mouseClick(&dialog.DeleteFieldButton(), Qt::LeftButton);
    EXPECT_TRUE(test_.Prompt().Shown().empty());
    EXPECT_EQ(dialog.Table().GetFieldCount(), 2);
    QTest::mouseClick(&dialog.CancelButton(), Qt::LeftButton);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // The move and the deletion were made in the dialog's own table. After Cancel the plan must
  // still have Crew at 205 and the value held by its task.
  EXPECT_EQ(UserFieldName(203), "Stage");
  EXPECT_EQ(UserFieldName(205), "Crew");
  EXPECT_NE(plan_->GetTask(0)->FindUserFieldValue(plan_->GetTaskFields().GetField(203).Guid), nullptr);
  EXPECT_FALSE(plan_->IsModified());
}

TEST_F(UserFieldsDialogTest, ResizingMovesTheControlsOnlyWhileTheSizeStaysAboveTheLeastSize) {
  CUserFieldsDlg dialog(*plan_);
  Run(dialog, [&] {
    const QRect ok = dialog.OkButton().geometry();
    const QRect fields = dialog.FieldGrid().geometry();
    const QRect codes = dialog.CodeGrid().geometry();
    const QSize start = dialog.size();
    // The extra 40 x 30 is shared out: the OK button moves by both amounts, the field grid grows
    // by both, and the code grid moves down 30 and widens by 40.
    dialog.resize(start.width() + 40, start.height() + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.OkButton().geometry(), ok.translated(40, 30));
    EXPECT_EQ(dialog.FieldGrid().geometry().size(), fields.size() + QSize(40, 30));
    EXPECT_EQ(dialog.CodeGrid().geometry(), QRect(codes.topLeft() + QPoint(0, 30), codes.size() + QSize(40, 0)));
    EXPECT_EQ(dialog.Frame().geometry().size().width(), 484 + 40);
    // At 275 pixels or less nothing moves in that direction; growing again
    // moves on from the size last followed.
    const QRect grown = dialog.OkButton().geometry();
    // The width 260 is below the limit, and the height is the one already followed, so the button
    // has no reason to move either way.
    dialog.resize(260, start.height() + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.OkButton().geometry(), grown);
    dialog.resize(start.width() + 50, start.height() + 30);
    QCoreApplication::processEvents();
    // The width last followed was start + 40, as 260 was passed over. Going to start + 50
    // therefore moves the button by 10, not by the difference from 260.
    EXPECT_EQ(dialog.OkButton().geometry(), grown.translated(10, 0));
    dialog.reject();
  });
}

}  // namespace
}  // namespace quel
