// The task details box offscreen: its tabs and nested groups, the notice of
// unsupported pages, and the General page committing through real widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/definitions/ui/filter_dialog.h"
#include "document/editing/undo/undo_list.h"
#include "document/monitor_filters.h"
#include "document/task_edit/ui/general_page_widget.h"
#include "document/task_edit/ui/percent_complete_dialog.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/summaries/percent_complete.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Runs the task details box on a plan with a normal, a monitor and a summary task, and checks
// traffic in both directions: what is entered in the controls reaches the plan as undo steps, and
// changes made to the plan show in the controls. Each fixture test points the box at a task with
// Follow and a state from Barchart. An entry is committed when its control loses the focus or gets
// Return, and Escape takes it back. Changes from outside arrive through a queued reload, so those
// tests run the event loop with SettleBox before reading a control. The last test opens the
// percent complete dialog alone.
class TaskBoxWidgetTest : public ::testing::Test {
 protected:
  TaskBoxWidgetTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    // The tasks get the indexes 0, 1 and 2 in this order, which is what tests pass to Barchart.
    // Their IDs come from the type numbers, so the "T0" and "T3" used below depend on those
    // constants.
    for (int type : {kTaskNormal, kTaskMonitor, kTaskSummary}) {
      CTask task;
      task.ID = "T" + std::to_string(type);
      task.TaskType = type;
      task.RemainingDuration = 3;
      plan_->AppendTask(task, false);
    }
    box_ = std::make_unique<TaskBoxWidget>(context_.Context(), nullptr);
    box_->resize(900, 300);
    box_->show();
  }
  // Only the task index varies; the plan is the fixture's.
  TaskBoxViewState Barchart(int task) { return {true, 0, plan_.get(), true, task}; }

  // The box becomes one of the plan's views, so it is declared last and destroyed before the plan.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<TaskBoxWidget> box_;
};

TEST_F(TaskBoxWidgetTest, AMonitorShowsTheNoticeInItsUnsupportedTabs) {
  box_->Follow(Barchart(1));
  EXPECT_EQ(box_->BoxTabs()->count(), 9);
  EXPECT_EQ(box_->BoxTabs()->tabText(6), QStringLiteral("Risk and Uncertainty"));
  for (int page : {3, 4, 6}) EXPECT_TRUE(box_->ShowsNotice(page)) << page;
  EXPECT_FALSE(box_->ShowsNotice(0));
  // Moving on to the normal task has to take the notice away again from the same pages.
  box_->Follow(Barchart(0));
  for (int page : {3, 4, 6}) EXPECT_FALSE(box_->ShowsNotice(page)) << page;
}

TEST_F(TaskBoxWidgetTest, GoingToPageElevenShowsTheRiskGroupsThirdTab) {
  box_->Follow(Barchart(0));
  // A page number is not a tab index: the box has nine tabs, 0 to 8, so 11 is a nested page, at
  // index 2 within tab 6.
  box_->GoToPage(11);
  EXPECT_EQ(box_->BoxTabs()->currentIndex(), 6);
  EXPECT_EQ(box_->GroupTabs(6)->currentIndex(), 2);
}

TEST_F(TaskBoxWidgetTest, PriorityTypedAndLeftIsOneStep) {
  box_->Follow(Barchart(0));
  QLineEdit* priority = box_->General()->Edit(CTaskBoxGeneral::kPriority.id);
  ASSERT_NE(priority, nullptr);
  priority->setFocus();
  priority->selectAll();
  QTest::keyClicks(priority, QStringLiteral("42"));
  // The event is sent by hand because offscreen the window may never become active, and then Qt
  // would deliver no real focus change. Leaving the control is what commits the text.
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(priority, &leave);
  EXPECT_EQ(plan_->GetTaskFieldText(task_field::kPriority, *plan_->GetTask(0)), "42");
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Priority"}));
}

TEST_F(TaskBoxWidgetTest, EscapeAfterTypingRestoresTheValue) {
  box_->Follow(Barchart(0));
  QLineEdit* comment = box_->General()->Edit(CTaskBoxGeneral::kComment.id);
  comment->setFocus();
  QTest::keyClicks(comment, QStringLiteral("draft"));
  QTest::keyClick(comment, Qt::Key_Escape);
  // The comment was empty before the typing, so restoring it gives an empty text and no step.
  EXPECT_EQ(comment->text(), QString());
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(TaskBoxWidgetTest, ASummaryTypeListIsDisabled) {
  box_->Follow(Barchart(2));
  // A summary cannot change its type, so the list offers a single entry and is disabled. The
  // Ignore box beside it still works.
  EXPECT_EQ(box_->General()->Type()->count(), 1);
  EXPECT_FALSE(box_->General()->Type()->isEnabled());
  box_->General()->Ignore()->click();
  EXPECT_TRUE(plan_->GetTask(2)->IgnoreTask);
}

TEST_F(TaskBoxWidgetTest, CancelInThePercentCompleteDialogLeavesTheTaskAlone) {
  box_->Follow(Barchart(0));
  CTask& task = *plan_->GetTask(0);
  task.PercentCompleteDefinition = kPercentCompleteEntered;
  task.EnteredPercentComplete = 25.0;
  task.PercentComplete = 25.0;
  // Has to be set before the dialog opens, because the call below does not return until the dialog
  // is closed. The timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = dynamic_cast<PercentCompleteDialog*>(window)) {
        // Picks another method first, so that Cancel has a change to throw away.
        dialog->findChild<QRadioButton*>(QStringLiteral("173"))->click();
        dialog->reject();
      }
  });
  box_->General()->DefinePercentComplete();
  EXPECT_EQ(task.PercentCompleteDefinition, kPercentCompleteEntered);
  EXPECT_EQ(task.EnteredPercentComplete, 25.0);
  EXPECT_EQ(task.PercentComplete, 25.0);
}

