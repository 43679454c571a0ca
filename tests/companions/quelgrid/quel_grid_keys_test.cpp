#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

using EventLog = std::vector<std::string>;

constexpr std::int16_t kLeft = 37;
constexpr std::int16_t kUp = 38;
constexpr std::int16_t kRight = 39;
constexpr std::int16_t kDown = 40;

// One fixed row and column, six rows of six columns; column 2 edits in text boxes.
class QuelGridKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(6);
    grid.SetRows(6);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetColMode(2, 3);
    host.Forget();
  }
  std::int16_t Key(std::int16_t code, std::int16_t shift = 0) {
    grid.KeyDown(code, shift);
    return code;
  }
  std::int16_t EditorKey(GridEditorKind kind, std::int16_t code, std::int16_t shift = 0) {
    grid.EditorKeyDown(kind, code, shift);
    return code;
  }
  void At(std::int32_t row, std::int16_t col) {
    grid.CurrentPos(row, col);
    host.Forget();
  }
  void ExpectCurrent(std::int32_t row, std::int16_t col) {
    EXPECT_EQ(grid.CurrentRow(), row);
    EXPECT_EQ(grid.CurrentCol(), col);
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridKeys, RightFromAThreeColumnSpanLandsAfterItOnTheMasterOfTheSpanCoveringThatColumn) {
  grid.SetColSpan(1, 0, 3);
  grid.SetColSpan(0, 3, 2);
  grid.SetRowSpan(0, 3, 2);  // covers (1, 3) from the row above
  At(1, 0);
  Key(kRight);
  ExpectCurrent(0, 3);
}

TEST_F(QuelGridKeys, RightStepsPastHiddenColumns) {
  grid.HideCol(1);
  At(2, 0);
  Key(kRight);
  ExpectCurrent(2, 2);
}

TEST_F(QuelGridKeys, DownFromTheLastRowOrAboveOnlyHiddenRowsChangesNothingAndRaisesNothing) {
  for (const bool hideBelow : {false, true}) {
    SCOPED_TRACE(hideBelow);
    const std::int32_t from = hideBelow ? 3 : 5;
    if (hideBelow) grid.HideRow(4, 2);
    At(from, 0);
    Key(kDown);
    ExpectCurrent(from, 0);
    EXPECT_EQ(host.Only({"CellChange", "ValidateRow", "BeforeEdit", "AfterEdit"}), EventLog{});
  }
}

TEST_F(QuelGridKeys, AnArrowOntoATextCellOpensItsEditorAfterCellChange) {
  At(1, 1);
  Key(kRight);
  EXPECT_EQ(host.Only({"KeyDown", "ValidateRow", "CellChange", "BeforeEdit"}),
            (EventLog{"KeyDown 39", "CellChange 1 2", "BeforeEdit 1 2"}));
  EXPECT_TRUE(grid.IsEditMode());
}

TEST_F(QuelGridKeys, AnArrowOntoADisabledTextCellOnlyMovesTheCurrentCell) {
  grid.SetCellEnabled(1, 2, false);
  At(1, 1);
  Key(kRight);
  ExpectCurrent(1, 2);
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_TRUE(host.Only({"BeforeEdit"}).empty());
}

TEST_F(QuelGridKeys, ACancelledCellChangeOutOfAnEditGivesAfterEditFirstAndReopensTheEditor) {
  At(1, 2);
  grid.EnterEdit();
  host.Forget();
  host.onCellChange = [](std::int16_t, std::int16_t, bool& cancel) { cancel = true; };
  EXPECT_EQ(EditorKey(GridEditorKind::MultiLine, kDown), 0);
  EXPECT_EQ(host.Only({"AfterEdit", "ValidateRow", "CellChange", "BeforeEdit"}),
            (EventLog{"AfterEdit 1 2", "ValidateRow", "CellChange 2 2", "BeforeEdit 1 2"}));
  ExpectCurrent(1, 2);
  EXPECT_TRUE(grid.IsEditMode());
}

TEST_F(QuelGridKeys, AHostThatPlacesTheCurrentRowInCellChangeWins) {
  At(1, 0);
  host.onCellChange = [this](std::int16_t, std::int16_t, bool&) { grid.SetCurrentRow(4); };
  Key(kDown);
  ExpectCurrent(4, 0);
}

TEST_F(QuelGridKeys, SpaceTicksACheckBoxFocusCellAndOtherCellsOnlyHearTheKey) {
  grid.SetCellMode(2, 4, 1);
  At(2, 4);
  Key(32);
  EXPECT_EQ(grid.Text(2, 4), "1");
  EXPECT_EQ(host.Only({"KeyDown", "TextChange"}), (EventLog{"KeyDown 32", "TextChange 2 4"}));
  At(2, 3);
  Key(32);
  EXPECT_EQ(host.Only({"KeyDown", "TextChange"}), (EventLog{"KeyDown 32"}));
}

