// The Resources page with the real plan, field setter and undo history: its
// rows and titles, the list texts its edits send, its refusals and its
// column widths in the profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "document/task_edit/resources_page.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

namespace tf = task_field;
using ResGrid = CTaskResGrid2;

// Resources R1 and R10; task T assigned R1 with the amount 2.
class ResourcesPageTest : public ::testing::Test {
 protected:
  // The constructor leaves task T with one assignment, R1 with the amount 2, and adds R2 as well
  // as R1 and R10 as resources. The page is not touched here, so a test can still change the
  // records before Show() fills it.
  ResourcesPageTest() : plan(context.MakeNewPlan()) {
    // R10 goes in before R1 on purpose: the combo test expects R1 as the first choice, so a list
    // in order of insertion would fail there.
    for (const char* id : {"R10", "R1", "R2"}) EXPECT_TRUE(plan->AddResource(id, std::string("Res ") + id, kLoadingNormal, 1.0, 0, false, true, false));
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "T";
    plan->GetTask(task)->RemainingDuration = 10;
    // The ID was written straight into the record, so the task ID index is dropped before anything
    // looks a task up by its ID.
    plan->GetRecords().InvalidateTaskIdIndex();
    Assign("R1", 2.0, kLoadingNormal);
    context.Context().events.SetStartupComplete(true);
  }

  // Puts an assignment straight into the plan, starting from the defaults for the resource and
  // then overriding amount and loading. Tests call it before Show(), which builds the rows and
  // empties the undo list.
  void Assign(const std::string& id, double amount, int loading) {
    CAssignment assignment;
    plan->NewAssignmentFromDefaults(assignment, plan->FindResourceById(id));
    assignment.Amount = amount;
    assignment.Loading = loading;
    EXPECT_TRUE(plan->InsertAssignment(task, assignment, kAssignmentGroupResources));
  }
  // The order matters: the time analysis gives the task its calculated duration, which the spread
  // test relies on, and clearing the undo list makes later step counts start at 0. The page gets
  // its task before it is initialised and filled.
  void Show() {
    plan->RunTimeAnalysis(0, 0);
    plan->ClearUndoList();
    page.SetTask(plan.get(), task);
    page.OnInitDialog();
    page.UpdatePage();
  }
  GridCellModel& Cells() { return page.Grid().Cells(); }
  // Ends an edit in a cell with this text. True means the cell took the edit, not that the plan
  // changed: the test on Remaining gets true while nothing is stored.
  bool Type(int row, int column, const std::string& text) { return Cells().CommitText(row, column, text); }
  // Reads the list back from the plan and not from the grid, so a check on it proves what reached
  // the assignment records.
  std::string Field(int field) const { return plan->GetTaskFieldText(field, *plan->GetTask(task)); }
  // Texts of the prompts shown since the fixture was built, oldest first. Comparing the whole
  // vector also proves that no further message appeared.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  const PlanUndoHistory& History() const { return plan->GetUndoHistory(); }
  // The task's first assignment (a copy; a default record when none).
  CAssignment First() const {
    CAssignment first;
    const CAssignment* found = plan->GetRecords().TryGetAssignment(plan->GetTask(task)->FirstAssignment);
    if (found != nullptr) first = *found;
    return first;
  }

  // Members are built in this order and destroyed in reverse. The plan is made by the context and
  // the page is handed the plan's raw pointer, so the page has to go first and the context last.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int task = -1;
  CTaskBoxResources page;
};

TEST_F(ResourcesPageTest, TitlesHeadingsAndAnAssignmentRow) {
  Show();
  const GridCellModel& cells = Cells();
  ASSERT_EQ(cells.ColumnCount(), 13);
  // Rows 0 and 1 are headings, so assignments start at row 2.
  EXPECT_EQ(cells.FixedRowCount(), 2);
  EXPECT_EQ(cells.GetItemText(0, 0), "Details");
  EXPECT_EQ(cells.GetItemText(0, 4), "Units");
  EXPECT_EQ(cells.GetItemText(0, 8), "Cost");
  // The size is asserted first because the next checks index into the vector. The middle group,
  // "Units", spans columns 4 to 7, and "Cost" follows at 8.
  ASSERT_EQ(cells.MergedCells().size(), 3u);
  EXPECT_EQ(cells.MergedCells()[1].first, 4);
  EXPECT_EQ(cells.MergedCells()[1].last, 7);
  EXPECT_EQ(cells.GetItemText(1, ResGrid::kUnitsPerPeriod), "Units/period");
  EXPECT_EQ(cells.GetItemText(1, ResGrid::kAmount), "Amount");
  // The first and last cells of the heading block are compared; value_or(0) turns a missing
  // background into a failed check.
  EXPECT_EQ(cells.Cell(0, 0)->background.value_or(0), 0xFDD9C4u);
  EXPECT_EQ(cells.Cell(1, 12)->background.value_or(0), 0xFDD9C4u);
  // Two heading rows, one assignment and the blank entry row make 4.
  ASSERT_EQ(cells.RowCount(), 4);
  EXPECT_EQ(cells.GetItemText(2, ResGrid::kResource), "R1 - Res R1");
  EXPECT_EQ(cells.GetItemText(2, ResGrid::kLoading), "Normal");
  EXPECT_EQ(cells.GetItemText(2, ResGrid::kUnitsPerPeriod), "2");
  EXPECT_FALSE(cells.IsCellEditable(2, ResGrid::kEarnedUnits));
  EXPECT_FALSE(cells.IsCellEditable(2, ResGrid::kBudgetCost));
  // The entry row takes a resource first; its amount stays locked while no assignment stands
  // behind the row, which the item data -1 also shows.
  EXPECT_TRUE(cells.IsCellEditable(3, ResGrid::kResource));
  EXPECT_FALSE(cells.IsCellEditable(3, ResGrid::kAmount));
  EXPECT_EQ(cells.GetItemData(3, 0), -1);
}

