/*
 * Drives the editing sample through real Qt mouse and key events and checks that its widgets and
 * the grid model agree. A test usually picks a cell through the "Go to cell" box, presses the edit
 * button, works in the editor that opens, then reads the cell back from the grid. The box counts
 * rows and columns from 1, while the grid's indexes start at 0, so "8, 1" means row 7, column 0.
 * Line box, multi-line boxes, combo and the sample's own spin box are covered, along with event
 * order and column fitting.
 */
#include "companions/quelgrid/ui/sample/edit_sample.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "companions/quelgrid/ui/sample/event_pane.h"

#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// The sample's editing grid, shown, with its "Go to cell" box and buttons.
class EditSampleView : public ::testing::Test {
 protected:
  // The window has to be shown, since Qt reports children of a hidden window as not visible and
  // the visibility checks would fail.
  EditSampleView() {
    sample.resize(900, 360);
    sample.show();
  }
  QuelGrid& Grid() { return sample.GridView().Grid(); }
  // Types "row, column" (from 1) into the box and presses Enter.
  void GoTo(const char* place) {
    // Typed keys are added to what the box already holds, so the last place has to go first.
    sample.GoToCellBox()->clear();
    QTest::keyClicks(sample.GoToCellBox(), place);
    QTest::keyClick(sample.GoToCellBox(), Qt::Key_Return);
  }
  void Edit() { QTest::mouseClick(sample.EditButton(), Qt::LeftButton); }
  // Members are built in the order they are declared, so this one calls TestApp() before `sample`
  // creates its widgets. Qt ends the program when a widget is made before the application object,
  // so the order of these two members must stay.
  struct AppFirst {
    AppFirst() { TestApp(); }
  } appFirst;
  EditSample sample;
};

TEST_F(EditSampleView, GoToCellMovesTheCurrentCellPastTheHiddenColumn) {
  GoTo("3, 2");
  EXPECT_EQ(Grid().CurrentRow(), 2);
  EXPECT_EQ(Grid().CurrentCol(), 1);
  GoTo("5, 4");  // the hidden column: on to the next shown one
  EXPECT_EQ(Grid().CurrentRow(), 4);
  EXPECT_EQ(Grid().CurrentCol(), EditSample::kOwnerCol);
  GoTo("40, 1");  // past the rows: the row stays
  EXPECT_EQ(Grid().CurrentRow(), 4);
  // A place that is not a number moves nothing and leaves a message in the status label.
  GoTo("two, 1");
  EXPECT_EQ(Grid().CurrentRow(), 4);
  EXPECT_FALSE(sample.Status()->text().isEmpty());
}

TEST_F(EditSampleView, TypingIntoTheLineBoxWritesTheCellAtEveryKey) {
  // The cell is emptied first, so that the texts collected below consist of the typed letters
  // alone.
  Grid().SetText(7, EditSample::kFactorCol, "");
  std::vector<std::string> seen;
  // The handler reads the cell at the moment of the signal, so getting "a" first shows that the
  // cell is written before TextChange is sent.
  QObject::connect(&sample.GridView(), &QuelGridWidget::TextChange, [&](int row, int col) {
    seen.push_back(Grid().Text(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)));
  });
  GoTo("8, 1");
  Edit();
  QLineEdit* box = sample.GridView().LineEditor();
  ASSERT_TRUE(box->isVisible());
  QTest::keyClicks(box, "abc");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "abc"}));
  // Selecting in the box is what SelText reads.
  box->setSelection(1, 2);
  // A selection from position 1 with length 2 covers "bc" in "abc".
  EXPECT_EQ(Grid().SelText(), "bc");
  QTest::mouseClick(sample.ExitButton(), Qt::LeftButton);
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(Grid().IsEditMode());
  EXPECT_EQ(Grid().Text(7, EditSample::kFactorCol), "abc");

  // The same widgets serve the next edits.
  const auto editorsBefore = sample.GridView().findChildren<QWidget*>().size();
  GoTo("1, 1");
  Edit();
  EXPECT_EQ(sample.GridView().LineEditor(), box);
  EXPECT_EQ(box->text(), "Ground conditions");
  GoTo("1, 2");
  Edit();
  EXPECT_TRUE(sample.GridView().MultiLineEditor(false)->isVisible());
  EXPECT_FALSE(box->isVisible());
  // An equal count of child widgets after a second line edit and a multi-line edit shows that
  // editors are reused instead of created for each edit.
  EXPECT_EQ(sample.GridView().findChildren<QWidget*>().size(), editorsBefore);
}