TEST_F(QuelGridKeys, AKeyCodeZeroedInKeyDownStopsTheKey) {
  At(2, 0);
  host.onKeyDown = [](std::int16_t& code) { code = 0; };
  Key(kDown);
  ExpectCurrent(2, 0);
}

TEST_F(QuelGridKeys, AKeyWithNoCurrentCellOnlyReachesTheHost) {
  Key(kDown);
  EXPECT_EQ(host.events, (EventLog{"KeyDown 40"}));
}

TEST_F(QuelGridKeys, ArrowsInATextEditorLeaveOnlyAtTheEdgeOfTheText) {
  grid.SetText(2, 2, "abcd");
  struct Case {
    std::int16_t key;
    std::int16_t shift;
    std::int32_t caret;
    bool leaves;
  };
  const Case cases[] = {
      {kRight, 0, 2, false}, {kRight, 0, 4, true}, {kRight, 1, 4, false}, {kRight, 2, 4, true},
      {kLeft, 0, 0, true},   {kLeft, 0, 1, false}, {kUp, 0, 2, true},     {kDown, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " shift " + std::to_string(c.shift) + " caret " + std::to_string(c.caret));
    At(2, 2);
    grid.EnterEdit();
    ASSERT_TRUE(grid.IsEditMode());
    grid.EditorSelectionMoved(GridEditorKind::MultiLine, c.caret, 0);
    const std::int16_t left = EditorKey(GridEditorKind::MultiLine, c.key, c.shift);
    EXPECT_EQ(grid.CurrentRow() != 2 || grid.CurrentCol() != 2, c.leaves);
    EXPECT_EQ(left == 0, c.leaves);
    grid.ExitEdit();
  }
}

TEST_F(QuelGridKeys, UpAndDownStayInTheCombosList) {
  grid.SetCellMode(3, 2, 4);
  At(3, 2);
  grid.EnterEdit();
  EXPECT_EQ(EditorKey(GridEditorKind::Combo, kDown), kDown);
  EXPECT_EQ(EditorKey(GridEditorKind::Combo, kUp), kUp);
  ExpectCurrent(3, 2);
}

TEST_F(QuelGridKeys, TypeAheadInAListComboFindsTheEntryByWhatWasTypedBeforeThePause) {
  grid.SetCellMode(3, 2, 5);
  grid.ComboAddItem("Alpha");
  grid.ComboAddItem("Beta");
  grid.ComboAddItem("Bravo");
  grid.SetComboItemData(2, 77);
  const auto type = [this](char c) {
    std::int16_t ascii = c;
    grid.EditorKeyPress(GridEditorKind::Combo, ascii);
    return ascii;
  };
  At(3, 2);
  grid.EnterEdit();
  EXPECT_EQ(type('b'), 0);  // never typed into the combo's text
  EXPECT_EQ(type('r'), 0);
  EXPECT_EQ(grid.Text(3, 2), "Bravo");
  EXPECT_EQ(grid.Key(3, 2), "77");
  EXPECT_EQ(host.Only({"Timer"}), (EventLog{"Timer 500", "Timer 500"}));
  grid.ExitEdit();
  grid.TimerTick();
  grid.SetText(3, 2, "");
  At(3, 2);
  grid.EnterEdit();
  type('b');
  grid.TimerTick();
  type('r');
  EXPECT_EQ(grid.Text(3, 2), "Beta");
  EXPECT_EQ(grid.Editors().Combo().Text, "Beta");
}

TEST_F(QuelGridKeys, AComboPickRaisesTextChangeOnlyWhenTheTextChanged) {
  grid.SetCellMode(3, 2, 4);
  grid.ComboAddItem("Alpha");
  grid.SetComboItemData(0, 5);
  At(3, 2);
  grid.EnterEdit();
  grid.ComboPicked(0);
  grid.ComboPicked(0);
  EXPECT_EQ(grid.Key(3, 2), "5");
  EXPECT_EQ(host.Only({"TextChange"}), (EventLog{"TextChange 3 2"}));
}

TEST_F(QuelGridKeys, ADoubleClickInTheEditorRaisesCellDblClickForTheEditedCell) {
  At(2, 2);
  grid.EnterEdit();
  grid.EditorDblClick();
  EXPECT_EQ(host.Only({"CellDblClick"}), (EventLog{"CellDblClick 2 2"}));
}

}  // namespace
}  // namespace quel
