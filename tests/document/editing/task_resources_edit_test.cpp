// The rules of the task "Resources" dialog without its window: the rows,
// adding, changing and removing assignments through the field setter, a
// refused text that keeps everything, and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/document/editing/task_resources_test_plan.h"

namespace quel {
namespace {

class TaskResourcesEditTest : public ::testing::Test, public TaskResourcesPlan {
 protected:
  TaskResourcesEditTest() : edit(*plan, task, task_field::kAssignedUnits) {}
  CTaskResGrid3& Grid() { return edit.Grid(); }
  GridCellModel& Cells() { return edit.Grid().Cells(); }

  TaskResourcesEdit edit;
};

TEST_F(TaskResourcesEditTest, OpensWithOneRowPerAssignmentAndAnEmptyRow) {
  EXPECT_EQ(edit.Title(), "T - Resource Amount");
  EXPECT_EQ(edit.OpeningText(), "R1[1.5];R2[1]");
  EXPECT_EQ(Cells().GetItemText(0, 0), "ID");
  EXPECT_EQ(Cells().GetItemText(0, 1), "Resource Description");
  EXPECT_EQ(Cells().GetItemText(0, 2), "Quantity");
  EXPECT_EQ(Rows(Grid()), (std::vector<std::string>{"R1|Crane|1.5", "R2|Digger|1", "||"}));
  EXPECT_EQ(Cells().GetItemData(1, 0), plan->FindResourceById("R1"));
  EXPECT_EQ(Cells().GetItemData(3, 0), -1);
  // ID and quantity may be edited; the empty row takes only an ID.
  EXPECT_TRUE(Cells().IsCellEditable(1, 0));
  EXPECT_FALSE(Cells().IsCellEditable(1, 1));
  EXPECT_TRUE(Cells().IsCellEditable(1, 2));
  EXPECT_TRUE(Cells().IsCellEditable(3, 0));
  EXPECT_FALSE(Cells().IsCellEditable(3, 2));
  EXPECT_FALSE(Cells().IsCellEditable(0, 0));
}

TEST_F(TaskResourcesEditTest, TheTitleNamesTheQuantityOfTheField) {
  const struct {
    int field;
    const char* title;
    const char* firstRow;
  } cases[] = {
      {task_field::kAssignedUnits, "T - Resource Amount", "R1|Crane|1.5"},
      {task_field::kBudgetUnits, "T - Resource Budget", "R1|Crane|10"},
      {task_field::kActualUnits, "T - Resource Actual", "R1|Crane|0"},
      {task_field::kResourceWithSubResources, "T - Resource Amount", "R1|Crane|1.5"},
      {40, "T - ", "R1|Crane|1.5"},
  };
  for (const auto& c : cases) {
    TaskResourcesEdit other(*plan, task, c.field);
    EXPECT_EQ(other.Title(), c.title) << c.field;
    EXPECT_EQ(Rows(other.Grid()).front(), c.firstRow) << c.field;
  }
}

TEST_F(TaskResourcesEditTest, TheFocusOnAnIdCellOffersEveryResourceInPlanOrder) {
  Grid().SetFocusCell(3, CTaskResGrid3::kId);
  const GridCell* cell = Cells().Cell(3, 0);
  ASSERT_NE(cell, nullptr);
  std::vector<std::string> expected;
  for (int r = 0; r < plan->GetRecords().GetResourceCount(); ++r) {
    const CResource& resource = *plan->GetResource(r);
    expected.push_back(resource.ID + " - " + resource.Description);
  }
  EXPECT_EQ(cell->choices, expected);
  EXPECT_EQ(cell->choices.back(), "ABC - Beta");
}

// A typed ID in any case, the beginning of a list text with its case, or a
// chosen list entry names a resource; the first in plan order wins.
TEST_F(TaskResourcesEditTest, TheEmptyRowAddsTheNamedResourceWithOneAndANewEmptyRowFollows) {
  const struct {
    const char* typed;
    const char* added;
  } cases[] = {{"AB", "AB"}, {"abc", "ABC"}, {"A", "AB"}, {"ABC - B", "ABC"}, {"ABC - Beta", "ABC"}};
  for (const auto& c : cases) {
    TaskResourcesPlan fresh;
    TaskResourcesEdit other(*fresh.plan, fresh.task, task_field::kAssignedUnits);
    ASSERT_TRUE(other.Grid().Cells().CommitText(3, 0, c.typed)) << c.typed;
    EXPECT_EQ(fresh.FieldText(), std::string("R1[1.5];R2[1];") + c.added + "[1]") << c.typed;
    const std::vector<std::string> rows = Rows(other.Grid());
    ASSERT_EQ(rows.size(), 4u) << c.typed;
    EXPECT_EQ(rows[2].substr(0, rows[2].find('|')), c.added) << c.typed;
    EXPECT_EQ(rows[3], "||") << c.typed;
    EXPECT_TRUE(other.Grid().Changed());
  }
}

TEST_F(TaskResourcesEditTest, AnUnknownIdIsToldAndChangesNothing) {
  const std::vector<CAssignment> before = Assignments();
  // "a" begins no list text with that case; "Crane" is a description.
  for (const char* typed : {"ZZ", "a", "Crane"}) {
    EXPECT_FALSE(Cells().CommitText(3, 0, typed)) << typed;
    EXPECT_EQ(Cells().GetItemText(3, 0), "") << typed;
  }
  EXPECT_EQ(Shown(), (std::vector<std::string>(3, "Resource does not exist.")));
  EXPECT_EQ(Assignments(), before);
  EXPECT_FALSE(Grid().Changed());
}

TEST_F(TaskResourcesEditTest, ChangingAQuantityRewritesTheWholeField) {
  ASSERT_TRUE(Cells().CommitText(2, 2, "2.25"));
  EXPECT_EQ(FieldText(), "R1[1.5];R2[2.25]");
  EXPECT_EQ(Rows(Grid())[1], "R2|Digger|2.25");
  // The other assignment keeps what the text does not show.
  EXPECT_EQ(Assignments().front().Budget, 10.0);
}

TEST_F(TaskResourcesEditTest, AQuantityTheSetterRefusesKeepsTheCellAndTheTask) {
  const std::vector<CAssignment> before = Assignments();
  // A word or nothing would be read as a quantity of 0.
  for (const char* typed : {"lots", "", "2x"}) {
    EXPECT_FALSE(Cells().CommitText(1, 2, typed)) << typed;
    EXPECT_EQ(Cells().GetItemText(1, 2), "1.5") << typed;
  }
  EXPECT_EQ(Shown(), std::vector<std::string>(3, "Resource assignment format is incorrect."));
  // A resource listed twice: the setter refuses it with its own message.
  EXPECT_FALSE(Cells().CommitText(3, 0, "R1"));
  EXPECT_EQ(Shown().back(), "Resource is assigned more than once to this task.");
  EXPECT_EQ(Assignments(), before);
  EXPECT_EQ(Rows(Grid()).size(), 3u);
  EXPECT_FALSE(Grid().Changed());
}

TEST_F(TaskResourcesEditTest, AnIdChangedToNoResourceDropsThatAssignment) {
  context.Prompt().Script(PromptResult::Yes);  // "remove the assignment of R1?"
  ASSERT_TRUE(Cells().CommitText(1, 0, "nothing"));
  EXPECT_EQ(FieldText(), "R2[1]");
  EXPECT_EQ(Rows(Grid()), (std::vector<std::string>{"R2|Digger|1", "||"}));
}

TEST_F(TaskResourcesEditTest, DeleteRemovesTheRowsAssignmentAndNothingInTheEmptyRow) {
  Grid().SetFocusCell(3, CTaskResGrid3::kId);
  EXPECT_FALSE(Grid().DeleteFocusRow());
  EXPECT_EQ(FieldText(), "R1[1.5];R2[1]");
  // The Delete key on an ID cell and the button on a read-only cell alike.
  Grid().SetFocusCell(2, CTaskResGrid3::kId);
  EXPECT_TRUE(Cells().PressDelete());
  EXPECT_EQ(FieldText(), "R1[1.5]");
  Grid().SetFocusCell(1, CTaskResGrid3::kDescription);
  EXPECT_TRUE(Grid().DeleteFocusRow());
  EXPECT_EQ(FieldText(), "");
  EXPECT_EQ(Rows(Grid()), (std::vector<std::string>{"||"}));
  EXPECT_TRUE(Shown().empty()) << "Delete asks nothing";
}

TEST_F(TaskResourcesEditTest, CancelPutsTheTaskBackExactlyAfterSeveralChanges) {
  const std::vector<CAssignment> before = Assignments();
  ASSERT_TRUE(Cells().CommitText(2, 2, "7"));
  ASSERT_TRUE(Cells().CommitText(3, 0, "AB"));
  Grid().SetFocusCell(1, CTaskResGrid3::kId);
  ASSERT_TRUE(Grid().DeleteFocusRow());
  ASSERT_EQ(FieldText(), "R2[7];AB[1]");
  edit.Cancel();
  EXPECT_EQ(FieldText(), "R1[1.5];R2[1]");
  // R1 comes back with its budget, which its text never showed.
  std::vector<CAssignment> after = Assignments();
  EXPECT_EQ(after, before);
  EXPECT_TRUE(Shown().empty()) << "Cancel asks nothing";
}

}  // namespace
}  // namespace quel
