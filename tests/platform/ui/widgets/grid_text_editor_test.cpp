// The grid's plain text editor under real key sequences, and what the grid
// widget shows of the model's merges, text colours, widths and header sort.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/grid_inplace_editors.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"

namespace quel {
namespace {

// Searches the whole tree of descendants, not just direct children, and returns the first editor
// of the wanted type that is still open. An editor object outlives its end for a while (the tests
// read its text after Escape), so without the HasEnded() check a finished editor could be returned
// in place of a new one. Null means that none is open.
template <class Child>
Child* FindEditorOf(const QObject& parent) {
  for (QObject* child : parent.findChildren<QObject*>()) {
    if (auto* found = dynamic_cast<Child*>(child); found != nullptr && !found->HasEnded()) return found;
  }
  return nullptr;
}

// A title row, three text rows and an entry row in two columns; the cell
// (1, 1) wraps its text.
class GridTextEditorTest : public WidgetsTest {
 protected:
  // The grid is built on a still plain model; the title row, merge and texts follow, so the item
  // model is refreshed before the window is shown.
  GridTextEditorTest() : cells_(5, 2), grid_(cells_) {
    cells_.SetFixedRowCount(1);
    cells_.SetItemText(0, 0, "Title");
    // Merges row 0 from column 0 through column 1, which the view shows as a span of two columns.
    cells_.MergeCells(0, 0, 1);
    // Out of order on purpose of the sort test: rows 1 to 3 take entries 0 to 2, and row 4 stays
    // blank as the entry row.
    const char* texts[] = {"beta", "Alpha", "gamma"};
    for (int row = 1; row <= 3; ++row) {
      cells_.SetItemText(row, 0, texts[row - 1]);
      cells_.SetItemText(row, 1, "note " + std::to_string(row));
    }
    // Word wrapping makes this cell open a multi-line editor, while the other text cells open a
    // single-line one.
    cells_.Cell(1, 1)->format = kTextWordBreak;
    // Accepts every text and notes it as "row,column text", so a test can tell both what was
    // committed and how often the hook ran.
    cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
      heard_.push_back(std::to_string(row) + "," + std::to_string(column) + " " + text);
      return true;
    });
    grid_.resize(400, 220);
    grid_.ItemModel().Refresh();
    grid_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  }

  // The key goes to the grid, not to an editor: it both opens the editor and acts as its first
  // input. The result is null when the key opened nothing, so callers assert on it before use.
  CInPlaceEdit* OpenBy(int row, int column, Qt::Key key) {
    grid_.setCurrentIndex(grid_.ItemModel().index(row, column));
    QTest::keyClick(&grid_, key);
    return FindEditorOf<CInPlaceEdit>(grid_);
  }

  // The model is declared before the grid that refers to it, so it is built first and destroyed
  // last.
  GridCellModel cells_;
  GridWidget grid_;
  std::vector<std::string> heard_;
};

TEST_F(GridTextEditorTest, ALetterReplacesTheTextAndEnterCommitsIt) {
  CInPlaceEdit* editor = OpenBy(2, 0, Qt::Key_Q);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->BrowseButton().isVisible());
  // The key carries no Shift, so it arrives as a small "q", and it replaces "Alpha" instead of
  // being added to it.
  EXPECT_EQ(editor->Text(), "q");
  QTest::keyClick(&editor->Edit(), Qt::Key_Return);
  EXPECT_EQ(cells_.GetItemText(2, 0), "q");
  EXPECT_EQ(heard_, (std::vector<std::string>{"2,0 q"}));
}

TEST_F(GridTextEditorTest, BackspaceAsTheFirstKeyTakesTheLastCharacter) {
  CInPlaceEdit* editor = OpenBy(1, 0, Qt::Key_Backspace);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Text(), "bet");
  // The cursor stands behind the last of the three letters left, so further typing continues the
  // text.
  EXPECT_EQ(editor->Edit().cursorPosition(), 3);
  QTest::keyClick(&editor->Edit(), Qt::Key_Tab);
  EXPECT_EQ(cells_.GetItemText(1, 0), "bet");
  // Tab commits like Enter, but also moves the current cell one column to the right.
  EXPECT_EQ(grid_.currentIndex(), grid_.ItemModel().index(1, 1));
}

