// The editor grid's keys and typing, raised by the grid control's engine as
// the window's grid raises them.
#include <gtest/gtest.h>

#include "tests/modules/risk_factors/editor_fixture.h"

namespace quel::riskfactors {
namespace {

constexpr std::int16_t kTab = 9;
constexpr std::int16_t kEnter = 13;
constexpr std::int16_t kEscape = 27;
constexpr std::int16_t kUp = 38;
constexpr std::int16_t kDown = 40;
constexpr std::int16_t kDelete = 46;
constexpr std::int16_t kF2 = 113;

class EditorKeysTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Open();
    AddFactors({"F1", "F2", "F3", "F4"});
    editor_->TakeBeeps();
    ui_->shown.clear();
  }
};

TEST_F(EditorKeysTest, TypingOverASelectedValueThenEnterCommitsItAndMovesDown) {
  At(2, 3);
  Type("90");
  EXPECT_EQ(grid_.Text(2, 3), "90");
  EXPECT_TRUE(editor_->TypeOver());
  Key(kEnter);
  EXPECT_EQ(grid_.Text(2, 3), "90.00%");
  EXPECT_EQ(grid_.CurrentRow(), 3);
  EXPECT_FALSE(editor_->TypeOver());
}

TEST_F(EditorKeysTest, EscapeBringsTheTypedOverTextBackAndOutsideATypeOverCancels) {
  At(2, 3);
  Type("90");
  Key(kEscape);
  EXPECT_EQ(grid_.Text(2, 3), "100.00%");
  EXPECT_FALSE(editor_->Closing());
  Key(kEscape);
  EXPECT_TRUE(editor_->Closing());
}

TEST_F(EditorKeysTest, TheEntryRowTakesNoValueBeforeItsDescription) {
  At(5, 3);
  Type("9");
  EXPECT_EQ(grid_.Text(5, 3), "");
  Key(kF2);
  EXPECT_FALSE(grid_.IsEditMode());
  EXPECT_EQ(editor_->TakeBeeps(), 2);
}

TEST_F(EditorKeysTest, EachColumnSwallowsTheCharactersItDoesNotTake) {
  const struct {
    std::int16_t col;
    const char* typed;
    const char* shown;
  } cases[] = {{8, "1.2", "12"}, {3, "9a5", "95"}, {0, "A|B", "AB"}, {1, "5%", "5%"}};
  for (const auto& c : cases) {
    At(2, c.col);
    Type(c.typed);
    EXPECT_EQ(grid_.Text(2, c.col), c.shown) << c.typed;
    Key(kEscape);
  }
}

TEST_F(EditorKeysTest, ShiftTabFromTheFirstColumnGoesToTheRowAboveAtDurMaxButNotAboveRowOne) {
  At(4, 0);
  Key(kTab, 1);
  EXPECT_EQ(grid_.CurrentRow(), 3);
  EXPECT_EQ(grid_.CurrentCol(), 3);
  At(1, 0);
  Key(kTab, 1);
  EXPECT_EQ(grid_.CurrentRow(), 1);
  EXPECT_EQ(grid_.CurrentCol(), 0);
  Key(kTab);
  EXPECT_EQ(grid_.CurrentCol(), 1);
}

TEST_F(EditorKeysTest, UpOnTheFirstRowBeepsAndDownFromTheLastFactorReachesTheEntryRow) {
  At(1, 0);
  Key(kUp);
  EXPECT_EQ(grid_.CurrentRow(), 1);
  EXPECT_EQ(editor_->TakeBeeps(), 1);
  At(4, 0);
  Key(kDown);
  EXPECT_EQ(grid_.CurrentRow(), 5);
  EXPECT_EQ(grid_.Rows(), 6);
}

TEST_F(EditorKeysTest, DeleteWhileEditingLeavesTheRowsAndOutsideAnEditAsksToDelete) {
  At(2, 0);
  Key(kF2);
  ASSERT_TRUE(grid_.IsEditMode());
  std::int16_t key = kDelete;
  grid_.EditorKeyDown(GridEditorKind::SingleLine, key, 0);
  EXPECT_TRUE(ui_->shown.empty());
  EXPECT_EQ(grid_.Rows(), 6);
  Key(kEscape);
  grid_.DeselectAll();
  grid_.SetRowSelected(2, true);
  Key(kDelete);
  EXPECT_EQ(ui_->Texts(), std::vector<std::string>{"Do you want to delete the selected Risk?"});
  EXPECT_EQ(grid_.Text(2, 0), "F3");
}

TEST_F(EditorKeysTest, F2OpensTheEditorAndEscapeRestoresTheCell) {
  At(2, 3);
  Key(kF2);
  ASSERT_TRUE(grid_.IsEditMode());
  grid_.EditorTyped(GridEditorKind::MultiLineRight, "7", 1, 0);  // a right-aligned cell
  EXPECT_EQ(grid_.Text(2, 3), "7");
  Key(kEscape);
  EXPECT_FALSE(grid_.IsEditMode());
  EXPECT_EQ(grid_.Text(2, 3), "100.00%");
}

}  // namespace
}  // namespace quel::riskfactors
