#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

using EventLog = std::vector<std::string>;

// One fixed row (21 pixels) and column, six rows of four 60-pixel columns;
// columns 1 and 2 edit in text boxes.
class QuelGridMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(4);
    grid.SetRows(6);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetColMode(1, 3);
    grid.SetColMode(2, 3);
    host.Forget();
  }
  // The middle of public cell (row, col).
  static std::int32_t X(int col) { return 60 + 60 * col + 30; }
  static std::int32_t Y(int row) { return 21 + 21 * row + 10; }
  void Press(int row, int col, std::int16_t shift = 0) {
    grid.MouseMove(0, 0, X(col), Y(row));
    grid.MouseDown(1, shift, X(col), Y(row));
  }
  void ClickCell(int row, int col, std::int16_t shift = 0) {
    Press(row, col, shift);
    grid.MouseUp(1, shift, X(col), Y(row));
    grid.Click();
  }
  EventLog Clicks() const {
    return host.Only({"AfterEdit", "ValidateRow", "CellChange", "CellClick", "BeforeEdit", "Click"});
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridMouse, ClickingFromAnEditedCellToAnotherRowRaisesTheEventsInOrder) {
  grid.CurrentPos(1, 1);
  grid.EnterEdit();
  host.Forget();
  ClickCell(2, 2);
  EXPECT_EQ(host.Only({"MouseDown", "CellDown", "MouseUp", "CellUp", "AfterEdit", "ValidateRow", "CellChange",
                       "CellClick", "BeforeEdit", "Click"}),
            (EventLog{"MouseDown 1 0", "CellDown 2 2", "MouseUp 1 0", "CellUp 2 2", "AfterEdit 1 1", "ValidateRow",
                      "CellChange 2 2", "CellClick 2 2", "BeforeEdit 2 2", "Click"}));
  EXPECT_EQ(grid.CurrentRow(), 2);
  EXPECT_EQ(grid.CurrentCol(), 2);
  EXPECT_TRUE(grid.IsEditMode());
}

TEST_F(QuelGridMouse, ClickingWithinTheSameRowRaisesNoValidateRow) {
  grid.CurrentPos(1, 1);
  host.Forget();
  ClickCell(1, 2);
  EXPECT_EQ(Clicks(), (EventLog{"CellChange 1 2", "CellClick 1 2", "BeforeEdit 1 2", "Click"}));
}

TEST_F(QuelGridMouse, ACancelledCellChangeKeepsTheOldCellAndDropsCellClick) {
  grid.CurrentPos(1, 1);
  host.onCellChange = [](std::int16_t, std::int16_t, bool& cancel) { cancel = true; };
  ClickCell(3, 2);
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.CurrentCol(), 1);
  EXPECT_TRUE(host.Only({"CellClick"}).empty());
}

TEST_F(QuelGridMouse, AHostThatPlacesTheCurrentCellInCellChangeWins) {
  host.onCellChange = [this](std::int16_t, std::int16_t, bool&) { grid.CurrentPos(4, 0); };
  ClickCell(3, 2);
  EXPECT_EQ(grid.CurrentRow(), 4);
  EXPECT_EQ(grid.CurrentCol(), 0);
  EXPECT_TRUE(host.Only({"BeforeEdit"}).empty());
}

TEST_F(QuelGridMouse, ADisabledTextCellBecomesCurrentWithNoEditorAndNoClick) {
  grid.SetCellEnabled(2, 1, false);
  ClickCell(2, 1);
  EXPECT_EQ(grid.CurrentRow(), 2);
  EXPECT_EQ(grid.CurrentCol(), 1);
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_EQ(Clicks(), (EventLog{"CellChange 2 1", "CellClick 2 1"}));
}

TEST_F(QuelGridMouse, ReleasingOutsideEveryCellEndsAnOpenEdit) {
  grid.CurrentPos(1, 1);
  grid.EnterEdit();
  grid.MouseMove(0, 0, 400, 300);  // right of the last column, below the last row
  grid.MouseDown(1, 0, 400, 300);
  grid.MouseUp(1, 0, 400, 300);
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_EQ(host.Only({"AfterEdit", "MouseDown"}), (EventLog{"MouseDown 1 0", "AfterEdit 1 1"}));
}

