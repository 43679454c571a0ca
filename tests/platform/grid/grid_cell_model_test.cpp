/*
 * Drives a GridCellModel the way a grid control would, with edit starts, the Delete key and focus
 * moves, and checks both what the model stores and which hooks it calls, in order. The fixture's
 * hooks append one line per call to calls_, so a test can compare the whole exchange at once,
 * while accept_ is the answer the validation hook gives. Cells get their kind through
 * SetCellClass, which takes a class name as text. The last two tests do without the hooks and use
 * a model or a bare cell of their own.
 */
#include "platform/grid/grid_cell_model.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace quel {
namespace {

// A grid whose hooks write down what they hear.
class GridCellModelTest : public ::testing::Test {
 protected:
  GridCellModelTest() : model_(3, 3) {
    // Records the proposed text in quotes and then the text the cell holds at that moment, which
    // shows whether the model stores before it asks or after.
    model_.SetValidateEditHook([this](int row, int column, const std::string& text) {
      calls_.push_back("validate " + std::to_string(row) + "," + std::to_string(column) + " '" + text + "' " +
                       model_.GetItemText(row, column));
      return accept_;
    });
    model_.SetCheckChangedHook([this](int row, int column, bool checked) {
      calls_.push_back("check " + std::to_string(row) + "," + std::to_string(column) + (checked ? " on" : " off"));
    });
    model_.SetBeginEditHook([this](int row, int column) {
      calls_.push_back("begin " + std::to_string(row) + "," + std::to_string(column));
    });
    model_.SetEndEditHook([this](int row, int column) {
      calls_.push_back("end " + std::to_string(row) + "," + std::to_string(column));
    });
  }

