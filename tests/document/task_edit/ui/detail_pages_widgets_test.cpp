// The Dates, Constraints, Suspend and Resume and User Fields pages offscreen
// inside the real task details box: geometry after resizing, and edits made
// with keys on the widgets a user's keys reach.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "document/task_edit/ui/date_pages_widgets.h"
#include "document/task_edit/ui/split_user_pages_widgets.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

namespace tf = task_field;

// Shows the real box on a plan with one scheduled task. The box is declared last, so it goes
// before the plan and the context it works on.
class DetailPagesWidgetsTest : public ::testing::Test {
 protected:
  DetailPagesWidgetsTest() {
    // Qt needs an application object before the first widget is created.
    TestApp();
    plan_ = context_.MakeNewPlan();
    CTask task;
    task.ID = "A";
    // Five days long, so the suspend date one day after the start falls inside the task.
    task.RemainingDuration = 5 * plan_->GetSubUnitsPerDay();
    plan_->AppendTask(task, false);
    plan_->RunTimeAnalysis(0, 0);
    // The analysis has to run first, since it sets the start copied here. The copy gives the
    // delete test a baseline date to remove.
    plan_->GetTask(0)->TargetStart = plan_->GetTask(0)->Start;
    // Drops whatever the set-up recorded, so the tests can expect an undo count of exactly 1.
    plan_->ClearUndoList();
    context_.Context().events.SetStartupComplete(true);
    box_ = std::make_unique<TaskBoxWidget>(context_.Context(), nullptr);
    box_->resize(1000, 300);
    box_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box_.get()));
    box_->Follow({true, 0, plan_.get(), true, 0});
  }
  CTask& Task() { return *plan_->GetTask(0); }
  // Returns an empty string when the history has no step, so a missing step fails the comparison
  // and does not crash the test.
  std::string NewestStep() const {
    const CUndo* newest = plan_->GetUndoHistory().GetNewestUndo();
    return newest != nullptr ? newest->GetDescription() : std::string();
  }
  // Brings the page forward before asking for its widget, then lets pending events run so that
  // layout and sizes are settled when the caller reads them.
  template <class Widget>
  Widget& Page(int page) {
    box_->GoToPage(page);
    auto* widget = dynamic_cast<Widget*>(box_->PageWidget(page));
    EXPECT_NE(widget, nullptr);
    QCoreApplication::processEvents();
    return *widget;
  }
  // Sends the focus-out event straight to the widget, so its commit on leaving does not depend on
  // the window system reporting a focus change. Events posted by that commit are handled before
  // returning.
  static void Leave(QWidget& widget) {
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&widget, &leave);
    QCoreApplication::processEvents();
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<TaskBoxWidget> box_;
};

// Above a width of 700 the grids stay 340 wide with 20 between them, so the second starts at 360.
// Below that each takes half the pane less 10. The two rules meet at 700, where half less 10 is
// again 340, so nothing jumps at the border.
TEST_F(DetailPagesWidgetsTest, DateGridsKeepTheirWidthOnAWidePaneAndShareANarrowOne) {
  auto& dates = Page<DatesPageWidget>(1);
  ASSERT_GT(dates.width(), 700);
  EXPECT_EQ(dates.StartGrid().geometry().width(), 340);
  EXPECT_EQ(dates.FinishGrid().geometry().x(), 360);
  box_->resize(520, 300);
  QCoreApplication::processEvents();
  const int w = dates.width();
  ASSERT_LT(w, 700);
  EXPECT_EQ(dates.StartGrid().geometry().width(), w / 2 - 10);
  EXPECT_EQ(dates.FinishGrid().geometry().x(), w / 2 + 10);
}

TEST_F(DetailPagesWidgetsTest, DeleteOnBaselineStartIsOneNamedStep) {
  auto& dates = Page<DatesPageWidget>(1);
  GridWidget& grid = dates.StartGrid();
  grid.setFocus();
  // Row 3, column 1 is the baseline start's value cell; the step name checked below depends on it.
  grid.setCurrentIndex(grid.ItemModel().index(3, 1));
  QTest::keyClick(&grid, Qt::Key_Delete);
  EXPECT_EQ(Task().TargetStart, 0);
  EXPECT_EQ(NewestStep(), "Baseline Start");
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
}

TEST_F(DetailPagesWidgetsTest, AsLateAsPossibleDisablesAndEmptiesTheDateBox) {
  auto& page = Page<ConstraintsPageWidget>(2);
  QComboBox& types = page.TypeList();
  types.setFocus();
  QTest::keyClick(&types, Qt::Key_Home);
  QTest::keyClick(&types, Qt::Key_Down);
  // Home picks the first type and Down the second, each key being committed at once. The test
  // stops here if that went wrong, because the later checks need a type with a date to lose.
  ASSERT_EQ(Task().ConstraintType, kConstraintStartOn);
  EXPECT_TRUE(page.ConstraintDate().isEnabled());
  EXPECT_FALSE(page.ConstraintDate().Edit().text().isEmpty());
  QTest::keyClick(&types, Qt::Key_End);
  EXPECT_EQ(Task().ConstraintType, kConstraintAsLateAsPossible);
  EXPECT_EQ(Task().ConstraintDate, 0);
  EXPECT_FALSE(page.ConstraintDate().isEnabled());
  EXPECT_TRUE(page.ConstraintDate().Edit().text().isEmpty());
  // Choosing the last type also cleared the date, yet the newest step bears the name of the type
  // field alone.
  EXPECT_EQ(NewestStep(), "Constraint Type");
  EXPECT_TRUE(page.AlwaysCritical().isEnabled());
}