TEST_F(QuelGridMouse, HoveringRaisesCellOverAndCellOutOncePerMasterCell) {
  grid.SetColSpan(2, 1, 2);
  grid.MouseMove(0, 0, X(1), Y(2));
  grid.MouseMove(0, 0, X(2), Y(2));  // the same span
  grid.MouseMove(0, 0, X(3), Y(2));
  grid.MouseLeft();
  EXPECT_EQ(host.Only({"CellOver", "CellOut"}),
            (EventLog{"CellOver 2 1", "CellOut 2 1", "CellOver 2 3", "CellOut 2 3"}));
}

TEST_F(QuelGridMouse, ACommandButtonShowsReleasedOffItAndPressedBackOnItAndReleasedElsewhereOnlyClicks) {
  grid.SetCellMode(3, 1, 2);
  Press(3, 1);
  grid.MouseMove(1, 0, X(2), Y(3));
  grid.MouseMove(1, 0, X(1), Y(3));
  grid.MouseMove(1, 0, X(2), Y(3));
  grid.MouseUp(1, 0, X(2), Y(3));
  grid.Click();
  EXPECT_EQ(host.Only({"CellDown", "CellUp", "CellChange", "CellClick", "Click"}),
            (EventLog{"CellDown 3 1", "CellUp 3 1", "CellDown 3 1", "CellUp 3 1", "Click"}));
}

TEST_F(QuelGridMouse, APressButtonTogglesOnEachCompleteClickWithoutClick) {
  grid.SetCellMode(3, 1, 7);
  ClickCell(3, 1);
  EXPECT_TRUE(grid.ButtonPressed(3, 1));
  ClickCell(3, 1);
  EXPECT_FALSE(grid.ButtonPressed(3, 1));
  EXPECT_TRUE(host.Only({"Click"}).empty());
}

TEST_F(QuelGridMouse, ACheckBoxClickTicksItWithTextChange) {
  grid.SetCellMode(4, 3, 1);
  ClickCell(4, 3);
  EXPECT_EQ(grid.Text(4, 3), "1");
  EXPECT_EQ(host.Only({"TextChange", "CellClick", "Click"}), (EventLog{"TextChange 4 3", "CellClick 4 3", "Click"}));
}

TEST_F(QuelGridMouse, PointerEventsOutsideTheGridAreaChangeNothing) {
  grid.CurrentPos(1, 1);
  host.Forget();
  for (const auto& [x, y] : {std::pair{-5, -5}, std::pair{5000, 10}, std::pair{30, 5000}}) {
    grid.MouseMove(0, 0, x, y);
    grid.MouseDown(1, 0, x, y);
    grid.MouseUp(1, 0, x, y);
    grid.Click();
  }
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.CurrentCol(), 1);
  EXPECT_EQ(grid.SelectedRowCount() + grid.SelectedColCount(), 0u);
  EXPECT_EQ(grid.Sizer(), GridSizer::None);
  EXPECT_TRUE(host.Only({"CellOver", "CellDown", "CellChange", "CellClick", "ResizeCol", "ResizeRow"}).empty());
}

// --- Resizing ------------------------------------------------------------------

TEST_F(QuelGridMouse, APressOnAHeaderBorderResizesWithoutMouseDownOrSelection) {
  grid.MouseMove(0, 0, 118, 10);  // the right edge of public column 0 in the fixed row
  ASSERT_EQ(grid.Sizer(), GridSizer::Column);
  grid.MouseDown(1, 0, 118, 10);
  EXPECT_TRUE(grid.IsSizingMode());
  grid.MouseMove(1, 0, 150, 10);
  EXPECT_EQ(grid.ColWidth(0), 90);
  grid.MouseMove(1, 0, 30, 10);  // left of the column's left edge
  EXPECT_EQ(grid.ColWidth(0), 0);
  grid.MouseUp(1, 0, 30, 10);
  EXPECT_FALSE(grid.IsSizingMode());
  EXPECT_TRUE(host.Only({"MouseDown", "CellDown"}).empty());
  EXPECT_EQ(grid.SelectedColCount(), 0u);
  EXPECT_EQ(host.Only({"ResizeCol"}), (EventLog{"ResizeCol 0 90", "ResizeCol 0 0"}));
}