TEST_F(ResourcesPageTest, AResourceTypedInTheEntryRowIsAssignedWithOneAsOneStep) {
  Show();
  // Row 3 is the entry row while there is one assignment. The bare ID is enough, although a filled
  // cell shows the ID and the name, as in "R1 - Res R1".
  ASSERT_TRUE(Type(3, ResGrid::kResource, "R10"));
  EXPECT_EQ(plan->GetTask(task)->AssignmentCount, 2);
  // The list text has the form ID[amount], joined by semicolons. The new assignment joins the end
  // with the amount 1, and R1 keeps its 2.
  EXPECT_EQ(Field(tf::kAssignedUnits), "R1[2];R10[1]");
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(History().GetNewestUndo()->GetDescription(), "Resources [units assigned]");
  // One row more than before: two headings, two assignments and a fresh entry row.
  EXPECT_EQ(Cells().RowCount(), 5);
  // Undo restores the list as it was and asks nothing: an answer No (to a
  // question it should not ask) would leave R10 assigned.
  context.Prompt().Script(PromptResult::No);
  const std::size_t shown = context.Prompt().Shown().size();
  plan->OnUndo();
  EXPECT_EQ(context.Prompt().Shown().size(), shown);
  EXPECT_EQ(History().GetRedoCount(), 1);
  EXPECT_EQ(Field(tf::kAssignedUnits), "R1[2]");
  EXPECT_EQ(plan->GetTask(task)->AssignmentCount, 1);
}