TEST_F(EditSampleView, ASelectionGivenBeforeTheEditSelectsInTheBox) {
  GoTo("1, 1");
  // No editor is open yet, so the grid has to hold these values itself and apply them when the box
  // appears. Position 2 with length 3 in "Ground conditions" is "oun".
  Grid().SetSelStart(2);
  Grid().SetSelLength(3);
  EXPECT_EQ(Grid().SelStart(), 2);
  Edit();
  QLineEdit* box = sample.GridView().LineEditor();
  EXPECT_EQ(box->selectedText(), "oun");
  EXPECT_EQ(box->selectionStart(), 2);
  // The box's own caret is what the grid reads once the edit is open.
  box->setCursorPosition(5);
  EXPECT_EQ(Grid().SelStart(), 5);
  EXPECT_EQ(Grid().SelLength(), 0);
  // Nothing is selected, so the text is inserted at the caret, after "Groun", and it has to reach
  // both the box and the cell.
  Grid().SetSelText("-");
  EXPECT_EQ(box->text(), "Groun-d conditions");
  EXPECT_EQ(Grid().Text(0, EditSample::kFactorCol), "Groun-d conditions");
}

TEST_F(EditSampleView, ACustomHandleOfNoWidgetShowsOnlyTheFrame) {
  bool asked = false;
  sample.GridView().SetBeforeCustom(
      [&](std::int16_t, std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&, std::int16_t&) { asked = true; });
  // No widget belongs to this handle. The edit still starts and BeforeCustom is still asked, but
  // only the frame can be shown and the sample's spin box stays hidden.
  Grid().SetCustomhWnd(99);
  GoTo("1, 7");
  Edit();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(Grid().IsEditMode());
  EXPECT_TRUE(sample.GridView().EditFrame()->isVisible());
  EXPECT_FALSE(sample.RatingEditor()->isVisible());
}

TEST_F(EditSampleView, TheCostOpensFormattedInTheRightAlignedBox) {
  GoTo("1, 3");
  Edit();
  QPlainTextEdit* box = sample.GridView().MultiLineEditor(true);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->toPlainText(), "12,500.00");
  EXPECT_EQ(Grid().Text(0, EditSample::kCostCol), "12500") << "unchanged until typed";
  // The caret goes to the end, so Backspace removes the last zero. From that key on the cell holds
  // the box's whole text, with its comma, instead of the plain "12500".
  box->moveCursor(QTextCursor::End);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(Grid().Text(0, EditSample::kCostCol), "12,500.0");
  // The box lies over the cell, inside the grid.
  const QRect frame = sample.GridView().EditFrame()->geometry();
  EXPECT_TRUE(sample.GridView().rect().contains(frame));
}

TEST_F(EditSampleView, TheCombosOfferTheirColumnsListsAndAPickWritesTextAndKey) {
  GoTo("2, 6");
  Edit();
  QComboBox* combo = sample.GridView().ComboEditor();
  ASSERT_TRUE(combo->isVisible());
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->currentText(), "Commercial");
  // One step down the list writes both parts of the entry into the cell, the shown text "External"
  // and its key "20".
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(Grid().Text(1, EditSample::kCategoryCol), "External");
  EXPECT_EQ(Grid().Key(1, EditSample::kCategoryCol), "20");
  // Typing in a list cell changes nothing in the cell.
  QTest::keyClicks(combo->lineEdit(), "zz");
  EXPECT_EQ(Grid().Text(1, EditSample::kCategoryCol), "External");

  // The drop-down owner column takes what is typed, and opens without the last cell's text.
  GoTo("7, 5");
  Edit();
  EXPECT_EQ(combo->currentText(), "");
  EXPECT_EQ(combo->itemText(0), "Site");
  QTest::keyClicks(combo->lineEdit(), "QA");
  EXPECT_EQ(Grid().Text(6, EditSample::kOwnerCol), "QA");
}