TEST_F(QuelGridMouse, TheResizeHandlerHasTheLastWord) {
  host.onResize = [](std::int16_t& size) { size = 44; };
  grid.MouseMove(0, 0, 118, 10);
  grid.MouseDown(1, 0, 118, 10);
  grid.MouseMove(1, 0, 150, 10);
  EXPECT_EQ(grid.ColWidth(0), 44);
}

TEST_F(QuelGridMouse, AColumnStopsAtTheVisibleWidthUnlessScrollingIsSmooth) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    grid.SetColWidth(0, 60);
    grid.SetScrollHBar(smooth ? 3 : 1);
    grid.MouseMove(0, 0, 118, 10);
    grid.MouseDown(1, 0, 118, 10);
    grid.MouseMove(1, 0, 2000, 10);
    grid.MouseUp(1, 0, 2000, 10);
    const GridLayout& layout = grid.Layout();
    const std::int32_t room = layout.ClientWidth() - layout.VBarWidth() - layout.FixedWidth();
    if (smooth) {
      EXPECT_EQ(grid.ColWidth(0), 2000 - 60);
    } else {
      EXPECT_EQ(grid.ColWidth(0), room);
    }
  }
}

TEST_F(QuelGridMouse, WithResizingRowsEveryScrollingRowFollowsAndDefaultHeightChanges) {
  grid.SetResizingRows(true);
  grid.MouseMove(0, 0, 30, 21 + 21 + 19);  // the bottom edge of public row 1 in the fixed column
  ASSERT_EQ(grid.Sizer(), GridSizer::Row);
  grid.MouseDown(1, 0, 30, 61);
  grid.MouseMove(1, 0, 30, 42 + 30);
  grid.MouseUp(1, 0, 30, 72);
  for (std::int16_t r = 0; r < 6; ++r) EXPECT_EQ(grid.RowHeight(r), 30) << r;
  EXPECT_EQ(grid.RowHeight(-1), 21);
  EXPECT_EQ(grid.DefaultHeight(), 30);
}

TEST_F(QuelGridMouse, TheCaptionRowShowsNoSizer) {
  grid.SetCaptionEnabled(true);
  grid.MouseMove(0, 0, 118, 10);
  EXPECT_EQ(grid.Sizer(), GridSizer::None);
}

TEST_F(QuelGridMouse, ADoubleClickOnAColumnBorderFitsTheColumnToItsTexts) {
  grid.SetText(2, 0, "abcdefghij");  // 10 characters of 7 pixels
  grid.SetText(4, 0, "abc");
  grid.MouseMove(0, 0, 118, 10);
  grid.MouseDown(1, 0, 118, 10);
  grid.MouseUp(1, 0, 118, 10);
  grid.Click();
  grid.DblClick();
  grid.MouseUp(1, 0, 118, 10);
  EXPECT_EQ(grid.ColWidth(0), 70 + 8);
}

// --- Selection -----------------------------------------------------------------

TEST_F(QuelGridMouse, HeaderPressesSelectRowsAndShiftExtendsFromTheAnchor) {
  ClickCell(1, -1);
  ClickCell(3, -1, 1);
  EXPECT_EQ(grid.SelectedRows(), (std::vector<std::int16_t>{1, 2, 3}));
  ClickCell(2, -1, 2);  // Ctrl toggles
  EXPECT_EQ(grid.SelectedRows(), (std::vector<std::int16_t>{1, 3}));
  ClickCell(2, 2);  // a scrolling cell clears
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
}

TEST_F(QuelGridMouse, AShiftPressWithNoColumnSelectedSelectsThePressedSpanAndAnchorsThere) {
  grid.SetColSpan(-1, 1, 2);
  ClickCell(-1, 1, 1);
  EXPECT_EQ(grid.SelectedCols(), (std::vector<std::int16_t>{1, 2}));
  ClickCell(-1, 0, 1);
  EXPECT_EQ(grid.SelectedCols(), (std::vector<std::int16_t>{0, 1, 2}));
}

