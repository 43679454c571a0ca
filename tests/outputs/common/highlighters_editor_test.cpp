// The Highlighters dialog's working state: cell states, checks on typed
// texts, Add, Delete, Up, Down, OK and Cancel.
#include <gtest/gtest.h>

#include <string>

#include "outputs/common/highlighters_editor.h"

namespace quel {
namespace {

using Row = HighlighterEditRow;

class HighlightersEditorTest : public ::testing::Test {
 protected:
  // The tests' row indexes rely on these defaults: four highlighters numbered 0 to 3, with the
  // dynamic arrow at 0 and the others from 1 on.
  HighlightersEditorTest() { window.ResetToDefaults(); }
  CHighlighterCollection window;
};

TEST_F(HighlightersEditorTest, DynamicArrowComesFirstAndStaysPut) {
  CHighlightersEditor editor(window, 0);
  ASSERT_EQ(editor.Rows().size(), 4u);
  EXPECT_EQ(editor.Rows()[0].cells[Row::kType], "Dynamic Arrow");
  EXPECT_TRUE(editor.IsReadOnly(0, Row::kType));
  EXPECT_TRUE(editor.IsReadOnly(0, Row::kValue1));
  EXPECT_FALSE(editor.CanMoveUp(0));
  EXPECT_FALSE(editor.CanMoveDown(0));
  EXPECT_FALSE(editor.CanDelete(0));
  EXPECT_FALSE(editor.DeleteRow(0));
  // The row below it cannot move above it.
  EXPECT_FALSE(editor.CanMoveUp(1));
  EXPECT_TRUE(editor.CanMoveUp(2));
}

TEST_F(HighlightersEditorTest, ShadeMakesValueTwoEditableAndClearsTheThickness) {
  CHighlightersEditor editor(window, 0);
  EXPECT_TRUE(editor.IsReadOnly(2, Row::kValue2));
  ASSERT_TRUE(editor.SetCellText(2, Row::kType, "Shade between values"));
  EXPECT_FALSE(editor.IsReadOnly(2, Row::kValue2));
  EXPECT_TRUE(editor.IsReadOnly(2, Row::kThickness));
  EXPECT_EQ(editor.Rows()[2].cells[Row::kThickness], "");
  ASSERT_TRUE(editor.SetCellText(2, Row::kValue2, "Percentile"));
  EXPECT_FALSE(editor.IsReadOnly(2, Row::kPercent2));
  ASSERT_TRUE(editor.SetCellText(2, Row::kPercent2, "90"));
  // Going back to an arrow empties both second-value cells, so the 90 typed above is lost and does
  // not stay behind in a locked cell.
  ASSERT_TRUE(editor.SetCellText(2, Row::kType, "Arrow"));
  EXPECT_EQ(editor.Rows()[2].cells[Row::kValue2], "");
  EXPECT_EQ(editor.Rows()[2].cells[Row::kPercent2], "");
}

TEST_F(HighlightersEditorTest, TypedTextsAreChecked) {
  CHighlightersEditor editor(window, 0);
  struct Case {
    int column;
    const char* typed;
    bool accepted;
    const char* shown;
  };
  // Acceptance and shown text are checked apart: "-5" is accepted although the cell then shows
  // "error", while thickness "101" is refused and the cell keeps its default "1". The cases share
  // one editor, so "101" has to come before "7" for that old value to hold.
  const Case cases[] = {
      {Row::kPercent1, "120", true, "120%"}, {Row::kPercent1, "-5", true, "error"}, {Row::kPercent1, "12.7", true, "12%"},
      {Row::kPercent1, "abc", true, "error"}, {Row::kThickness, "101", false, "1"},  {Row::kThickness, "7", true, "7"},
      {Row::kDescription, "__DELETE__", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor.SetCellText(3, c.column, c.typed), c.accepted) << c.typed;
    EXPECT_EQ(editor.Rows()[3].cells[c.column], c.shown) << c.typed;
  }
}

TEST_F(HighlightersEditorTest, NewRowDefaultsAndOkNumbersTheRows) {
  CHighlightersEditor editor(window, 2);
  const std::size_t added = editor.AddRow();
  const Row& row = editor.Rows()[added];
  EXPECT_TRUE(row.shown);
  EXPECT_EQ(row.colour, 0u);
  EXPECT_EQ(row.cells[Row::kType], "Arrow");
  EXPECT_EQ(row.cells[Row::kValue1], "Percentile");
  EXPECT_EQ(row.cells[Row::kPercent1], "50%");
  EXPECT_EQ(row.cells[Row::kThickness], "1");
  // The id is copied as a string before the move, because index 3 holds another row afterwards.
  const std::string moved = editor.Rows()[3].id;
  ASSERT_TRUE(editor.MoveUp(3));
  editor.Apply(window);
  ASSERT_EQ(window.GetCount(), 5);
  EXPECT_EQ(window.GetAt(0).GetType(), HL_DYNAMIC_ARROW);
  // The row moved from index 3 to 2 and Apply numbers rows by position, so it gets 2. The added
  // row stays last, at index 4.
  EXPECT_EQ(window.FindById(moved)->GetOrderNumber(), 2);
  EXPECT_TRUE(window.GetAt(4).IsShownInTab(2));
}

TEST_F(HighlightersEditorTest, DeletingTheArrowsLeavesTheDynamicOneAndCancelChangesNothing) {
  {
    // This editor goes out of scope without Apply, which is how Cancel behaves, so the collection
    // still has four. Deleting index 1 repeatedly works because the later rows close up, and a
    // refused deletion ends the test instead of looping.
    CHighlightersEditor editor(window, 0);
    while (editor.Rows().size() > 1) ASSERT_TRUE(editor.DeleteRow(1));
  }
  EXPECT_EQ(window.GetCount(), 4);
  CHighlightersEditor editor(window, 0);
  while (editor.Rows().size() > 1) ASSERT_TRUE(editor.DeleteRow(1));
  editor.Apply(window);
  ASSERT_EQ(window.GetCount(), 1);
  EXPECT_EQ(window.GetAt(0).GetType(), HL_DYNAMIC_ARROW);
}

}  // namespace
}  // namespace quel