TEST_F(EditSampleView, TheRatingCellShowsTheSamplesOwnEditorOverTheCell) {
  GoTo("4, 7");
  Edit();
  QSpinBox* rating = sample.RatingEditor();
  ASSERT_TRUE(rating->isVisible());
  // As a child of the grid view the spin box has its geometry in the view's coordinates, so it can
  // be compared directly with the cell's offset.
  EXPECT_EQ(rating->parentWidget(), &sample.GridView());
  EXPECT_EQ(rating->value(), 5);
  EXPECT_TRUE(Grid().IsEditMode());
  const GridPoint corner = Grid().CellOffset(3, EditSample::kRatingCol);
  EXPECT_EQ(rating->geometry().top(), corner.y);
  EXPECT_EQ(rating->geometry().height(), Grid().RowHeight(3));
  // Setting the value from code sends the spin box's change signal just as typing does, so the
  // cell follows without a key event.
  rating->setValue(2);
  EXPECT_EQ(Grid().Text(3, EditSample::kRatingCol), "2");
  QTest::mouseClick(sample.ExitButton(), Qt::LeftButton);
  EXPECT_FALSE(rating->isVisible());
}

TEST_F(EditSampleView, ClickingAndArrowingListTheGridsEventsInTheHostsOrder) {
  QuelGridWidget& view = sample.GridView();
  const GridPoint notes = Grid().CellOffset(1, EditSample::kNotesCol);
  // The point lies well inside the cell, clear of its borders, where a press could mean resizing.
  const QPoint inNotes(notes.x + 20, notes.y + 8);
  // The pointer is moved there before the list is emptied, so events from entering the cell are
  // not counted with the click.
  QTest::mouseMove(&view, inNotes);
  sample.Events()->clear();
  QTest::mouseClick(&view, Qt::LeftButton, {}, inNotes);
  QStringList seen = sample.Events()->Lines();
  // How many moves are delivered around a click is not part of the order being checked, so those
  // lines are dropped.
  seen.removeIf([](const QString& line) { return line.startsWith("MouseMove"); });
  // The current cell changes only after the button is up: ValidateRow comes before CellChange,
  // then CellClick, and only then does the edit open. Click closes the sequence.
  EXPECT_EQ(seen, (QStringList{"MouseDown button 1 shift 0 at " + QString("%1, %2").arg(inNotes.x()).arg(inNotes.y()),
                               "CellDown 1, 1", "MouseUp button 1 shift 0 at " +
                                                    QString("%1, %2").arg(inNotes.x()).arg(inNotes.y()),
                               "CellUp 1, 1", "ValidateRow", "CellChange 1, 1", "CellClick 1, 1", "BeforeEdit 1, 1",
                               "Click"}));
  ASSERT_TRUE(sample.GridView().MultiLineEditor(false)->hasFocus());
  // Down leaves the multi-line box at once, into the next row's.
  sample.Events()->clear();
  QTest::keyClick(sample.GridView().MultiLineEditor(false), Qt::Key_Down);
  EXPECT_EQ(Grid().CurrentRow(), 2);
  EXPECT_TRUE(sample.Events()->Lines().contains("AfterEdit 1, 1"));
  EXPECT_TRUE(sample.Events()->Lines().contains("BeforeEdit 2, 1"));
}

TEST_F(EditSampleView, ADoubleClickOnAHeaderBorderFitsTheColumnToItsTexts) {
  QuelGridWidget& view = sample.GridView();
  const GridPoint cost = Grid().CellOffset(-1, EditSample::kCostCol);
  const QPoint border(cost.x - 2, 10);  // the notes column's right edge
  // Moving there first lets the grid show that it took the point for a column border; the cursor
  // shape proves it before the double click is sent.
  QTest::mouseMove(&view, border);
  ASSERT_EQ(view.cursor().shape(), Qt::SizeHorCursor);
  QTest::mouseDClick(&view, Qt::LeftButton, {}, border);
  // The fitted width depends on how the texts measure, so no exact number is expected.
  EXPECT_GT(Grid().ColWidth(EditSample::kNotesCol), 0);
  EXPECT_NE(Grid().ColWidth(EditSample::kNotesCol), 170);
}

}  // namespace
}  // namespace quel