  GridCellModel model_;
  std::vector<std::string> calls_;
  // Read at each call of the validation hook, so a test can switch it after the fixture is built.
  bool accept_ = true;
};

TEST_F(GridCellModelTest, ACheckBoxWithoutTextTogglesOnSpaceAndInsideItsBoxOnly) {
  ASSERT_TRUE(model_.SetCellClass(1, 1, "CGridCellCheckBox"));
  EXPECT_EQ(model_.GetItemText(1, 1), "FALSE");
  // The point is 30,5 in a cell 60 wide. The box is 16 wide at the left edge, so x 30 misses it,
  // while x 5 further down hits it.
  EXPECT_EQ(model_.StartEdit(1, 1, {GridEditStart::Kind::point, 0, 30, 5, 60}), GridEditAction::none);
  EXPECT_TRUE(calls_.empty());
  EXPECT_FALSE(model_.GetCheck(1, 1));
  EXPECT_EQ(model_.StartEdit(1, 1, {GridEditStart::Kind::space}), GridEditAction::none);
  EXPECT_EQ(model_.GetItemText(1, 1), "TRUE");
  // A toggle reports through the check hook alone: no begin, validate or end line appears.
  EXPECT_EQ(calls_, (std::vector<std::string>{"check 1,1 on"}));
  EXPECT_EQ(model_.StartEdit(1, 1, {GridEditStart::Kind::point, 0, 5, 5, 60}), GridEditAction::none);
  EXPECT_EQ(calls_, (std::vector<std::string>{"check 1,1 on", "check 1,1 off"}));
  // A typed character neither toggles a box without text nor opens an editor, so the call list
  // stays at two.
  EXPECT_EQ(model_.StartEdit(1, 1, {GridEditStart::Kind::key, U'x'}), GridEditAction::none);
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(GridCellModelTest, ACentredCheckBoxSitsInTheMiddleAndACheckWithTextEditsBesideIt) {
  ASSERT_TRUE(model_.SetCellClass(0, 0, "CGridCellCheckBox"));
  GridCell& cell = *model_.Cell(0, 0);
  cell.format = kCellFormatCentre;
  // (60 - 16) / 2 = 22, so the box spans 22 to 38, and the click at x 5 that hits a left-aligned
  // box now misses.
  EXPECT_EQ(CheckBoxRect(cell, 60), (CanvasRect{22, 0, 38, 16}));
  EXPECT_EQ(model_.StartEdit(0, 0, {GridEditStart::Kind::point, 0, 5, 5, 60}), GridEditAction::none);
  EXPECT_FALSE(model_.GetCheck(0, 0));
  // With withText set, GetItemText gives the cell's own text in place of TRUE or FALSE, and a
  // typed key opens an editor beside the box.
  cell.withText = true;
  cell.text = "Critical";
  EXPECT_EQ(model_.GetItemText(0, 0), "Critical");
  EXPECT_EQ(model_.StartEdit(0, 0, {GridEditStart::Kind::key, U'a'}), GridEditAction::textBesideBox);
}

TEST_F(GridCellModelTest, CancellingTheColourDialogKeepsTheColourAndStillValidates) {
  ASSERT_TRUE(model_.SetCellClass(2, 0, "CGridCellColour"));
  EXPECT_EQ(model_.Cell(2, 0)->background, kWhiteCell);
  EXPECT_EQ(model_.StartEdit(2, 0, {}), GridEditAction::colourDialog);
  // An empty optional stands for a cancelled dialog. The colour stays, yet the validation hook
  // still runs, which is why two identical lines are expected at the end.
  model_.FinishColourChoice(2, 0, std::nullopt);
  EXPECT_EQ(model_.Cell(2, 0)->background, kWhiteCell);
  model_.FinishColourChoice(2, 0, 0x0000FF);
  EXPECT_EQ(model_.Cell(2, 0)->background, 0x0000FFu);
  EXPECT_EQ(calls_, (std::vector<std::string>{"validate 2,0 '' ", "validate 2,0 '' "}));
}

TEST_F(GridCellModelTest, ACalendarCellAsksItsOwnerThroughTheValidationHook) {
  ASSERT_TRUE(model_.SetCellClass(0, 2, "CGridCellCalendar"));
  // The action is none, so the grid opens nothing itself; the owner hears of the edit only through
  // the validation call with an empty text.
  EXPECT_EQ(model_.StartEdit(0, 2, {}), GridEditAction::none);
  EXPECT_EQ(calls_, (std::vector<std::string>{"validate 0,2 '' "}));
}

TEST_F(GridCellModelTest, SetCellClassRefusesWhatIsNotACellAndKeepsContentsOtherwise) {
  model_.SetItemText(1, 0, "Design");
  model_.SetItemData(1, 0, 42);
  model_.Cell(1, 0)->readOnly = true;
  // One call fails for its class name, the other for its row, as 5 lies outside the three rows.
  // Neither may touch the cell at 1,0.
  EXPECT_FALSE(model_.SetCellClass(1, 0, "CWnd"));
  EXPECT_FALSE(model_.SetCellClass(5, 0, "CGridCellCombo"));
  EXPECT_EQ(model_.Cell(1, 0)->type, GridCellType::plain);
  ASSERT_TRUE(model_.SetCellClass(1, 0, "CGridCellTask"));
  EXPECT_EQ(model_.Cell(1, 0)->type, GridCellType::task);
  EXPECT_EQ(model_.GetItemText(1, 0), "Design");
  EXPECT_EQ(model_.GetItemData(1, 0), 42);
  EXPECT_TRUE(model_.Cell(1, 0)->readOnly);
  // In virtual mode even a known class name is refused, and the cell stays a task cell.
  model_.SetVirtualMode(true);
  EXPECT_FALSE(model_.SetCellClass(1, 0, "CGridCell"));
  EXPECT_EQ(model_.Cell(1, 0)->type, GridCellType::task);
}

TEST_F(GridCellModelTest, ADateCellMadeWithoutTimeEditsDatesOnly) {
  // The last argument says whether the cell has a time part: false sets dateOnly, and a later call
  // with true clears it again.
  ASSERT_TRUE(model_.SetCellClass(0, 1, "CGridCellDateTime", false));
  EXPECT_TRUE(model_.Cell(0, 1)->dateOnly);
  EXPECT_EQ(model_.StartEdit(0, 1, {GridEditStart::Kind::key, U'1'}), GridEditAction::dateEditor);
  ASSERT_TRUE(model_.SetCellClass(0, 1, "CGridCellDateTime", true));
  EXPECT_FALSE(model_.Cell(0, 1)->dateOnly);
}

TEST_F(GridCellModelTest, ADateCellShowsItsValueAsADateOrInTheTimeStyleAsATime) {
  const OleDateTime value(2024, 3, 5, 14, 30, 7);
  // A plain cell refuses a time and keeps its empty text.
  EXPECT_FALSE(model_.SetTime(0, 0, value));
  EXPECT_EQ(model_.GetItemText(0, 0), "");
  ASSERT_TRUE(model_.SetCellClass(0, 0, "CGridCellDateTime"));
  EXPECT_TRUE(model_.SetTime(0, 0, value));
  EXPECT_EQ(model_.GetItemText(0, 0), "05/03/2024");
  // The value is set again after the style changes, and the same moment then reads 14:30:07
  // instead of 05/03/2024, which puts the day before the month.
  model_.Cell(0, 0)->timeStyle = true;
  EXPECT_TRUE(model_.SetTime(0, 0, value));
  EXPECT_EQ(model_.GetItemText(0, 0), "14:30:07");
  EXPECT_EQ(model_.GetTime(0, 0), value);
  // A change of class keeps the value.
  ASSERT_TRUE(model_.SetCellClass(0, 0, "CGridCellDateTime", false));
  EXPECT_EQ(model_.GetTime(0, 0), value);
  // A null date is accepted as a value and shows as empty text.
  EXPECT_TRUE(model_.SetTime(0, 0, OleDateTime::Null()));
  EXPECT_EQ(model_.GetItemText(0, 0), "");
}

TEST_F(GridCellModelTest, DeleteOnAnEditableCellSendsTheRowRequestThroughTheHooks) {
  model_.SetItemText(1, 2, "Task A");
  model_.SetFocusCell({1, 2});
  EXPECT_TRUE(model_.PressDelete());
  // The marker text is already in the cell when the hook is asked, as the second __DELETE__ shows,
  // and the end call comes only after acceptance.
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin 1,2", "validate 1,2 '__DELETE__' __DELETE__", "end 1,2"}));
}

TEST_F(GridCellModelTest, ARefusedDeleteBringsTheOldTextBack) {
  model_.SetItemText(1, 2, "Task A");
  model_.SetFocusCell({1, 2});
  accept_ = false;
  EXPECT_FALSE(model_.PressDelete());
  EXPECT_EQ(model_.GetItemText(1, 2), "Task A");
  // A refusal leaves out the end call, so an owner can't count on begin and end coming in pairs.
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin 1,2", "validate 1,2 '__DELETE__' __DELETE__"}));
}

TEST_F(GridCellModelTest, DeleteOnAReadOnlyOrMissingFocusCellDoesNothing) {
  // No focus cell has been set yet, so there is nothing to delete and no hook is called.
  EXPECT_FALSE(model_.PressDelete());
  model_.SetItemText(0, 0, "Fixed");
  model_.SetReadOnly(0, 0, true);
  model_.SetFocusCell({0, 0});
  EXPECT_FALSE(model_.PressDelete());
  EXPECT_EQ(model_.GetItemText(0, 0), "Fixed");
  EXPECT_TRUE(calls_.empty());
}

TEST_F(GridCellModelTest, AHookThatDeletesTheRowLeavesTheModelSound) {
  // Replaces the recording hook with one that shrinks the grid to two rows while PressDelete is
  // still at work on row 2. The cell is gone when the refusal returns, so the old text has no
  // place to go back to.
  model_.SetValidateEditHook([this](int, int, const std::string& text) {
    if (text == kDeleteRowText) model_.SetSize(2, 3);
    return false;
  });
  model_.SetFocusCell({2, 2});
  EXPECT_FALSE(model_.PressDelete());
  EXPECT_EQ(model_.RowCount(), 2);
}

TEST(GridFocusTest, TheCellLosingFocusTurnsPlainUnlessItsTypeKeeps) {
  // Pairs each class with the type expected after the focus leaves. Only the combo cell falls back
  // to plain; the text survives in all of them.
  const std::vector<std::tuple<const char*, GridCellType>> cases{
      {"CGridCellCombo", GridCellType::plain},         {"CGridCellCheckBox", GridCellType::checkBox},
      {"CGridCellColour", GridCellType::colour},       {"CGridCellDateTime", GridCellType::dateTime},
      {"CGridCellCalendar", GridCellType::calendar},   {"CGridCellTask", GridCellType::task}};
  for (const auto& [className, after] : cases) {
    GridCellModel model(2, 2);
    ASSERT_TRUE(model.SetCellClass(0, 0, className));
    model.SetItemText(0, 0, "kept");
    model.SetFocusCell({0, 0});
    model.SetFocusCell({1, 1});
    EXPECT_EQ(model.Cell(0, 0)->type, after) << className;
    EXPECT_EQ(model.Cell(0, 0)->text, "kept") << className;
  }
}

TEST(ComboButtonTest, TheButtonShowsOnlyOnAWideEnoughEditableIdleCell) {
  GridCell cell;
  cell.type = GridCellType::combo;
  // The button sits at the right edge, 80 - 17 = 63, and keeps its own height of 17 in a cell 20
  // high.
  EXPECT_EQ(ComboButtonRect(cell, false, 80, 20, 17, 17), (CanvasRect{63, 0, 80, 17}));
  EXPECT_FALSE(ComboButtonRect(cell, false, 12, 20, 17, 17));
  // A cell exactly as wide as the button is still too narrow; it has to be wider.
  EXPECT_FALSE(ComboButtonRect(cell, false, 17, 20, 17, 17));
  EXPECT_FALSE(ComboButtonRect(cell, false, 80, 10, 17, 17));
  // The flag marks a cell that is not idle, which hides the button even when there is room for it.
  EXPECT_FALSE(ComboButtonRect(cell, true, 80, 20, 17, 17));
  cell.readOnly = true;
  EXPECT_FALSE(ComboButtonRect(cell, false, 80, 20, 17, 17));
}

}  // namespace
}  // namespace quel