TEST_F(DetailPagesWidgetsTest, EmptiedStartConstraintGetsTheStartWhenLeftElsewhere) {
  auto& page = Page<ConstraintsPageWidget>(2);
  QTest::keyClick(&page.TypeList(), Qt::Key_Home);
  for (int i = 0; i < 4; ++i) QTest::keyClick(&page.TypeList(), Qt::Key_Down);
  ASSERT_EQ(Task().ConstraintType, kConstraintMustStartOn);
  QLineEdit& date = page.ConstraintDate().Edit();
  date.setFocus();
  date.clear();
  // The focus moves to another control first, so the date box no longer has it when the focus-out
  // event arrives. Only then is the empty date replaced by the task's start.
  page.AlwaysCritical().setFocus();
  Leave(date);
  EXPECT_EQ(Task().ConstraintDate, Task().Start);
  EXPECT_FALSE(date.text().isEmpty());
}

TEST_F(DetailPagesWidgetsTest, NeverSuspendedDisablesTheLimitsAndZeroShowsUnlimited) {
  // Written before the page is opened, because the page takes its values from the task when it
  // comes forward.
  Task().SplitMode = kSplitTaskSettings;
  Task().MaxSplitAllowed = 4;
  auto& page = Page<SplitOptionsPageWidget>(22);
  EXPECT_EQ(page.Limit(0).text(), QStringLiteral("4"));
  EXPECT_TRUE(page.Limit(0).isEnabled());
  QLineEdit& limit = page.Limit(0);
  limit.setFocus();
  limit.selectAll();
  QTest::keyClicks(&limit, QStringLiteral("0"));
  // A limit of 0 is shown as a word while typing, before anything is stored. The record is checked
  // for 0 only after the focus has left.
  EXPECT_EQ(limit.text(), QStringLiteral("Unlimited"));
  // The spin buttons count up from Unlimited and back.
  QTest::mouseClick(&page.SpinButton(0, true), Qt::LeftButton);
  EXPECT_EQ(limit.text(), QStringLiteral("1"));
  QTest::mouseClick(&page.SpinButton(0, false), Qt::LeftButton);
  EXPECT_EQ(limit.text(), QStringLiteral("Unlimited"));
  Leave(limit);
  EXPECT_EQ(Task().MaxSplitAllowed, 0);
  QTest::keyClick(&page.Choice(), Qt::Key_Home);
  // Home selects the first choice, which rules out suspending; the three limits and the spin
  // button tested then have nothing to set.
  EXPECT_EQ(Task().SplitMode, kSplitNever);
  EXPECT_EQ(NewestStep(), "Suspend and Resume - Task is suspendable");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(page.Limit(i).isEnabled()) << i;
  EXPECT_FALSE(page.SpinButton(2, true).isEnabled());
}

TEST_F(DetailPagesWidgetsTest, SuspendDateTypedIntoTheEntryRowMakesAPeriod) {
  auto& page = Page<SplitDatesPageWidget>(21);
  GridWidget& grid = page.Grid();
  const QString day = QString::fromStdString(plan_->FormatDate(Task().Start + plan_->GetSubUnitsPerDay(), false));
  grid.setFocus();
  grid.setCurrentIndex(grid.ItemModel().index(1, 1));
  // The first character goes to the grid, which opens an editor and gives it the focus. The rest
  // of the date must go to that editor, which is why the focus widget is fetched in between.
  QTest::keyClicks(&grid, day.left(1));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, day.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Task().SplitCount, 1);
  EXPECT_EQ(grid.ItemModel().rowCount(), 3);
}

TEST_F(DetailPagesWidgetsTest, UserTabsInOrderAndNotesCommittedOnLeaving) {
  QTabWidget* user = box_->GroupTabs(7);
  ASSERT_NE(user, nullptr);
  const QStringList expected = {"Dates", "Durations", "Costs", "Numbers", "Text", "Codes", "Notes"};
  ASSERT_EQ(user->count(), expected.size());
  for (int i = 0; i < user->count(); ++i) EXPECT_EQ(user->tabText(i), expected[i]);
  auto& notes = Page<UserNotesPageWidget>(20);
  QPlainTextEdit& first = notes.Notes(0);
  first.setFocus();
  QTest::keyClicks(&first, QStringLiteral("Crane booked"));
  Leave(first);
  EXPECT_EQ(plan_->GetTaskFieldText(tf::kNotes1, Task()), "Crane booked");
  // The text was typed key by key but is committed as a whole on leaving, so it makes one step.
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
  // The costs grid keeps its cap on a wide pane.
  box_->resize(1300, 300);
  auto& costs = Page<UserFieldsPageWidget>(16);
  QCoreApplication::processEvents();
  EXPECT_EQ(costs.Grid(0).geometry().width(), 600);
}

}  // namespace
}  // namespace quel