TEST_F(TaskBoxWidgetTest, TheMonitorsDefineButtonEditsItsFilterInTheSimpleFilterDialog) {
  // Gives task 1 its monitor definition; the button edits the filter of that definition.
  ASSERT_EQ(plan_->MakeMonitorTask(1, false), kMonitorDone);
  // Cleared here so that the modified flag checked at the end can only come from the edit in the
  // dialog.
  plan_->SetModifiedFlag(false);
  box_->Follow(Barchart(1));
  QPushButton* define = box_->General()->DefineMonitor();
  ASSERT_TRUE(define->isVisible());
  ASSERT_TRUE(define->isEnabled());
  // Proves that the checks in the timer really ran; without it the test could not tell that the
  // dialog never appeared.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = dynamic_cast<CFilterDlg*>(window); dialog != nullptr && dialog->isVisible()) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Monitor Task Filter Definition"));
        EXPECT_FALSE(dialog->ShowParentTasksBox().isVisible());
        GridCellModel& cells = dialog->Table().Cells();
        // The field is entered before the value to select by. Row 1 of the table becomes criterion
        // 0 of the filter.
        EXPECT_TRUE(cells.CommitText(1, FilterCriteriaTable::kField, plan_->GetTaskFields().GetField(0).LongName));
        EXPECT_TRUE(cells.CommitText(1, FilterCriteriaTable::kSelection, "T0"));
        dialog->accept();
      }
  });
  QTest::mouseClick(define, Qt::LeftButton);
  EXPECT_TRUE(seen);
  // The monitor hands out its filter through a base type; the cast gives null if it is of another
  // kind.
  const auto* monitor = dynamic_cast<const DocumentMonitorFilter*>(plan_->GetMonitors().FindMonitorTask(1)->GetFilter());
  ASSERT_NE(monitor, nullptr);
  ASSERT_EQ(monitor->Filter().GetCriteriaCount(), 1);
  EXPECT_EQ(monitor->Filter().GetCriterion(0).Selection, "T0");
  EXPECT_TRUE(plan_->IsModified());
}