TEST_F(ResourcesPageTest, AnUnknownResourceIsRefusedWithTheEditError) {
  Show();
  // A refusal has to leave no trace but the message: the list is unchanged, the typed text is gone
  // from the entry row and no undo step exists.
  EXPECT_FALSE(Type(3, ResGrid::kResource, "XYZ"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Resource does not exist."}));
  EXPECT_EQ(Field(tf::kAssignedUnits), "R1[2]");
  EXPECT_EQ(Cells().GetItemText(3, 0), "");
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(ResourcesPageTest, AValueTypedWithThousandsSeparatorsIsSentWithoutThem) {
  Show();
  ASSERT_TRUE(Type(2, ResGrid::kBudgetUnits, "1,500"));
  // Reading that stopped at the comma would store 1 here instead of 1500.
  EXPECT_DOUBLE_EQ(First().Budget, 1500.0);
  EXPECT_EQ(History().GetNewestUndo()->GetDescription(), "Resources [budgeted units]");
}

TEST_F(ResourcesPageTest, UnitsPerPeriodOfASpreadAssignmentIsMultipliedByTheDuration) {
  // The loading is changed in the record before Show(), so the page fills its row from a spread
  // assignment.
  if (CAssignment* spread = plan->GetRecords().TryGetAssignment(plan->GetTask(task)->FirstAssignment)) spread->Loading = kLoadingSpread;
  Show();
  // Guards the figure below: 2 units per period times a duration of 10 gives the amount 20. With
  // another duration the last check would fail for the wrong reason.
  ASSERT_EQ(plan->GetTask(task)->CalculatedDuration, 10);
  ASSERT_TRUE(Type(2, ResGrid::kUnitsPerPeriod, "2"));
  EXPECT_DOUBLE_EQ(First().Amount, 20.0);
}

TEST_F(ResourcesPageTest, FrontAndBackAssignmentsHaveNoUnitsPerPeriod) {
  // The second assignment takes row 3 and pushes the entry row down to 4.
  Assign("R2", 3.0, kLoadingBack);
  Show();
  EXPECT_EQ(Cells().GetItemText(3, ResGrid::kUnitsPerPeriod), "N/A");
  EXPECT_FALSE(Cells().IsCellEditable(3, ResGrid::kUnitsPerPeriod));
  // The commit is tried although the cell is read-only, because the model itself has to refuse it
  // and not rely on the editor staying closed.
  EXPECT_FALSE(Type(3, ResGrid::kUnitsPerPeriod, "4"));
}

TEST_F(ResourcesPageTest, DeletingTheLastAssignmentSendsAnEmptyList) {
  Show();
  // Delete works on the row that has the focus, here the assignment of R1.
  Cells().SetFocusCell({2, ResGrid::kAmount});
  ASSERT_TRUE(Cells().PressDelete());
  EXPECT_EQ(plan->GetTask(task)->AssignmentCount, 0);
  EXPECT_EQ(Field(tf::kAssignedUnits), "");
  EXPECT_EQ(History().GetUndoCount(), 1);
  // Two headings and the entry row are left, so row 2 is now the entry row. It has nothing to
  // delete, and the second key press returns false.
  EXPECT_EQ(Cells().RowCount(), 3);
  Cells().SetFocusCell({2, 0});
  EXPECT_FALSE(Cells().PressDelete());
}

TEST_F(ResourcesPageTest, RemainingOnANormalTaskWithoutRemainingDurationCommitsNothing) {
  // Set before Show(), so that both the time analysis and the page see a task without remaining
  // duration.
  plan->GetTask(task)->RemainingDuration = 0;
  Show();
  const double before = First().Remaining;
  // The edit ends normally and is not refused, yet nothing is stored, no step is recorded and the
  // cell does not keep the typed 5.
  EXPECT_TRUE(Type(2, ResGrid::kRemainingUnits, "5"));
  EXPECT_DOUBLE_EQ(First().Remaining, before);
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_NE(Cells().GetItemText(2, ResGrid::kRemainingUnits), "5");
}

TEST_F(ResourcesPageTest, AnUnreadableAmountKeepsThePlanAndTheUndoList) {
  Show();
  // Here the text cannot be read as an amount, so the commit is refused with a message and the
  // cell goes back to the 2 held by the plan.
  EXPECT_FALSE(Type(2, ResGrid::kAmount, "lots"));
  EXPECT_EQ(Field(tf::kAssignedUnits), "R1[2]");
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Resource assignment format is incorrect."}));
  EXPECT_EQ(Cells().GetItemText(2, ResGrid::kAmount), "2");
}

TEST_F(ResourcesPageTest, TheFirstFillFitsTheColumnsOnceAndStoresTheWidths) {
  Profile& profile = context.GetProfile();
  // The width has to be set before Show(), because the first fill is the one that fits the
  // columns.
  page.Grid().SetClientWidth(100);
  Show();
  EXPECT_EQ(Cells().GetColumnWidth(ResGrid::kResource), 150);
  EXPECT_EQ(Cells().GetColumnWidth(ResGrid::kUnitOfMeasure), 100);
  EXPECT_EQ(Cells().GetColumnWidth(ResGrid::kUnitsPerPeriod), 100);
  EXPECT_EQ(Cells().GetColumnWidth(ResGrid::kAmount), 0);
  // The default passed is 1, so reading 0 proves that the page wrote the setting and that later
  // fills will not fit the columns again.
  EXPECT_EQ(profile.GetProfileInt(kTaskResourcesWidthSection, "ExpandColsToFit", 1), 0);
  EXPECT_EQ(profile.GetProfileInt(kTaskResourcesWidthSection, "Col_Width-0", -1), 150);
  // Column 12 is the last of the 13. Getting the default -1 back shows that no width was written
  // for it.
  EXPECT_EQ(profile.GetProfileInt(kTaskResourcesWidthSection, "Col_Width-12", -1), -1);
  // Later fills use the stored widths.
  profile.WriteProfileInt(kTaskResourcesWidthSection, "Col_Width-0", 90);
  page.UpdatePage();
  EXPECT_EQ(Cells().GetColumnWidth(ResGrid::kResource), 90);
  EXPECT_EQ(Cells().GetColumnWidth(ResGrid::kAmount), 0);
}

TEST_F(ResourcesPageTest, AHeaderSortKeepsTheEntryRowLast) {
  // The amounts are added as 2, 30, 4. Sorting them as text would also give 2, 30, 4, so the
  // expected 2, 4, 30 proves a sort by number.
  Assign("R10", 30.0, kLoadingNormal);
  Assign("R2", 4.0, kLoadingNormal);
  Show();
  ASSERT_TRUE(Cells().ClickHeader(ResGrid::kUnitsPerPeriod));
  std::vector<std::string> amounts;
  // Starts at row 2 to skip the headings; the blank text at the end of the result is the entry
  // row.
  for (int row = 2; row < Cells().RowCount(); ++row) amounts.push_back(Cells().GetItemText(row, ResGrid::kUnitsPerPeriod));
  EXPECT_EQ(amounts, (std::vector<std::string>{"2", "4", "30", ""}));
}

TEST_F(ResourcesPageTest, FocusOnResourceAndLoadingCellsOffersTheirChoices) {
  Show();
  // Focus is set through the page's grid and not on the cell model, since it is the grid that
  // offers the choices when a cell is entered.
  page.Grid().SetFocusCell(2, ResGrid::kLoading);
  EXPECT_EQ(Cells().Cell(2, ResGrid::kLoading)->choices, (std::vector<std::string>{"Back", "Front", "Normal", "Spread"}));
  page.Grid().SetFocusCell(3, ResGrid::kResource);
  EXPECT_EQ(Cells().Cell(3, 0)->type, GridCellType::combo);
  // R1 comes first although R10 was added to the plan before it.
  EXPECT_EQ(Cells().Cell(3, 0)->choices.front(), "R1 - Res R1");
}

}  // namespace
}  // namespace quel