TEST_F(GridTextEditorTest, ASpaceStartSelectsTheWholeText) {
  CInPlaceEdit* editor = OpenBy(1, 0, Qt::Key_Space);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Text(), "beta");
  EXPECT_EQ(editor->Edit().selectedText(), "beta");
  // The first space only opened the editor; this one is typed over the selected text, so "beta"
  // becomes a single space. The Escape below then drops it.
  QTest::keyClick(&editor->Edit(), Qt::Key_Space);
  EXPECT_EQ(editor->Text(), " ");
  QTest::keyClick(&editor->Edit(), Qt::Key_Escape);
}

TEST_F(GridTextEditorTest, EscapePutsTheTextBackAndNothingIsHeard) {
  CInPlaceEdit* editor = OpenBy(3, 0, Qt::Key_X);
  ASSERT_NE(editor, nullptr);
  // The opening key already replaced "gamma" by "x", so the editor holds "xyz" when Escape comes.
  QTest::keyClicks(&editor->Edit(), "yz");
  QTest::keyClick(&editor->Edit(), Qt::Key_Escape);
  EXPECT_EQ(editor->Text(), "gamma");
  EXPECT_EQ(cells_.GetItemText(3, 0), "gamma");
  // Escape must bypass the validate hook altogether, not merely commit the old text again.
  EXPECT_TRUE(heard_.empty());
}

TEST_F(GridTextEditorTest, CtrlWithArrowsMovesByWordsAndPlainArrowsLeave) {
  grid_.setCurrentIndex(grid_.ItemModel().index(2, 0));
  QTest::keyClick(&grid_, Qt::Key_F2);
  CInPlaceEdit* editor = FindEditorOf<CInPlaceEdit>(grid_);
  ASSERT_NE(editor, nullptr);
  editor->Edit().setText("one two three");
  // Puts the cursor at 13, behind the last letter, so that the word step has a known start.
  editor->Edit().end(false);
  QTest::keyClick(&editor->Edit(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_FALSE(editor->HasEnded());
  // "three" begins at 8, after "one " and "two " of four characters each.
  EXPECT_EQ(editor->Edit().cursorPosition(), 8);
  // Auto-repeated presses of Ctrl+Left, as the toolkit sends them.
  QTest::keyPress(&editor->Edit(), Qt::Key_Left, Qt::ControlModifier);
  // A second press with no release between, as from a key held down; the editor has to treat it as
  // a word step too and stay open.
  QTest::keyEvent(QTest::Press, &editor->Edit(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_FALSE(editor->HasEnded());
  // Without Ctrl the arrow ends the editor: the text is committed and the row below becomes
  // current.
  QTest::keyClick(&editor->Edit(), Qt::Key_Down);
  EXPECT_EQ(cells_.GetItemText(2, 0), "one two three");
  EXPECT_EQ(grid_.currentIndex(), grid_.ItemModel().index(3, 0));
}

TEST_F(GridTextEditorTest, AfterAClickStartThePlainArrowsStayInTheText) {
  const QRect cell = grid_.visualRect(grid_.ItemModel().index(2, 0));
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, cell.center());
  // The single click before it makes this the sequence of a real double-click. An editor opened by
  // the mouse starts with the cursor at the end and keeps the plain arrows for itself, unlike the
  // one opened by F2 above.
  QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, cell.center());
  CInPlaceEdit* editor = FindEditorOf<CInPlaceEdit>(grid_);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Edit().cursorPosition(), editor->Edit().text().size());
  QTest::keyClick(&editor->Edit(), Qt::Key_Left);
  QTest::keyClick(&editor->Edit(), Qt::Key_Up);
  EXPECT_FALSE(editor->HasEnded());
  EXPECT_EQ(grid_.currentIndex(), grid_.ItemModel().index(2, 0));
}

TEST_F(GridTextEditorTest, ASingleLineEditorWidensAndAMultiLineOneNever) {
  CInPlaceEdit* single = OpenBy(2, 1, Qt::Key_W);
  ASSERT_NE(single, nullptr);
  const int opened = single->width();
  QTest::keyClicks(&single->Edit(), QString(200, QChar('W')));
  EXPECT_GT(single->width(), opened);
  // The box grows only as far as the viewport. QRect::right() is the last pixel inside, hence the
  // width less one.
  EXPECT_EQ(single->geometry().right(), grid_.viewport()->width() - 1);
  // Ends the first editor, so that FindEditorOf passes over it when the next one is opened.
  QTest::keyClick(&single->Edit(), Qt::Key_Escape);

  CInPlaceEdit* multi = OpenBy(1, 1, Qt::Key_W);
  ASSERT_NE(multi, nullptr);
  ASSERT_TRUE(multi->IsMultiLine());
  const int multiWidth = multi->width();
  // A multi-line editor takes its keys through Lines(), not Edit().
  QTest::keyClicks(multi->Lines(), QString(200, QChar('W')));
  EXPECT_EQ(multi->width(), multiWidth);
  // Ctrl+Return breaks the line inside the text, whereas the plain Return further down commits it.
  QTest::keyClick(multi->Lines(), Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(multi->Lines(), "x");
  EXPECT_FALSE(multi->HasEnded());
  QTest::keyClick(multi->Lines(), Qt::Key_Return);
  // The small "w" is the opening key; the 200 capitals, the line break and the "x" follow it.
  EXPECT_EQ(cells_.GetItemText(1, 1), "w" + std::string(200, 'W') + "\nx");
}

TEST_F(GridTextEditorTest, LosingTheFocusCommitsTheText) {
  // A window of its own, so the focus leaves the grid's window entirely and not just the editor.
  QLineEdit elsewhere;
  elsewhere.show();
  CInPlaceEdit* editor = OpenBy(3, 1, Qt::Key_K);
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  QTest::keyClicks(&editor->Edit(), "ept");
  elsewhere.activateWindow();
  elsewhere.setFocus();
  // Lets pending activation and focus events arrive before the editor's state is read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(editor->HasEnded());
  EXPECT_EQ(cells_.GetItemText(3, 1), "kept");
  // One entry only: however many events the change of window brings, the text is committed once.
  EXPECT_EQ(heard_, (std::vector<std::string>{"3,1 kept"}));
}

TEST_F(GridTextEditorTest, HeaderClicksSortAndKeepTheEntryRowLast) {
  cells_.SetHeaderSort(true);
  // Keeps the blank entry row out of the sort; had it taken part, its empty text would come before
  // "Alpha".
  cells_.SetSortLastRow(false);
  QHeaderView* header = grid_.horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, 5));
  std::vector<std::string> texts;
  for (int row = 0; row < cells_.RowCount(); ++row) texts.push_back(cells_.GetItemText(row, 0));
  EXPECT_EQ(texts, (std::vector<std::string>{"Title", "Alpha", "beta", "gamma", ""}));
  // The view's item model has to serve the new order too, not only the cell model behind it.
  EXPECT_EQ(grid_.ItemModel().index(1, 0).data().toString(), "Alpha");
  // A click on the grid's own heading row (its last fixed row) sorts too.
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, grid_.visualRect(grid_.ItemModel().index(0, 0)).center());
  // Sorting the same column again turns the order round, so "gamma" leads, yet the blank row stays
  // last.
  EXPECT_EQ(cells_.GetItemText(1, 0), "gamma");
  EXPECT_EQ(cells_.GetItemText(4, 0), "");
}