void SettleBox() {
  // Several rounds, because handling one event can queue the next, as a reload does.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// An undo made outside the box (menu, sheet, another window) shows in the
// box without waiting for another task to be chosen.
TEST_F(TaskBoxWidgetTest, AChangeMadeElsewhereShowsInTheBox) {
  box_->Follow(Barchart(0));
  QLineEdit* priority = box_->General()->Edit(CTaskBoxGeneral::kPriority.id);
  const QString before = priority->text();
  priority->setFocus();
  priority->selectAll();
  QTest::keyClicks(priority, QStringLiteral("42"));
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(priority, &leave);
  SettleBox();
  ASSERT_EQ(priority->text(), QStringLiteral("42"));
  // Undoes on the plan itself, not through the box, so the box can only learn of it from the
  // plan's notification.
  plan_->OnUndo();
  SettleBox();
  EXPECT_EQ(priority->text(), before);
  // Writing the field directly tells no one. The UpdateViewBases call announces it, and the box
  // only notes that a reload is due; the text changes once the event loop runs.
  plan_->GetTask(0)->Description = "Pour slab";
  plan_->UpdateViewBases(nullptr, kHintGeneral);
  EXPECT_TRUE(box_->IsReloadPending());
  SettleBox();
  EXPECT_EQ(box_->findChild<QLineEdit*>(QStringLiteral("2017"))->text(), QStringLiteral("Pour slab"));
}

TEST_F(TaskBoxWidgetTest, ARefusedTextStaysInItsControlAfterThePlanIsHeard) {
  box_->Follow(Barchart(0));
  auto* id = box_->findChild<QLineEdit*>(QStringLiteral("2018"));
  id->setFocus();
  id->selectAll();
  // Another task's ID.
  QTest::keyClicks(id, QStringLiteral("T3"));
  // Return tries to commit an ID that is already taken. The plan refuses it, and the reload that
  // follows must not wipe what the user typed, so that it can still be corrected.
  QTest::keyClick(id, Qt::Key_Return);
  SettleBox();
  EXPECT_EQ(id->text(), QStringLiteral("T3"));
  EXPECT_EQ(plan_->GetTask(0)->ID, "T0");
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(TaskBoxWidgetTest, UndoKeyInTheBoxUndoesThePlanNotTheControl) {
  box_->Follow(Barchart(0));
  auto* description = box_->findChild<QLineEdit*>(QStringLiteral("2017"));
  description->setFocus();
  description->selectAll();
  QTest::keyClicks(description, QStringLiteral("Formwork"));
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(description, &leave);
  ASSERT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
  description->setFocus();
  // A line edit has its own undo for this key. Here the key goes to the plan instead: the step
  // disappears from its history and the task's description is empty again.
  QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
  SettleBox();
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
  EXPECT_EQ(plan_->GetTask(0)->Description, "");
  EXPECT_EQ(description->text(), QString());
  QTest::keyClick(description, Qt::Key_Y, Qt::ControlModifier);
  SettleBox();
  EXPECT_EQ(plan_->GetTask(0)->Description, "Formwork");
  EXPECT_EQ(description->text(), QStringLiteral("Formwork"));
}

TEST_F(TaskBoxWidgetTest, EscapeInTheDescriptionRestoresTheTasksText) {
  // Set before Follow, so the box loads this text as the value that Escape returns to.
  plan_->GetTask(0)->Description = "Excavate";
  box_->Follow(Barchart(0));
  auto* description = box_->findChild<QLineEdit*>(QStringLiteral("2017"));
  description->setFocus();
  QTest::keyClicks(description, QStringLiteral(" more"));
  QTest::keyClick(description, Qt::Key_Escape);
  EXPECT_EQ(description->text(), QStringLiteral("Excavate"));
  // After Escape the whole restored text is selected, so the next key would replace it.
  EXPECT_EQ(description->selectedText(), QStringLiteral("Excavate"));
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(TaskBoxWidgetTest, TheHelpButtonSitsAtTheRightEdgeAndTheDescriptionFillsTheRow) {
  box_->Follow(Barchart(0));
  for (int width : {700, 1100}) {
    box_->resize(width, 300);
    SettleBox();
    auto* help = box_->findChild<QPushButton*>(QStringLiteral("2015"));
    auto* description = box_->findChild<QLineEdit*>(QStringLiteral("2017"));
    auto* label = box_->findChild<QLabel*>(QStringLiteral("2108"));
    ASSERT_NE(help, nullptr);
    // The last pixel inside the box is width - 1, and 5 pixels stay free: at a width of 700 the
    // button ends at 694.
    EXPECT_EQ(help->geometry().right(), width - 1 - 5) << width;
    // right() is still inside the label, so 1 leads to the next pixel and 5 is the gap. The same
    // spacing separates the description from the help button.
    EXPECT_EQ(description->geometry().left(), label->geometry().right() + 1 + 5) << width;
    EXPECT_EQ(help->geometry().left(), description->geometry().right() + 1 + 5) << width;
  }
}

TEST_F(TaskBoxWidgetTest, StepButtonsAskTheViewAndAClosingPlanEmptiesTheBox) {
  std::vector<bool> steps;
  // The box does not choose the next task itself; it passes the direction to this callback, true
  // for button 120 and false for 122.
  box_->stepTask = [&steps](bool next) { steps.push_back(next); };
  box_->Follow(Barchart(1));
  box_->findChild<QPushButton*>(QStringLiteral("120"))->click();
  box_->findChild<QPushButton*>(QStringLiteral("122"))->click();
  EXPECT_EQ(steps, (std::vector<bool>{true, false}));
  // Detaches the box from the plan: it shows no task and is no longer among the plan's views.
  box_->ForgetPlan(*plan_);
  EXPECT_FALSE(box_->Box().IsShowingTask());
  EXPECT_TRUE(plan_->GetViews().empty());
  box_->findChild<QPushButton*>(QStringLiteral("120"))->click();
  // Still two calls: with no task shown, the button does not reach the callback.
  EXPECT_EQ(steps.size(), 2u);
}

TEST(PercentCompleteDialogWidget, OnlyTheTypesGroupIsEnabledAndOkKeepsTheMethod) {
  TestApp();
  CPComplt values;
  values.m_nTaskType = kTaskSummary;
  values.m_nMethod = 4;
  values.m_values = {1, 2, 3, 4};
  // The function turns a value into the text shown in the dialog, here without decimals, so 4.0
  // becomes "4".
  PercentCompleteDialog dialog(values, [](double v) { return std::to_string(static_cast<int>(v)); }, nullptr);
  EXPECT_TRUE(dialog.Radio(CPComplt::kSummaryDurations)->isChecked());
  EXPECT_FALSE(dialog.Radio(CPComplt::kNormalEntered)->isEnabled());
  // The chosen method 4 goes with the last of the four values. The field of the other task type's
  // group stays empty.
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("250"))->text(), QStringLiteral("4"));
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("137"))->text(), QString());
  EXPECT_EQ(dialog.Method(), 4);
}

}  // namespace
}  // namespace quel