TEST_F(QuelGridMouse, APressInTheCaptionRowClearsTheSelectionAndSelectsNoColumn) {
  grid.SetFixedRows(2);
  grid.SetCaptionEnabled(true);
  grid.SetColSelected(2, true);
  grid.MouseMove(0, 0, X(1), 10);
  grid.MouseDown(1, 0, X(1), 10);
  EXPECT_EQ(grid.SelectedColCount(), 0u);
}

// --- Dragging cell texts ---------------------------------------------------------

TEST_F(QuelGridMouse, AMovedTextLeavesItsCellOnlyWhenAnotherCellTookIt) {
  struct Case {
    const char* name;
    int toRow, toCol;  // where the drop lands; -1: outside the cells
    std::int32_t effect;
    bool sourceEmptied;
  };
  const Case cases[] = {
      {"moved to another cell", 4, 3, 2, true},
      {"copied to another cell", 4, 3, 1, false},
      {"moved onto itself", 1, 1, 2, false},
      {"moved outside the cells", -1, -1, 2, false},
      {"moved to another window", -2, -2, 2, true},
  };
  std::int32_t dropMode = 2;
  grid.SetOLEDropMode(dropMode);
  std::int32_t dragMode = 1;
  grid.SetOLEDragMode(dragMode);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.SetText(1, 1, "moved");
    grid.SetText(4, 3, "");
    host.onRunDrag = [&](const std::string& text, std::int32_t) {
      std::int32_t effect = c.effect;
      const std::int32_t x = c.toRow < 0 ? 500 : X(c.toCol);
      const std::int32_t y = c.toRow < 0 ? 400 : Y(c.toRow);
      if (c.toRow != -2) grid.DragDropped(text, effect, 1, 0, x, y);
      return c.effect;
    };
    host.Forget();
    Press(1, 1);
    grid.MouseUp(1, 0, X(1), Y(1));
    EXPECT_EQ(grid.Text(1, 1), c.sourceEmptied ? "" : "moved");
    if (c.toRow >= 0 && (c.toRow != 1 || c.toCol != 1)) {
      EXPECT_EQ(grid.Text(4, 3), "moved");
    }
    EXPECT_EQ(host.Only({"OLEStartDrag", "OLECompleteDrag"}),
              (EventLog{"OLEStartDrag moved 1", "OLECompleteDrag " + std::to_string(c.effect)}));
  }
}

TEST_F(QuelGridMouse, AManualDropOnlyTellsTheHost) {
  std::int32_t dropMode = 1;
  grid.SetOLEDropMode(dropMode);
  std::int32_t effect = 1;
  EXPECT_FALSE(grid.DragDropped("text", effect, 1, 0, X(2), Y(2)));
  EXPECT_EQ(grid.Text(2, 2), "");
  EXPECT_EQ(host.Only({"OLEDragDrop"}), (EventLog{"OLEDragDrop text " + std::to_string(X(2)) + " " + std::to_string(Y(2))}));
}

// --- Split bar -----------------------------------------------------------------

TEST_F(QuelGridMouse, TheSplitBarDroppedOnTheLastTwoColumnsChangesNothingAndLeftOfTheScrollingOnesRemovesTheSplit) {
  // Six 120-pixel columns: two split, then columns 2 to 4 in view.
  grid.SetCols(6);
  for (std::int16_t c = 0; c < 6; ++c) grid.SetColWidth(c, 120);
  grid.SetShowSplit(true);
  grid.SetSplitCols(2);
  ASSERT_EQ(grid.SplitColumns(), 2);
  host.Forget();
  grid.SplitBarDropped(550);  // public column 4, one of the last two
  EXPECT_EQ(grid.SplitColumns(), 2);
  EXPECT_TRUE(host.Only({"SplitCols"}).empty());
  grid.SplitBarDropped(430);
  EXPECT_EQ(grid.SplitColumns(), 3);
  grid.SplitBarDropped(20);
  EXPECT_EQ(grid.SplitColumns(), 0);
  EXPECT_EQ(host.Only({"SplitCols"}), (EventLog{"SplitCols 3", "SplitCols 0"}));
}

}  // namespace
}  // namespace quel
