// Editing a Gantt sheet cell in the real window offscreen: a double click
// opens a line edit over the cell, typed keys go through the cell editor,
// Enter commits one undo step and Escape applies nothing.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo_list.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "document/task_edit/ui/program_cell_editor.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/barchart_cell_edit.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

constexpr int kRemainingColumn = 2;

class BarchartCellEditWidgetTest : public ::testing::Test {
 protected:
  BarchartCellEditWidgetTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    for (int i = 0; i < 3; ++i) {
      CTask task;
      task.ID = "T" + std::to_string(i + 1);
      task.RemainingDuration = 3;
      plan_->AppendTask(task, false);
    }
    view_ = std::make_unique<CViewBarchart>(plan_.get());
    view_->OnUpdate(nullptr, 0, nullptr);
    widget_ = std::make_unique<BarchartWidget>(*view_, nullptr);
    widget_->resize(1000, 400);
    widget_->show();
    widget_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
    widget_->repaint();
  }
  ~BarchartCellEditWidgetTest() override { widget_.reset(); }

  QLineEdit* Editor() const { return widget_->findChild<QLineEdit*>(QStringLiteral("3000")); }
  QPoint CellCentre(int column, int row) {
    CellRect rect;
    CellEditorSlot slot;
    BarchartCellEdit probe(*view_, slot);
    EXPECT_TRUE(probe.CellRectangle(column, row, rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  std::string Remaining(int task) { return plan_->GetTaskFieldText(task_field::kRemainingDuration, *plan_->GetTask(task)); }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<CViewBarchart> view_;
  std::unique_ptr<BarchartWidget> widget_;
};

TEST_F(BarchartCellEditWidgetTest, DoubleClickTypeAndEnterChangesTheTaskInOneStep) {
  const QPoint cell = CellCentre(kRemainingColumn, 1);
  QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, cell);
  QApplication::processEvents();
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  // The editor lies over the cell.
  EXPECT_TRUE(editor->geometry().contains(cell));
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("12"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Remaining(1).rfind("12", 0), 0U) << Remaining(1);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Remaining Duration"}));
  EXPECT_EQ(ProgramCellEditorSlot().current, nullptr);
}

TEST_F(BarchartCellEditWidgetTest, EscapeClosesTheEditorAndChangesNothing) {
  const std::string before = Remaining(0);
  QTest::mouseClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(kRemainingColumn, 0));
  widget_->setFocus();
  QTest::keyClick(widget_.get(), Qt::Key_F2);
  QApplication::processEvents();
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("9"));
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Remaining(0), before);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
  EXPECT_EQ(ProgramCellEditorSlot().current, nullptr);
}

TEST_F(BarchartCellEditWidgetTest, ARefusedTextKeepsTheEditorOpenAndClosingTheWindowEndsIt) {
  QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(kRemainingColumn, 2));
  QApplication::processEvents();
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("abc"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(context_.Prompt().Shown().size(), 1U);
  ASSERT_NE(ProgramCellEditorSlot().current, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("abc"));
  widget_.reset();
  EXPECT_EQ(ProgramCellEditorSlot().current, nullptr);
}

}  // namespace
}  // namespace quel
