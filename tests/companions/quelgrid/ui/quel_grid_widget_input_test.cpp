/*
 * Sends mouse, keyboard and drop events to a visible QuelGridWidget and checks the cell it makes
 * current, the editor it opens, the text it stores and the order of its signals. The fixture
 * connects the signals to lambdas that append lines such as "CellDown 1 1" to one shared log, and
 * Only() picks the wanted names out of it. Tests aim at cells through At(), whose sums hold only
 * for the fixture's unscrolled layout. Where earlier steps would blur the result, a test clears
 * the log first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

using EventLog = std::vector<std::string>;

// A borderless view of one fixed row (21 pixels) and column and 60-pixel
// columns; columns 1 and 2 edit in single-line boxes. Every grid event the
// host hears is written down in order.
class QuelGridWidgetInput : public ::testing::Test {
 protected:
  QuelGridWidgetInput() {
    view.resize(400, 300);
    QuelGrid& grid = view.Grid();
    grid.SetCols(5);
    grid.SetRows(8);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (const std::int16_t c : {std::int16_t{1}, std::int16_t{2}}) {
      grid.SetColMode(c, 3);
      for (std::int16_t r = 0; r < 8; ++r) grid.SetTextAlignment(r, c, 32);
    }
    // Builds a handler that logs a name with its row and column. The inner lambda keeps just the
    // pointer to the name, so callers must pass string literals or other text that outlives the
    // view.
    const auto cell = [this](const char* name) {
      return [this, name](int row, int col) { log.push_back(std::string(name) + " " + Cell(row, col)); };
    };
    QObject::connect(&view, &QuelGridWidget::MouseDown, [this](int b, int, int, int) { log.push_back("MouseDown " + std::to_string(b)); });
    QObject::connect(&view, &QuelGridWidget::MouseUp, [this](int b, int, int, int) { log.push_back("MouseUp " + std::to_string(b)); });
    QObject::connect(&view, &QuelGridWidget::Click, [this] { log.push_back("Click"); });
    QObject::connect(&view, &QuelGridWidget::DblClick, [this] { log.push_back("DblClick"); });
    QObject::connect(&view, &QuelGridWidget::CellOver, cell("CellOver"));
    QObject::connect(&view, &QuelGridWidget::CellOut, cell("CellOut"));
    QObject::connect(&view, &QuelGridWidget::CellDown, cell("CellDown"));
    QObject::connect(&view, &QuelGridWidget::CellUp, cell("CellUp"));
    QObject::connect(&view, &QuelGridWidget::CellClick, cell("CellClick"));
    QObject::connect(&view, &QuelGridWidget::BeforeEdit, cell("BeforeEdit"));
    QObject::connect(&view, &QuelGridWidget::AfterEdit, cell("AfterEdit"));
    QObject::connect(&view, &QuelGridWidget::TextChange, cell("TextChange"));
    // The pointer arguments of this signal and the ones below are read at most; nothing is written
    // through them, so the grid carries on with its own values.
    QObject::connect(&view, &QuelGridWidget::CellChange,
            [this](int row, int col, bool*) { log.push_back("CellChange " + Cell(row, col)); });
    QObject::connect(&view, &QuelGridWidget::ValidateRow, [this] { log.push_back("ValidateRow"); });
    QObject::connect(&view, &QuelGridWidget::KeyDown,
            [this](std::int16_t* code, int) { log.push_back("KeyDown " + std::to_string(*code)); });
    QObject::connect(&view, &QuelGridWidget::ResizeCol,
            [this](int col, std::int16_t* width) { log.push_back("ResizeCol " + Cell(col, *width)); });
    QObject::connect(&view, &QuelGridWidget::SplitCols, [this](int cols) { log.push_back("SplitCols " + std::to_string(cols)); });
    // Focus checks need an active window. Pending show and focus events are delivered here, and
    // whatever they log is then thrown away, so each test starts with an empty log.
    view.show();
    view.activateWindow();
    QApplication::setActiveWindow(&view);
    view.setFocus();
    QApplication::processEvents();
    log.clear();
  }
  static std::string Cell(int row, int col) { return std::to_string(row) + " " + std::to_string(col); }
  // The middle of a cell, behind the fixed column and row: At(1, 1) is 60 + 60 + 30 = 150 across
  // and 21 + 21 + 10 = 52 down. It goes wrong once a column is resized or the grid scrolls.
  static QPoint At(int row, int col) { return {60 + 60 * col + 30, 21 + 21 * row + 10}; }
  // A move as the window system sends it, with the buttons held.
  static void Move(QWidget* widget, QPoint point, Qt::MouseButtons held = Qt::NoButton) {
    // A move has no button of its own: the held ones go into the second button argument, which is
    // how a drag is told from plain hovering.
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // Keeps the events of the given names in their logged order. The whole first word is compared,
  // so "Click" does not pick up "CellClick". An event without a space, such as "Click" itself, is
  // taken entire because find then gives npos.
  EventLog Only(std::initializer_list<std::string_view> names) const {
    EventLog seen;
    for (const std::string& event : log) {
      const std::string_view name = std::string_view(event).substr(0, event.find(' '));
      for (std::string_view wanted : names) {
        if (name == wanted) seen.push_back(event);
      }
    }
    return seen;
  }
  // Has to stay above the view, as Qt needs its application object before the first widget.
  struct AppFirst {
    AppFirst() { TestApp(); }
  } appFirst;
  QuelGridWidget view;
  EventLog log;
};

TEST_F(QuelGridWidgetInput, AClickOnATextCellMakesItCurrentAndOpensItsEditorInTheHostsOrder) {
  Move(&view, At(1, 1));
  QTest::mouseClick(&view, Qt::LeftButton, {}, At(1, 1));
  // ValidateRow is asked for but absent from the expected list, so the test also fails if this
  // click raises it. The cell becomes current before its editor is announced, and the plain Click
  // comes last.
  EXPECT_EQ(Only({"MouseDown", "CellDown", "MouseUp", "CellUp", "ValidateRow", "CellChange", "CellClick", "BeforeEdit",
                  "Click"}),
            (EventLog{"MouseDown 1", "CellDown 1 1", "MouseUp 1", "CellUp 1 1", "CellChange 1 1", "CellClick 1 1",
                      "BeforeEdit 1 1", "Click"}));
  EXPECT_TRUE(view.LineEditor()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), view.LineEditor());
  // Entering the cell is reported once, though the move and the click both happen over it.
  EXPECT_EQ(Only({"CellOver"}), (EventLog{"CellOver 1 1"}));
}

TEST_F(QuelGridWidgetInput, TypedTextGoesIntoTheCellAndRightAtTheEndMovesIntoTheNextEditor) {
  QTest::mouseClick(&view, Qt::LeftButton, {}, At(2, 1));
  ASSERT_EQ(QApplication::focusWidget(), view.LineEditor());
  QTest::keyClicks(view.LineEditor(), "ab");
  EXPECT_EQ(view.Grid().Text(2, 1), "ab");
  QTest::keyClick(view.LineEditor(), Qt::Key_Left);  // inside the text: the caret moves
  EXPECT_EQ(view.Grid().CurrentCol(), 1);
  QTest::keyClick(view.LineEditor(), Qt::Key_End);
  // Drops the events of opening and typing, so that the list below holds those of the Right key
  // alone.
  log.clear();
  QTest::keyClick(view.LineEditor(), Qt::Key_Right);
  EXPECT_EQ(view.Grid().CurrentCol(), 2);
  // The old cell's edit ends before the current cell changes, and only then does the next editor
  // open. A host that stores values in AfterEdit relies on that order. 39 is the code reported for
  // the Right key.
  EXPECT_EQ(Only({"KeyDown", "AfterEdit", "CellChange", "BeforeEdit"}),
            (EventLog{"KeyDown 39", "AfterEdit 2 1", "CellChange 2 2", "BeforeEdit 2 2"}));
  EXPECT_TRUE(view.LineEditor()->isVisible());
  QTest::keyClick(view.LineEditor(), Qt::Key_Down);
  EXPECT_EQ(view.Grid().CurrentRow(), 3);
  EXPECT_EQ(view.LineEditor()->text(), "");  // the next cell's text, not the key
}

TEST_F(QuelGridWidgetInput, ArrowKeysOnTheGridMoveTheCurrentCellAndSpaceTicksACheckBox) {
  view.Grid().SetCellMode(1, 3, 1);
  // Moving the current cell from code raises no CellChange: the log expected at the end starts
  // with the Left key, code 37, and has no "CellChange 1 4".
  view.Grid().CurrentPos(1, 4);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Left);
  EXPECT_EQ(view.Grid().CurrentCol(), 3);
  QTest::keyClick(&view, Qt::Key_Space);
  EXPECT_EQ(view.Grid().Text(1, 3), "1");
  EXPECT_EQ(Only({"KeyDown", "CellChange", "TextChange"}),
            (EventLog{"KeyDown 37", "CellChange 1 3", "KeyDown 32", "TextChange 1 3"}));
}

TEST_F(QuelGridWidgetInput, AColumnBorderInTheHeaderShowsTheSizerDragsAndFitsOnADoubleClick) {
  // Column 0 spans 60 to 120, after the fixed column, so 118 lies two pixels inside its right
  // border and must count as on it.
  Move(&view, {118, 10});
  EXPECT_EQ(view.cursor().shape(), Qt::SizeHorCursor);
  QTest::mousePress(&view, Qt::LeftButton, {}, {118, 10});
  Move(&view, {150, 10}, Qt::LeftButton);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, {150, 10});
  // The new width is the pointer's position less the column's left edge, 150 - 60 = 90. Adding the
  // distance dragged to the old width would give 92.
  EXPECT_EQ(view.Grid().ColWidth(0), 90);
  // A press taken by the sizer must not reach the host as a press on a cell.
  EXPECT_TRUE(Only({"MouseDown", "CellDown"}).empty());
  EXPECT_EQ(Only({"ResizeCol"}), (EventLog{"ResizeCol 0 90"}));

  view.Grid().SetText(3, 0, "a text longer than ninety pixels");
  // After the drag the border is at 150, so the pointer is again two pixels inside it.
  Move(&view, {148, 10});
  ASSERT_EQ(view.cursor().shape(), Qt::SizeHorCursor);
  QTest::mouseDClick(&view, Qt::LeftButton, {}, {148, 10});
  EXPECT_GT(view.Grid().ColWidth(0), 90);
  Move(&view, {200, 100});
  EXPECT_NE(view.cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(QuelGridWidgetInput, LeavingTheGridRaisesCellOutAndMovingOverAnEditorDoesNot) {
  QTest::mouseClick(&view, Qt::LeftButton, {}, At(1, 1));
  log.clear();
  // The editor is a child widget lying over the cell, so the pointer leaves the grid's own surface
  // while the cell still counts as hovered.
  Move(view.LineEditor(), {3, 3});  // over the editor of the hovered cell
  EXPECT_TRUE(Only({"CellOut"}).empty());
  Move(&view, At(4, 2));
  EXPECT_EQ(Only({"CellOut", "CellOver"}), (EventLog{"CellOut 1 1", "CellOver 4 2"}));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&view, &leave);
  // The log was not cleared, so the earlier "CellOut 1 1" is still in it and the last entry is the
  // one to check.
  EXPECT_EQ(Only({"CellOut"}).back(), "CellOut 4 2");
}

TEST_F(QuelGridWidgetInput, ListComboTypeAheadPicksByTheLettersTypedAndShowsNoTypedText) {
  QuelGrid& grid = view.Grid();
  grid.SetCellMode(2, 3, 5);
  grid.ComboAddItem("Alpha");
  grid.ComboAddItem("Beta");
  grid.ComboAddItem("Bravo");
  QTest::mouseClick(&view, Qt::LeftButton, {}, At(2, 3));
  ASSERT_TRUE(view.ComboEditor()->isVisible());
  // The keys go to whichever widget took the focus on opening, so the test does not depend on
  // whether that is the combo box or a child of it.
  QWidget* typing = QApplication::focusWidget();
  ASSERT_NE(typing, nullptr);
  // "b" alone fits both Beta and Bravo, and no item starts with "r". Bravo is reached only if the
  // two letters are gathered into one prefix.
  QTest::keyClicks(typing, "br");
  EXPECT_EQ(grid.Text(2, 3), "Bravo");
  EXPECT_EQ(view.ComboEditor()->currentText(), "Bravo");
  // Down moves in the list, not out of the cell.
  QTest::keyClick(typing, Qt::Key_Down);
  EXPECT_EQ(grid.CurrentRow(), 2);
}

TEST_F(QuelGridWidgetInput, TheSplitBarDraggedLeftOfTheScrollingColumnsRemovesTheSplit) {
  QuelGrid& grid = view.Grid();
  // Twelve columns of 60 pixels are wider than the 400-pixel view, so there is something to scroll
  // and to split.
  grid.SetCols(12);
  grid.SetShowSplit(true);
  grid.SetSplitCols(2);
  QApplication::processEvents();
  QWidget* bar = view.SplitBar();
  ASSERT_TRUE(bar->isVisible());
  QTest::mousePress(bar, Qt::LeftButton, {}, {2, 20});
  // The point is in the bar's own coordinates. Taking bar->x() away makes it 22 pixels from the
  // parent's left edge, inside the 60-pixel fixed column. The release works it out again, in case
  // the bar has moved with the drag.
  Move(bar, {2 - bar->x() + 20, 20}, Qt::LeftButton);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, {2 - bar->x() + 20, 20});
  EXPECT_EQ(grid.SplitColumns(), 0);
  EXPECT_EQ(Only({"SplitCols"}), (EventLog{"SplitCols 0"}));
}

// A drop as the window system delivers it within the process: enter, then drop.
void Drop(QWidget* target, QPoint point, const QString& text, Qt::DropAction action = Qt::CopyAction) {
  // Lives on the stack, which is enough because sendEvent returns only after the event has been
  // handled.
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(point, action, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(point), action, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

TEST_F(QuelGridWidgetInput, TextDroppedOnACellIsStoredThereWithAutomaticDropAndOnlyReportedWithManual) {
  QuelGrid& grid = view.Grid();
  // Mode 2 makes the grid store the dropped text itself; with mode 1, set further down, it only
  // raises OLEDragDrop and the cell stays empty.
  std::int32_t mode = 2;
  grid.SetOLEDropMode(mode);
  Drop(&view, At(3, 4), "dropped");
  EXPECT_EQ(grid.Text(3, 4), "dropped");
  std::vector<QString> reported;
  QObject::connect(&view, &QuelGridWidget::OLEDragDrop,
                   [&](QString* text, int*, int, int, int x, int y) { reported.push_back(*text + QString(" %1 %2").arg(x).arg(y)); });
  mode = 1;
  grid.SetOLEDropMode(mode);
  Drop(&view, At(2, 4), "reported");
  EXPECT_EQ(grid.Text(2, 4), "");
  // The signal carries the drop point in the view's pixels: At(2, 4) is 330 across and 73 down,
  // which gives "reported 330 73".
  EXPECT_EQ(reported, (std::vector<QString>{QString("reported %1 %2").arg(At(2, 4).x()).arg(At(2, 4).y())}));
}

TEST_F(QuelGridWidgetInput, TextDroppedOnATextEditorIsReportedAtTheGridsPixelsAndTheBoxKeepsTheCellsText) {
  QuelGrid& grid = view.Grid();
  std::int32_t mode = 1;
  grid.SetOLEDropMode(mode);
  grid.SetText(1, 1, "kept");
  QTest::mouseClick(&view, Qt::LeftButton, {}, At(1, 1));
  ASSERT_TRUE(view.LineEditor()->isVisible());
  std::vector<QString> reported;
  QObject::connect(&view, &QuelGridWidget::OLEDragDrop,
                   [&](QString* text, int*, int, int, int x, int y) { reported.push_back(*text + QString(" %1 %2").arg(x).arg(y)); });
  const QPoint inBox(5, 4);
  // The drop reaches the box at (5, 4) in its own coordinates, but the host must hear the same
  // point measured from the grid's corner.
  const QPoint inGrid = view.LineEditor()->mapTo(&view, inBox);
  Drop(view.LineEditor(), inBox, "dropped");
  EXPECT_EQ(reported, (std::vector<QString>{QString("dropped %1 %2").arg(inGrid.x()).arg(inGrid.y())}));
  // A QLineEdit left to itself inserts text dropped on it. Here the grid has to take the drop
  // over, so neither the box nor the cell changes.
  EXPECT_EQ(view.LineEditor()->text(), "kept");
  EXPECT_EQ(grid.Text(1, 1), "kept");
}

}  // namespace
}  // namespace quel
