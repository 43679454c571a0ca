// The selector's column list: its search (ID and description run
// together), heading sorts, the entire-plan row, exact ID selection, ticks
// kept in the list and the stored columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/task_select/task_list_model.h"
#include "document/task_select/task_tree_model.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/document/task_select/task_select_fixture.h"

namespace quel {
namespace {

using TaskListModelTest = TaskSelectFixture;

// Reads one column from top to bottom as the list currently shows it, so both the sort order and
// the search result are visible in the texts.
std::vector<std::string> SelectorListColumn(const TaskListModel& list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.CellText(row, column));
  return texts;
}

// The list joins ID and description with nothing between them, "A100Found it", while the tree
// searches its item text, "A100 - Found it". Each search here fits just one of the two, so a
// shared search text would fail one case.
TEST_F(TaskListModelTest, ListAndTreeSearchTheirOwnTexts) {
  struct SearchCase {
    const char* search;
    int listRows;
    bool inTree;
  };
  TaskListModel list;
  list.SetUpColumns(document.get());
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  for (const SearchCase c : {SearchCase{"A100Found", 1, false}, SearchCase{"A100 - Found", 0, true}}) {
    list.Populate(false, c.search, nullptr);
    tree.Populate(false, true, c.search, nullptr);
    EXPECT_EQ(list.RowCount(), c.listRows) << c.search;
    EXPECT_EQ(tree.ItemOfTask(a100) >= 0, c.inTree) << c.search;
  }
}

TEST_F(TaskListModelTest, DefaultColumnsAndHeadingSorts) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  list.Populate(false, "", nullptr);
  ASSERT_EQ(list.Columns().size(), 3u);
  EXPECT_EQ(list.Columns()[0].width, 75);
  EXPECT_EQ(list.ColumnHeading(1), "Description");
  // Populate sorts by ID before any heading is used. The order is that of text, not of numbers:
  // "A100" stands before "A11".
  EXPECT_EQ(SelectorListColumn(list, 0),
            (std::vector<std::string>{"A1", "A10", "A100", "A11", "B1", "S1", "S1A", "S2"}));
  // Column 0 is already the sort column, so choosing it again reverses the order. Choosing another
  // column, as below, starts ascending again.
  list.SortByColumn(0);
  EXPECT_TRUE(list.IsDescending());
  EXPECT_EQ(list.CellText(0, 0), "S2");
  list.SortByColumn(1);
  EXPECT_FALSE(list.IsDescending());
  EXPECT_EQ(list.CellText(0, 1), "Alpha");
}

TEST_F(TaskListModelTest, EntirePlanRowComesFirstAndReportsNoTask) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  list.Populate(true, "", nullptr);
  EXPECT_EQ(list.RowCount(), document->GetTaskCount() + 1);
  EXPECT_EQ(list.CellText(0, 0), " <Entire Plan>");
  EXPECT_EQ(list.CellText(0, 1), "");
  // The entire-plan row answers -1, the same value as no task at all, so callers cannot tell the
  // two apart by index. Tasks start one row lower.
  EXPECT_EQ(list.TaskAtRow(0), -1);
  EXPECT_EQ(list.TaskAtRow(1), a1);
  list.SetCurrentRow(0);
  EXPECT_EQ(list.GetCurrentIndex(), -1);
  // The row has no task to tick, so the toggle reports -1 instead of a task index.
  EXPECT_EQ(list.ToggleTickAtRow(0), -1);
}

TEST_F(TaskListModelTest, SelectionByIdMatchesTheWholeId) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  list.Populate(false, "", nullptr);
  // Descending, A10 stands before A1.
  list.SortByColumn(0);
  // The rows now run S2, S1A, S1, B1, A11, A100, A10, A1. A match on the beginning of the ID would
  // stop at A11, well before the wanted last row.
  const int row = list.SelectTaskById("A1");
  ASSERT_GE(row, 0);
  EXPECT_EQ(list.GetCurrentIndex(), a1);
  EXPECT_EQ(list.GetCurrentKey(), "A1");
  // "A" begins four IDs but equals none. The failed selection also drops the current row instead
  // of leaving A1 current.
  EXPECT_EQ(list.SelectTaskById("A"), -1);
  EXPECT_EQ(list.GetCurrentIndex(), -1);
}

TEST_F(TaskListModelTest, TicksStayInTheListAndFollowIds) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  list.Populate(false, "", nullptr);
  list.SetCheckById("A11", true);
  // A toggle by row returns the index of the task it changed, which is what a caller needs to pass
  // the tick on.
  EXPECT_EQ(list.ToggleTickAtRow(list.RowOfTask(b1)), b1);
  EXPECT_EQ(list.GetCheckedIds(), (std::vector<std::string>{"A11", "B1"}));
  // A second list on the same plan starts with no ticks and leaves these.
  TaskListModel other;
  other.SetUpColumns(document.get());
  EXPECT_TRUE(other.GetCheckedIds().empty());
  EXPECT_EQ(list.GetCheckedIds().size(), 2u);
}

TEST_F(TaskListModelTest, StoredColumnsReadBackAndAnUnknownFieldIsEmpty) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  // Columns() gives access to the list's own columns, so this width is what WriteColumns stores.
  list.Columns()[1].width = 222;
  CXmlDocumentWrapper xml;
  CXmlNodeWrapper root;
  xml.CreateRoot("List", root);
  list.WriteColumns(root);
  // The column is stored by its field number, here 0 padded to four places between carets, and not
  // by its heading.
  EXPECT_EQ(root.FindNode("Columns/Column").GetChildText("FieldName"), "^^   0^^");
  // Adds a fourth stored column by hand whose field name matches no field.
  CXmlNodeWrapper extra = root.FindNode("Columns").AppendChildElement("Column");
  extra.SetChildText("Width", "40");
  extra.SetChildText("FieldName", "No Such Field");

  TaskListModel again;
  again.SetUpColumns(document.get());
  // Reading replaces the default columns set up just before: the count is 3 + 1 = 4, not 3 + 4 =
  // 7.
  again.ReadColumns(root);
  again.Populate(false, "", nullptr);
  ASSERT_EQ(again.Columns().size(), 4u);
  EXPECT_EQ(again.Columns()[1].width, 222);
  EXPECT_EQ(again.CellText(0, 1), "One");
  // A column with an unknown field keeps its place and shows empty cells, so the columns beside it
  // do not shift.
  EXPECT_EQ(again.CellText(0, 3), "");
}

}  // namespace
}  // namespace quel
