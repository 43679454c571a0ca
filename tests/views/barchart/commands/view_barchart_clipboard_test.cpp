// Cut, Copy and Paste of cells and text boxes in the Gantt view of a real
// plan, through an in-memory clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/clipboard_port.h"
#include "document/editing/undo/undo_list.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

class BarchartClipboardTest : public ViewUndoPlanTest {
 protected:
  // The text fields of the first sheet columns past the ID.
  int FieldOf(int column) { return View().Settings().m_columns[static_cast<std::size_t>(column)].GetFieldId(Plan().GetTaskFields()); }
  std::string Cell(int column, const std::string& id) { return Plan().GetTaskFieldText(FieldOf(column), Task(id)); }
  void SetCell(int column, const std::string& id, const std::string& text) {
    Plan().SetTaskField(Index(id), FieldOf(column), &Task(id), text, false);
  }
  std::vector<bool> Offered() const {
    std::vector<bool> offered;
    for (int slot = 0; slot < kClipSlotCount; ++slot) offered.push_back(clipboard_.IsOffered(slot));
    return offered;
  }
  MemoryClipboard clipboard_;
};

constexpr int kDescription = 1;
// The description a new task starts with.
constexpr const char* kUntouched = "New Task";

TEST_F(BarchartClipboardTest, ABlockCopiesAsLinesOfTabSeparatedFieldsWithUnselectedCellsEmpty) {
  SetCell(kDescription, "A", "alpha");
  SetCell(kDescription, "S2", "two\nlines");
  // Column 1 of A and S2, and column 0 of B: a 2 x 3 block.
  View().Selection().Select(kDescription, RowOf("A"));
  View().Selection().ExtendTo(kDescription, RowOf("S2"));
  View().Selection().AddCell(0, RowOf("B"));
  View().OnEditCopy(clipboard_);
  EXPECT_EQ(clipboard_.GetText(), "\talpha\r\n\t\"two\nlines\"\r\nB\t\r\n");
  EXPECT_EQ(Offered(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(UndoCount(), 0) << "a copy changes nothing";
}

TEST_F(BarchartClipboardTest, AQuotedLineBreakPastesBackAsOneField) {
  View().Selection().Select(kDescription, RowOf("D"));
  clipboard_.SetText("\"two\nlines\"\r\n");
  View().OnEditPaste(clipboard_);
  EXPECT_EQ(Cell(kDescription, "D"), "two\nlines");
  EXPECT_EQ(Cell(kDescription, "C"), kUntouched) << "the line break inside quotes is not a new row";
}

TEST_F(BarchartClipboardTest, OneValueFillsEverySelectedCellAsOneStep) {
  View().Selection().Select(kDescription, RowOf("A"));
  View().Selection().ExtendTo(kDescription, RowOf("S3"));
  clipboard_.SetText("same");
  View().OnEditPaste(clipboard_);
  for (const char* id : {"A", "S2", "B", "S3"}) EXPECT_EQ(Cell(kDescription, id), "same") << id;
  EXPECT_EQ(Cell(kDescription, "C"), kUntouched);
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  for (const char* id : {"A", "S2", "B", "S3"}) EXPECT_EQ(Cell(kDescription, id), kUntouched) << id;
}

TEST_F(BarchartClipboardTest, OneValueFillsABlockOfSeveralColumns) {
  // Description and remaining duration of C and D.
  View().Selection().Select(kDescription, RowOf("C"));
  View().Selection().ExtendTo(kDescription + 1, RowOf("D"));
  clipboard_.SetText("6\r\n");
  View().OnEditPaste(clipboard_);
  for (const char* id : {"C", "D"}) {
    EXPECT_EQ(Cell(kDescription, id), "6") << id;
    EXPECT_EQ(Task(id).RemainingDuration, 6) << id;
  }
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(BarchartClipboardTest, LinesPastTheLastRowAddTasksUndoneWithTheCellsInOneStep) {
  const int tasks = Plan().GetTaskCount();
  View().Selection().Select(kDescription, RowOf("D"));
  clipboard_.SetText("last\r\nadded\r\n");
  View().OnEditPaste(clipboard_);
  ASSERT_EQ(Plan().GetTaskCount(), tasks + 1);
  EXPECT_EQ(Cell(kDescription, "D"), "last");
  EXPECT_EQ(Plan().GetTaskFieldText(FieldOf(kDescription), *Plan().GetTask(View().GetTaskAtRow(RowOf("D") + 1))),
            "added");
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  EXPECT_EQ(Plan().GetTaskCount(), tasks);
  EXPECT_EQ(Cell(kDescription, "D"), kUntouched);
}

TEST_F(BarchartClipboardTest, EmptyTextEmptiesTheAnchorCell) {
  SetCell(kDescription, "C", "gone");
  View().Selection().Select(kDescription, RowOf("C"));
  clipboard_.SetText("");
  View().OnEditPaste(clipboard_);
  EXPECT_EQ(Cell(kDescription, "C"), "");
}

TEST_F(BarchartClipboardTest, CutCellsCopiesThemAndEmptiesThemAsTheStepCutCells) {
  SetCell(kDescription, "A", "alpha");
  SetCell(kDescription, "S2", "");
  SetCell(kDescription, "B", "beta");
  View().Selection().Select(kDescription, RowOf("A"));
  View().Selection().ExtendTo(kDescription, RowOf("B"));
  View().OnEditCut(clipboard_);
  EXPECT_EQ(clipboard_.GetText(), "alpha\r\n\r\nbeta\r\n");
  EXPECT_EQ(Cell(kDescription, "A"), "");
  EXPECT_EQ(Cell(kDescription, "B"), "");
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo cut cell(s)");
  Plan().OnUndo();
  EXPECT_EQ(Cell(kDescription, "A"), "alpha");
  // Pasting the copied block elsewhere writes it back row for row.
  View().Selection().Select(kDescription, RowOf("S3"));
  View().OnEditPaste(clipboard_);
  EXPECT_EQ(Cell(kDescription, "S3"), "alpha");
  EXPECT_EQ(Cell(kDescription, "C"), "") << "the empty middle line empties its cell";
  EXPECT_EQ(Cell(kDescription, "D"), "beta");
}

TEST_F(BarchartClipboardTest, ATextBoxCopiesAloneAndPastesShiftedAtTheFrontSelected) {
  auto& items = View().Settings().m_freeTextItems;
  for (const char* text : {"first", "second"}) {
    CFreeTextItem item;
    item.text = text;
    item.rowPos = 10;
    item.timePos = 20;
    items.push_back(item);
  }
  View().SelectFreeText(1);
  View().OnEditCopy(clipboard_);
  EXPECT_EQ(Offered(), (std::vector<bool>{false, false, false, true}));
  Plan().SetModifiedAndUpdate(true, false, false, nullptr, 0);
  View().OnEditPaste(clipboard_);
  ASSERT_EQ(items.size(), 3U);
  EXPECT_EQ(items[0].text, "second");
  EXPECT_EQ(items[0].rowPos, 15);
  EXPECT_EQ(items[0].timePos, 25);
  EXPECT_EQ(View().SelectedFreeText(), 0);
  EXPECT_TRUE(Plan().IsModified()) << "the boxes are stored with the plan";
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartClipboardTest, CuttingATextBoxRemovesItAndMarksThePlanModified) {
  auto& items = View().Settings().m_freeTextItems;
  CFreeTextItem item;
  item.text = "only";
  items.push_back(item);
  View().SelectFreeText(0);
  Plan().SetModifiedAndUpdate(true, false, false, nullptr, 0);
  View().OnEditCut(clipboard_);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(View().SelectedFreeText(), -1);
  EXPECT_TRUE(Plan().IsModified());
  View().OnEditPaste(clipboard_);
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items[0].text, "only");
}

TEST_F(BarchartClipboardTest, ABrokenTextBoxStreamPastesNothing) {
  clipboard_.SetBytes(kClipTextBox, {1, 2, 3});
  View().OnEditPaste(clipboard_);
  EXPECT_TRUE(View().Settings().m_freeTextItems.empty());
}

TEST_F(BarchartClipboardTest, WholeRowsAreCutAsTasksNotEmptiedAsCells) {
  SetCell(kDescription, "A", "alpha");
  View().Selection().Select(-1, RowOf("A"));
  ASSERT_TRUE(View().Selection().IsRowMode());
  EXPECT_TRUE(View().CanCutOrCopy());
  View().OnEditCut(clipboard_);
  EXPECT_LT(Index("A"), 0) << "the task goes, not its cells' texts";
  EXPECT_EQ(Offered(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  EXPECT_EQ(Cell(kDescription, "A"), "alpha");
}

}  // namespace
}  // namespace quel
