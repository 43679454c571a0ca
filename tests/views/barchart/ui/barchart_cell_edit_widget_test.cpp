// Editing a Gantt sheet cell in the real window offscreen: a double click
// opens a line edit over the cell, typed keys go through the cell editor,
// Enter commits one undo step and Escape applies nothing.
#include <QApplication>
#include <QKeyEvent>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "document/task_edit/ui/program_cell_editor.h"
#include "document/view_notification.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "platform/ui/widgets/date_box.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/editing/barchart_cell_edit.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

constexpr int kRemainingColumn = 2;
constexpr int kStartColumn = 3;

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
    view_->OnUpdate(nullptr, kHintGeneral, nullptr);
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
  std::vector<int> commands;
  widget_->SetCommandSink([&commands](int command) { commands.push_back(command); }, nullptr);
  const QPoint cell = CellCentre(kRemainingColumn, 1);
  QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, cell);
  QApplication::processEvents();
  // The row's task details open (command 33037) before its cell edits.
  EXPECT_EQ(commands, std::vector<int>{33037});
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

// A double click on the row buttons below the last task edits the current
// cell and adds no task.
TEST_F(BarchartCellEditWidgetTest, ADoubleClickOnTheRowButtonsBelowTheLastTaskEditsTheCurrentCell) {
  QTest::mouseClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(kRemainingColumn, 0));
  const int tasks = plan_->GetRecords().GetTaskCount();
  const QPoint below(5, CellCentre(kRemainingColumn, 2).y() + 3 * view_->Geometry().m_rowHeight);
  QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, below);
  QApplication::processEvents();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->geometry().contains(CellCentre(kRemainingColumn, 0)));
  EXPECT_EQ(plan_->GetRecords().GetTaskCount(), tasks);
}

TEST_F(BarchartCellEditWidgetTest, KeypadPlusStretchesTheTaskWhileATypedPlusOpensTheEditor) {
  QTest::mouseClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(kRemainingColumn, 0));
  widget_->setFocus();
  const int before = plan_->GetTask(0)->RemainingDuration;
  QTest::keyClick(widget_.get(), Qt::Key_Plus, Qt::KeypadModifier);
  QApplication::processEvents();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(plan_->GetTask(0)->RemainingDuration, before + 1);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"increase duration"}));
  // A held key repeats the stretch.
  QTest::keyPress(widget_.get(), Qt::Key_Minus, Qt::KeypadModifier);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"), true);
  QApplication::sendEvent(widget_.get(), &repeat);
  QTest::keyRelease(widget_.get(), Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(plan_->GetTask(0)->RemainingDuration, before - 1);

  QTest::keyClick(widget_.get(), Qt::Key_Plus, Qt::NoModifier, -1);
  QApplication::processEvents();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), QStringLiteral("+"));
  QTest::keyClick(Editor(), Qt::Key_Escape);
  QApplication::processEvents();
}

TEST_F(BarchartCellEditWidgetTest, CtrlCAndShiftInsertGoToTheSinkOnlyWhenEnabled) {
  std::vector<int> run;
  bool enabled = true;
  widget_->SetCommandSink([&run](int command) { run.push_back(command); }, [&enabled](int) { return enabled; });
  widget_->setFocus();
  QTest::keyClick(widget_.get(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(widget_.get(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(run, (std::vector<int>{57634, 57637}));
  enabled = false;
  QTest::keyClick(widget_.get(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(run.size(), 2U);
  EXPECT_EQ(Editor(), nullptr);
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

TEST_F(BarchartCellEditWidgetTest, ThePickedDateFillsTheTextAndEnterAppliesIt) {
  const std::string before = plan_->GetTaskFieldText(task_field::kStart, *plan_->GetTask(0));
  QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(kStartColumn, 0));
  QApplication::processEvents();
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  auto* browse = editor->findChild<QToolButton*>(QStringLiteral("browse"));
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(browse->text(), QStringLiteral("..."));
  EXPECT_EQ(browse->geometry().right(), editor->width() - 1);
  // The picker opens on the typed date.
  const std::string typed = plan_->GetDates().FormatDate(100, false);
  editor->setText(QString::fromStdString(typed));
  bool pickerOpenSeen = false;
  QTimer::singleShot(0, [&pickerOpenSeen] {
    pickerOpenSeen = ProgramCellEditorSlot().current != nullptr && ProgramCellEditorSlot().current->IsPickerOpen();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* picker = dynamic_cast<CDatePickerDlg*>(window); picker != nullptr && picker->isVisible()) {
        picker->Calendar().setSelectedDate(picker->Calendar().selectedDate().addDays(14));
        picker->accept();
      }
  });
  browse->click();
  EXPECT_TRUE(pickerOpenSeen);
  ASSERT_NE(ProgramCellEditorSlot().current, nullptr);
  EXPECT_FALSE(ProgramCellEditorSlot().current->IsPickerOpen());
  const QString picked = editor->text();
  EXPECT_FALSE(picked.isEmpty());
  EXPECT_NE(picked.toStdString(), typed);
  // Choosing does not commit.
  EXPECT_EQ(plan_->GetTaskFieldText(task_field::kStart, *plan_->GetTask(0)), before);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
  EXPECT_EQ(ProgramCellEditorSlot().current, nullptr);
}

TEST_F(BarchartCellEditWidgetTest, ARepaintOfTheSheetMarksTheOpenEditModified) {
  QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(kRemainingColumn, 0));
  QApplication::processEvents();
  ASSERT_NE(ProgramCellEditorSlot().current, nullptr);
  // A refused commit leaves the edit open and unmodified.
  Editor()->selectAll();
  QTest::keyClicks(Editor(), QStringLiteral("abc"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_NE(ProgramCellEditorSlot().current, nullptr);
  // A commit attempt with nothing new leaves it open and unmodified.
  EXPECT_EQ(ProgramCellEditorSlot().current->CommitEdit(false, cell_keys::kNone), CTopEdit::kRefused);
  EXPECT_FALSE(ProgramCellEditorSlot().current->IsModified());
  widget_->repaint();
  EXPECT_TRUE(ProgramCellEditorSlot().current->IsModified());
}

}  // namespace
}  // namespace quel
