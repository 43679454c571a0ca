/*
 * Follows the current cell: how it is set, refused, moved past hidden columns and rows, and
 * scrolled into view, along with the selection and resize rules. Two index systems meet here. The
 * properties use public indexes, where -1 is the fixed row or column, while IsCurrent and the
 * recorded repaints use internal ones that count the fixed rows and columns, so with one of each
 * they are higher by 1. The final test runs the same members by name through the automation
 * interface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/grid_by_name.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// One fixed row and column, ten rows of five columns, every cell a text box.
class QuelGridCurrent : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(5);
    grid.SetRows(10);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (std::int16_t r = 0; r < 10; ++r) {
      for (std::int16_t c = 0; c < 5; ++c) grid.SetCellMode(r, c, 3);
    }
    // Setting up fifty cells leaves recordings behind; clearing them lets a test claim that its
    // own calls raised no event.
    host.Forget();
  }
  bool Marked(const std::string& name) const {
    return std::find(host.changed.begin(), host.changed.end(), name) != host.changed.end();
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridCurrent, PublicIndexesReadBackAndIsCurrentTakesInternalOnes) {
  // Until something sets a position, both properties read kGridNone.
  EXPECT_EQ(grid.CurrentRow(), kGridNone);
  EXPECT_EQ(grid.CurrentCol(), kGridNone);
  grid.CurrentPos(0, 0);
  EXPECT_EQ(grid.CurrentRow(), 0);
  EXPECT_EQ(grid.CurrentCol(), 0);
  // Public (0, 0) is internal (1, 1), because the fixed row and column come first.
  EXPECT_FALSE(grid.IsCurrent(0, 0));
  EXPECT_TRUE(grid.IsCurrent(1, 1));
  // The corner cell is reached by negative indexes.
  grid.CurrentPos(-1, -1);
  EXPECT_EQ(grid.CurrentRow(), -1);
  EXPECT_EQ(grid.CurrentCol(), -1);
  // Public -1 plus one fixed row or column gives internal 0.
  EXPECT_TRUE(grid.IsCurrent(0, 0));
  // None of the setters is an event.
  EXPECT_TRUE(host.HostEvents().empty());
}

TEST_F(QuelGridCurrent, OutOfRangeValuesAreIgnored) {
  grid.CurrentPos(3, 2);
  struct Case {
    const char* what;
    void (*set)(QuelGrid&);
  };
  // The single setters refuse -1, although CurrentPos accepts it for the fixed row and column.
  // With one of each, CurrentPos refuses from -2 down, and both refuse from the count up.
  const Case cases[] = {
      {"CurrentRow -1", [](QuelGrid& g) { g.SetCurrentRow(-1); }},
      {"CurrentRow = Rows", [](QuelGrid& g) { g.SetCurrentRow(10); }},
      {"CurrentCol -1", [](QuelGrid& g) { g.SetCurrentCol(-1); }},
      {"CurrentCol = Cols", [](QuelGrid& g) { g.SetCurrentCol(5); }},
      {"CurrentPos past the rows", [](QuelGrid& g) { g.CurrentPos(10, 0); }},
      {"CurrentPos above the fixed rows", [](QuelGrid& g) { g.CurrentPos(-2, 0); }},
      {"CurrentPos left of the fixed columns", [](QuelGrid& g) { g.CurrentPos(0, -2); }},
      {"CurrentPos past the columns", [](QuelGrid& g) { g.CurrentPos(0, 5); }},
  };
  for (const Case& c : cases) {
    c.set(grid);
    EXPECT_EQ(grid.CurrentRow(), 3) << c.what;
    EXPECT_EQ(grid.CurrentCol(), 2) << c.what;
  }
}

TEST_F(QuelGridCurrent, ARejectedColumnStillClosesTheEditorAndRepaintsTheOldFocusCell) {
  grid.SetText(3, 2, "typed");
  grid.CurrentPos(3, 2);
  grid.EnterEdit();
  ASSERT_TRUE(grid.IsEditMode());
  // Forgets the events of entering edit mode, so that what follows belongs to the rejected move.
  host.Forget();
  // Column 5 is one past the last. The editor is closed before the index is refused, so the cell
  // stays current but is no longer being edited.
  grid.SetCurrentCol(5);
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_EQ(grid.CurrentCol(), 2);
  EXPECT_TRUE(host.HostEvents().empty()) << "no AfterEdit";
  EXPECT_EQ(grid.Text(3, 2), "typed");
  // Repaints are recorded with internal indexes: public row 3 and column 2 become 4 and 3.
  const std::pair<std::int16_t, std::int16_t> focus{4, 3};
  EXPECT_NE(std::find(host.cellRepaints.begin(), host.cellRepaints.end(), focus), host.cellRepaints.end());
}

TEST_F(QuelGridCurrent, HiddenColumnsAndRowsAreSteppedOverInTheDirectionOfTravel) {
  grid.SetColHide(2, true);
  grid.CurrentPos(0, 1);
  // Comes from column 1, so the step over hidden column 2 goes on to 3. The same request from
  // column 3 ends at 1.
  grid.SetCurrentCol(2);
  EXPECT_EQ(grid.CurrentCol(), 3) << "moving right";
  grid.SetCurrentCol(2);
  EXPECT_EQ(grid.CurrentCol(), 1) << "moving left";
  grid.SetColHide(4, true);
  grid.SetCurrentCol(3);
  // Column 4 is the last one and hidden, so there is nothing to the right to step to and the
  // current column stays.
  grid.SetCurrentCol(4);
  EXPECT_EQ(grid.CurrentCol(), 3) << "no shown column beyond";

  grid.SetRowHide(5, true);
  grid.CurrentPos(2, 0);
  // Rows follow the same rule: row 5 is hidden, so coming from 2 leads to 6, and coming from 6
  // leads to 4.
  grid.SetCurrentRow(5);
  EXPECT_EQ(grid.CurrentRow(), 6);
  grid.SetCurrentRow(5);
  EXPECT_EQ(grid.CurrentRow(), 4);
  // CurrentPos places on hidden cells as asked.
  grid.CurrentPos(5, 2);
  EXPECT_EQ(grid.CurrentRow(), 5);
  EXPECT_EQ(grid.CurrentCol(), 2);
}

TEST_F(QuelGridCurrent, AColumnOrRowAloneStartsTheOtherAtTheFirstScrollingOne) {
  // No row has been chosen yet, so the first scrolling row is taken and the cell is complete.
  grid.SetCurrentCol(3);
  EXPECT_EQ(grid.CurrentRow(), 0);
  EXPECT_EQ(grid.CurrentCol(), 3);
  // A second grid, because the first one now has a current cell; it shows the same rule with the
  // axes exchanged.
  QuelGrid other(host);
  other.SetRows(4);
  other.SetCols(4);
  other.SetCurrentRow(2);
  EXPECT_EQ(other.CurrentRow(), 2);
  EXPECT_EQ(other.CurrentCol(), 0);
}

TEST_F(QuelGridCurrent, TheCurrentCellScrollsIntoViewAndFirstRowClampsToTheLastRow) {
  // Enough rows that 150 cannot be in view without scrolling, which pushes row 0 out.
  grid.SetRows(200);
  grid.SetCurrentRow(150);
  EXPECT_TRUE(grid.IsVisibleRow(150));
  EXPECT_FALSE(grid.IsVisibleRow(0));
  EXPECT_TRUE(grid.IsVisibleRow(-1)) << "a fixed row always shows";
  grid.SetRows(10);
  // Rows taller than the view, so that the bar lets the last one be first.
  for (std::int16_t r = 0; r < 10; ++r) grid.SetRowHeight(r, 500);
  grid.SetFirstRow(0);
  host.Forget();
  // A row past the end is clamped to the last one, 9, and notified. A negative row, below, is
  // ignored without a notification.
  grid.SetFirstRow(1000);
  EXPECT_EQ(grid.FirstRow(), 9);
  EXPECT_TRUE(Marked("FirstRow"));
  host.Forget();
  grid.SetFirstRow(-3);
  EXPECT_EQ(grid.FirstRow(), 9);
  EXPECT_FALSE(Marked("FirstRow"));
}

TEST_F(QuelGridCurrent, ColumnsShowWholeOnlyBetweenTheFirstAndLastVisible) {
  grid.SetCols(30);
  EXPECT_TRUE(grid.IsVisibleCol(0));
  EXPECT_TRUE(grid.IsVisibleCol(-1));
  // Thirty columns do not fit in the view, so the last is out of sight.
  EXPECT_FALSE(grid.IsVisibleCol(29));
  grid.SetFirstCol(10);
  EXPECT_FALSE(grid.IsVisibleCol(9));
  EXPECT_TRUE(grid.IsVisibleCol(10));
  EXPECT_TRUE(grid.IsVisibleCell(0, 10));
  EXPECT_FALSE(grid.IsVisibleCell(0, 9));
  // Split columns never scroll, and so do not count as shown.
  grid.SetShowSplit(true);
  grid.SetSplitCols(2);
  ASSERT_EQ(grid.SplitColumns(), 2);
  EXPECT_FALSE(grid.IsVisibleCol(0));
}

TEST_F(QuelGridCurrent, SelectAndResizeRulesKeepEachOtherConsistent) {
  EXPECT_EQ(grid.SelectMode(), 3);
  // The flag and the mode are tied together: switching the flag on moves the mode from 3 to 1,
  // mode 2 keeps the flag on, and mode 3 switches it off.
  grid.SetSelectByRowCol(true);
  EXPECT_EQ(grid.SelectMode(), 1);
  EXPECT_TRUE(Marked("SelectByRowCol"));
  grid.SetSelectMode(2);
  EXPECT_TRUE(grid.SelectByRowCol());
  grid.SetSelectMode(3);
  EXPECT_FALSE(grid.SelectByRowCol());
  EXPECT_TRUE(Marked("SelectMode"));

  // Both flags are set against the coming rule, so that SetResizeMode(1) has to overwrite them:
  // rows can be resized, columns cannot.
  grid.SetColResize(1, true);
  grid.SetRowResize(2, false);
  grid.SetResizeMode(1);
  for (std::int16_t r = -1; r < 10; ++r) EXPECT_TRUE(grid.RowResize(r)) << r;
  for (std::int16_t c = -1; c < 5; ++c) EXPECT_FALSE(grid.ColResize(c)) << c;
  EXPECT_TRUE(Marked("ResizeMode"));
  // Mode 0 takes the permission away from the rows as well.
  grid.SetResizeMode(0);
  EXPECT_FALSE(grid.RowResize(0));
  grid.SetCols(7);
  EXPECT_FALSE(grid.ColResize(6)) << "a later column takes the rule";

  // A setting of its own: it still reads true although mode 0 has just switched off resizing of
  // the columns.
  EXPECT_TRUE(grid.ResizingWidth());
  EXPECT_FALSE(grid.ResizingRows());
  grid.SetResizingRows(true);
  EXPECT_TRUE(Marked("ResizingRows"));
  EXPECT_FALSE(grid.IsSizingMode());
}

TEST_F(QuelGridCurrent, ReadingASelectionOutsideTheTableIsError9) {
  // With ten rows and one fixed row, valid indexes run from -1 to 10, so these are the nearest bad
  // ones on either side.
  for (const std::int16_t row : {std::int16_t{-2}, std::int16_t{11}}) {
    try {
      (void)grid.RowSelected(row);
      ADD_FAILURE() << row;
    } catch (const GridError& error) {
      EXPECT_EQ(error.Number(), GridErrorNumber::kSubscriptOutOfRange);
    }
  }
  EXPECT_FALSE(grid.RowSelected(10)) << "the filler row answers";
}

TEST(QuelGridCurrentAutomation, TheCurrentCellAndTheRulesAnswerByName) {
  const Ref<Dispatch> object = CreateGridByName();
  Dispatch& grid = *object;
  CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::I4(6)});
  CallGridByName(grid, "Cols", InvokeKind::PropertyPut, {Variant::I2(4)});
  // The same "no current cell" value reaches a caller by name.
  EXPECT_EQ(CallGridByName(grid, "CurrentRow", InvokeKind::PropertyGet, {}).value.IntValue(), kGridNone);
  EXPECT_EQ(CallGridByName(grid, "CurrentPos", InvokeKind::Method, {Variant::I4(2), Variant::I2(3)}).hr, S_OK);
  EXPECT_EQ(CallGridByName(grid, "CurrentRow", InvokeKind::PropertyGet, {}).value.IntValue(), 2);
  EXPECT_EQ(CallGridByName(grid, "CurrentCol", InvokeKind::PropertyGet, {}).value.IntValue(), 3);
  EXPECT_EQ(CallGridByName(grid, "CurrentRow", InvokeKind::PropertyPut, {Variant::I4(4)}).hr, S_OK);
  // Truth arrives as -1, the automation form of true. No fixed rows or columns were added here, so
  // public and internal indexes agree and (4, 3) can be passed as it is.
  EXPECT_EQ(CallGridByName(grid, "IsCurrent", InvokeKind::Method, {Variant::I2(4), Variant::I2(3)}).value.IntValue(), -1);
  EXPECT_EQ(CallGridByName(grid, "SelectByRowCol", InvokeKind::PropertyPut, {Variant::Bool(true)}).hr, S_OK);
  EXPECT_EQ(CallGridByName(grid, "SelectMode", InvokeKind::PropertyGet, {}).value.IntValue(), 1);
  EXPECT_EQ(CallGridByName(grid, "IsEditMode", InvokeKind::Method, {}).value.IntValue(), 0);
  // Row -1 counts as visible even though this grid was given no fixed row.
  EXPECT_EQ(CallGridByName(grid, "IsVisibleRow", InvokeKind::Method, {Variant::I2(-1)}).value.IntValue(), -1);
  // Row 9 lies outside the six rows. Through this interface the engine's error 9 arrives as a
  // result code, not as a GridError exception.
  EXPECT_EQ(CallGridByName(grid, "RowSelected", InvokeKind::PropertyGet, {Variant::I2(9)}).hr,
            MakeInterfaceError(9));
}

}  // namespace
}  // namespace quel
