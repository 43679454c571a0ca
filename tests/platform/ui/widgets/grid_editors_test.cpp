/*
 * Drives the grid's in-place date and task editors through real key, mouse and focus events. The
 * fixture shows a small grid over a cell model; a test opens an editor, works on it, and then
 * reads the result from the model, the grid's current cell and the list of texts the validation
 * hook heard. An editor has to be looked up among the grid's children after each opening, since
 * the grid creates it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/grid_inplace_editors.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"

namespace quel {
namespace {

// The child of that class (the kit's widgets have no meta-objects of their
// own, so findChild cannot tell them apart); null when there is none.
template <class Child>
Child* FindChildOf(const QObject& parent) {
  // The search covers the whole tree below the parent, not only direct children, and the first
  // match wins.
  for (QObject* child : parent.findChildren<QObject*>()) {
    if (auto* found = dynamic_cast<Child*>(child)) return found;
  }
  return nullptr;
}

// An hourly plan and a grid of two rows: a date cell without time and a
// task cell in row 0, plain cells below.
class GridEditorsTest : public WidgetsTest {
 protected:
  // The entry plan points into plan_, and the cell in row 0, column 0 holds 5 March while the
  // plan's own date is 1 March, so a test can tell which of the two a picker started from.
  GridEditorsTest() : plan_(24), cells_(2, 2), grid_(cells_) {
    entryPlan_ = DateEntryPlan{&plan_.Dates(), plan_.DateOf(2024, 3, 1), 0};
    EXPECT_TRUE(cells_.SetCellClass(0, 0, "CGridCellDateTime", false));
    EXPECT_TRUE(cells_.SetCellClass(0, 1, "CGridCellTask"));
    cells_.Cell(0, 1)->context = "LinksDialog";
    cells_.SetItemText(0, 0, DayText(5));
    cells_.SetItemText(0, 1, "A100");
    // The hook accepts every text and notes it as "row,column text", so heard_ shows both what was
    // committed and how often.
    cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
      heard_.push_back(std::to_string(row) + "," + std::to_string(column) + " " + text);
      return true;
    });
    grid_.SetDatePlan(entryPlan_);
    grid_.resize(400, 200);
    grid_.show();
    // Key and focus events need a window that is really on show.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  }

  // Formats through the plan's own date settings, so the tests do not depend on a particular date
  // format.
  std::string DayText(int day) { return FormatPlanTime(plan_.Dates(), plan_.DateOf(2024, 3, day), false, false); }

  template <class Editor>
  Editor* OpenWithF2(int row, int column) {
    // F2 acts on the current cell, so that is set first. The result is null if no editor of the
    // wanted class opened, which callers check before using it.
    grid_.setCurrentIndex(grid_.ItemModel().index(row, column));
    QTest::keyClick(&grid_, Qt::Key_F2);
    return FindChildOf<Editor>(grid_);
  }

  // The order of these members matters: grid_ refers to cells_, so it must be built after it and
  // destroyed before it.
  PlanFixture plan_;
  DateEntryPlan entryPlan_;
  GridCellModel cells_;
  GridWidget grid_;
  std::vector<std::string> heard_;
};

TEST_F(GridEditorsTest, ADateCellWithoutTimePicksDatesOnlyFromTheDateItHad) {
  auto* editor = OpenWithF2<CInPlaceDateTime>(0, 0);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsDateOnly());
  EXPECT_TRUE(editor->Edit().hasFocus());
  // The text now says 20 March, yet the picker is expected to open on the 5th, the date the cell
  // had when the edit began.
  editor->Edit().setText(QString::fromStdString(DayText(20)));

  // These start with values that fail the checks below, so a step that never runs cannot pass
  // unnoticed.
  bool timeFieldEnabled = true;
  QDate openedOn;
  bool endedWhilePicking = true;
  // Browse does not return until the picker closes, so the step is queued beforehand and runs
  // inside the picker's event loop.
  QTimer::singleShot(0, [&] {
    auto* picker = FindChildOf<CDatePickerDlg>(*editor);
    ASSERT_NE(picker, nullptr);
    openedOn = picker->Calendar().selectedDate();
    timeFieldEnabled = picker->TimeField().isEnabled();
    endedWhilePicking = editor->HasEnded();  // the picker has the focus now
    picker->Calendar().setSelectedDate(QDate(2024, 3, 12));
    picker->accept();
  });
  editor->Browse();
  EXPECT_EQ(openedOn, QDate(2024, 3, 5));
  EXPECT_FALSE(timeFieldEnabled);
  EXPECT_FALSE(endedWhilePicking);
  EXPECT_EQ(editor->Edit().text().toStdString(), DayText(12));

  // Browse only changes the editor's text; Return is what writes it to the cell, passing the hook
  // exactly once.
  QTest::keyClick(&editor->Edit(), Qt::Key_Return);
  EXPECT_EQ(cells_.GetItemText(0, 0), DayText(12));
  EXPECT_EQ(heard_, std::vector<std::string>{"0,0 " + DayText(12)});
  EXPECT_FALSE(editor->isVisible());
}

TEST_F(GridEditorsTest, TypingALetterReplacesTheTextAndEscapeBringsItBack) {
  grid_.setCurrentIndex(grid_.ItemModel().index(0, 0));
  QTest::keyClick(&grid_, Qt::Key_X);
  auto* editor = FindChildOf<CInPlaceDateTime>(grid_);
  ASSERT_NE(editor, nullptr);
  // The key that opens the editor is also its first input, so the old date is gone and only the x
  // remains.
  EXPECT_EQ(editor->Edit().text(), "x");
  QTest::keyClick(&editor->Edit(), Qt::Key_Escape);
  EXPECT_EQ(cells_.GetItemText(0, 0), DayText(5));
  // Escape leaves without asking the hook, so nothing is validated or written.
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(grid_.currentIndex(), grid_.ItemModel().index(0, 0));
}

TEST_F(GridEditorsTest, BackspaceTakesTheLastCharacterAndF2SelectsTheWholeText) {
  grid_.setCurrentIndex(grid_.ItemModel().index(0, 1));
  QTest::keyClick(&grid_, Qt::Key_Backspace);
  auto* tasks = FindChildOf<CInPlaceTaskEdit>(grid_);
  ASSERT_NE(tasks, nullptr);
  // Backspace opens the editor and acts on the old text at once: A100 becomes A10.
  EXPECT_EQ(tasks->Edit().text(), "A10");
  QTest::keyClick(&tasks->Edit(), Qt::Key_Escape);

  auto* dates = OpenWithF2<CInPlaceDateTime>(0, 0);
  ASSERT_NE(dates, nullptr);
  EXPECT_EQ(dates->Edit().selectedText().toStdString(), DayText(5));
}

TEST_F(GridEditorsTest, TypingWidensTheEditorUpToTheGridsRightEdge) {
  auto* editor = OpenWithF2<CInPlaceTaskEdit>(0, 1);
  ASSERT_NE(editor, nullptr);
  const int opened = editor->width();
  QTest::keyClicks(&editor->Edit(), QString(12, QChar('W')));
  EXPECT_GT(editor->width(), opened);
  QTest::keyClicks(&editor->Edit(), QString(200, QChar('W')));
  // QRect's right edge is left + width - 1, so an editor that ends flush with the viewport has its
  // right at the viewport width less one.
  EXPECT_EQ(editor->geometry().right(), grid_.viewport()->width() - 1);
  QTest::keyClick(&editor->Edit(), Qt::Key_Escape);
}

TEST_F(GridEditorsTest, ArrowKeysEndTheEditAndMoveUnlessCtrlIsHeld) {
  auto* editor = OpenWithF2<CInPlaceDateTime>(0, 0);
  ASSERT_NE(editor, nullptr);
  editor->Edit().setText(QString::fromStdString(DayText(7)));
  // With Ctrl the arrow stays inside the editor; the plain arrow below commits the text and moves
  // to the next row.
  QTest::keyClick(&editor->Edit(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_FALSE(editor->HasEnded());
  QTest::keyClick(&editor->Edit(), Qt::Key_Down);
  EXPECT_EQ(cells_.GetItemText(0, 0), DayText(7));
  EXPECT_EQ(grid_.currentIndex(), grid_.ItemModel().index(1, 0));
  // The date cell kept its type when the focus left it.
  EXPECT_EQ(cells_.Cell(0, 0)->type, GridCellType::dateTime);
}

TEST_F(GridEditorsTest, LosingTheFocusEndsTheEdit) {
  QLineEdit elsewhere;
  elsewhere.show();
  auto* editor = OpenWithF2<CInPlaceDateTime>(0, 0);
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  editor->Edit().setText(QString::fromStdString(DayText(8)));
  elsewhere.activateWindow();
  elsewhere.setFocus();
  // The focus change may still be waiting in the event queue, so it is delivered before the
  // checks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(editor->HasEnded());
  EXPECT_EQ(cells_.GetItemText(0, 0), DayText(8));
}

TEST_F(GridEditorsTest, TheTaskEditorAsksItsPickerWithTheCellsContext) {
  std::vector<std::string> asked;
  // The picker reads this by reference on each call: empty means cancelled, and a later assignment
  // changes the next answer.
  std::optional<std::string> answer;
  grid_.SetTaskPicker([&](const std::string& context, const std::string& current, QWidget*) {
    asked.push_back(context + " " + current);
    return answer;
  });
  auto* editor = OpenWithF2<CInPlaceTaskEdit>(0, 1);
  ASSERT_NE(editor, nullptr);
  editor->Browse();  // cancelled
  EXPECT_EQ(editor->Edit().text(), "A100");
  answer = "B200";
  editor->Browse();
  EXPECT_EQ(editor->Edit().text(), "B200");
  // Both calls were given A100, because the cancelled one left the text as it was.
  EXPECT_EQ(asked, (std::vector<std::string>{"LinksDialog A100", "LinksDialog A100"}));

  // Tab ends the edit and moves on.
  QTest::keyClick(&editor->Edit(), Qt::Key_Tab);
  EXPECT_EQ(cells_.GetItemText(0, 1), "B200");
  // The edited cell is in the last column, so Tab goes on to the first cell of the next row.
  EXPECT_EQ(grid_.currentIndex(), grid_.ItemModel().index(1, 0));
  EXPECT_EQ(cells_.Cell(0, 1)->type, GridCellType::task);
}

TEST_F(GridEditorsTest, WithoutAPlanOrPickerTheButtonsChangeNothing) {
  // An empty entry plan takes away what the date picker needs, and the fixture never sets a task
  // picker. Browse must then return with text and editor untouched.
  grid_.SetDatePlan({});
  auto* dates = OpenWithF2<CInPlaceDateTime>(0, 0);
  ASSERT_NE(dates, nullptr);
  dates->Browse();
  EXPECT_EQ(dates->Edit().text().toStdString(), DayText(5));
  EXPECT_FALSE(dates->HasEnded());
  QTest::keyClick(&dates->Edit(), Qt::Key_Escape);

  auto* tasks = OpenWithF2<CInPlaceTaskEdit>(0, 1);
  ASSERT_NE(tasks, nullptr);
  tasks->Browse();
  EXPECT_EQ(tasks->Edit().text(), "A100");
}

TEST_F(GridEditorsTest, AfterADoubleClickArrowsMoveTheCaret) {
  const QRect cell = grid_.visualRect(grid_.ItemModel().index(0, 0));
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, cell.center());
  auto* editor = FindChildOf<CInPlaceDateTime>(grid_);
  ASSERT_NE(editor, nullptr);
  // F2 selects the whole text, but a double click puts the caret behind it with nothing selected,
  // and Left then moves that caret instead of ending the edit.
  EXPECT_FALSE(editor->Edit().hasSelectedText());
  EXPECT_EQ(editor->Edit().cursorPosition(), editor->Edit().text().size());
  QTest::keyClick(&editor->Edit(), Qt::Key_Left);
  EXPECT_FALSE(editor->HasEnded());
  EXPECT_EQ(grid_.currentIndex(), grid_.ItemModel().index(0, 0));
}

}  // namespace
}  // namespace quel