TEST_F(GridTextEditorTest, MergesColoursAndWidthsShowAsTheModelHasThem) {
  EXPECT_EQ(grid_.columnSpan(0, 0), 2);
  // Red sits in the low byte of a model colour, so 0x0000FF shows as QColor(255, 0, 0), not as
  // blue.
  cells_.Cell(2, 0)->textColour = 0x0000FF;
  EXPECT_EQ(grid_.ItemModel().index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  cells_.SetColumnWidth(0, 120);
  // A width of zero in the model hides the column in the view.
  cells_.SetColumnWidth(1, 0);
  grid_.SetUseModelWidths(true);
  EXPECT_EQ(grid_.columnWidth(0), 120);
  EXPECT_TRUE(grid_.isColumnHidden(1));
  // A user's resize goes back to the model.
  grid_.horizontalHeader()->resizeSection(0, 90);
  EXPECT_EQ(cells_.GetColumnWidth(0), 90);
  // A title row is never edited.
  grid_.setCurrentIndex(grid_.ItemModel().index(0, 0));
  QTest::keyClick(&grid_, Qt::Key_X);
  EXPECT_EQ(FindEditorOf<CInPlaceEdit>(grid_), nullptr);
}

TEST_F(GridTextEditorTest, ADateCellsEditorTakesTheCellsFinishSense) {
  ASSERT_TRUE(cells_.SetCellClass(2, 1, "CGridCellDateTime", false));
  // Set before the editor opens, since the editor takes the flag over from its cell.
  cells_.Cell(2, 1)->finishSense = true;
  grid_.setCurrentIndex(grid_.ItemModel().index(2, 1));
  QTest::keyClick(&grid_, Qt::Key_F2);
  auto* editor = FindEditorOf<CInPlaceDateTime>(grid_);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsFinishSense());
  QTest::keyClick(&editor->Edit(), Qt::Key_Escape);
}

}  // namespace
}  // namespace quel
