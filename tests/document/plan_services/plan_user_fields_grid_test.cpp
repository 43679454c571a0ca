// The Plan User Fields grid headless: its rows and names, the Delete key over
// a selection, values read by their kind, a refused date, and OK through the
// plan's commit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/plan_information.h"
#include "document/plan_services/plan_user_fields_grid.h"
#include "document/plan_settings.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_number_format.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

// Grid rows of the first value of each kind.
constexpr int kFirstTextRow = 1;
// Row 0 holds the headings and rows 1 to 30 the texts, so the fifteen integers fill rows 31 to 45.
constexpr int kFirstIntegerRow = 31;
constexpr int kFirstDecimalRow = 46;
constexpr int kFirstFlagRow = 61;
// Start and finish dates alternate from here on, so pair n has its start on row 91 + 2(n - 1) and
// its finish one row below. Pair 15 ends on row 120.
constexpr int kFirstStartDateRow = 91;
constexpr int kFirstFinishDateRow = 92;

// The scripted prompt collects the messages that refused entries raise. Each test builds its grid
// from rows loaded out of the plan, so plan values must be set before that load.
class PlanUserFieldsGridTest : public ::testing::Test {
 protected:
  PlanUserFieldsGridTest() { test.Context().SetPrompt(prompt); }
  // Reads the text shown in the grid, which can differ from the plan's value until the rows are
  // committed.
  std::string Value(const CPlanUserFieldsDlgGrid& grid, int row) const {
    return grid.Cells().GetItemText(row, kPlanUserFieldValueColumn);
  }

  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(PlanUserFieldsGridTest, RowsAreNamedInTheirFixedOrder) {
  CPlanUserFieldsDlgGrid grid(plan.get(), LoadPlanInformation(*plan).userFields);
  const GridCellModel& cells = grid.Cells();
  // One heading row plus 30 texts, 15 integers, 15 decimals, 30 flags and 30 dates.
  ASSERT_EQ(cells.RowCount(), 121);
  EXPECT_EQ(cells.GetItemText(0, 0), "Field Name");
  EXPECT_EQ(cells.GetItemText(0, 2), "Comment");
  const struct {
    int row;
    const char* name;
  } names[] = {{1, "Text1"},         {30, "Text30"},         {31, "Integer1"},       {60, "Decimal15"},
               {61, "Flag1"},        {91, "Start Date 1"},   {92, "Finish Date 1"},  {120, "Finish Date 15"}};
  for (const auto& n : names) EXPECT_EQ(cells.GetItemText(n.row, 0), n.name) << n.row;
  EXPECT_EQ(Value(grid, kFirstFlagRow), "No");
  // Start and finish cells are both dates, and this flag is what tells the grid which end of a
  // period a cell stands for.
  EXPECT_TRUE(cells.Cell(kFirstFinishDateRow, 1)->finishSense);
  EXPECT_FALSE(cells.Cell(kFirstStartDateRow, 1)->finishSense);
  EXPECT_EQ(cells.Cell(kFirstStartDateRow, 1)->type, GridCellType::dateTime);
}

TEST_F(PlanUserFieldsGridTest, DeleteOverASelectionClearsEachRowByItsKind) {
  plan->SetPlanUserInt(7, 0);
  plan->SetPlanUserFlag(1, 0);
  plan->SetPlanUserText("note", 0);
  CPlanUserFieldsDlgGrid grid(plan.get(), LoadPlanInformation(*plan).userFields);
  GridCellModel& cells = grid.Cells();
  // One row of each of three kinds is selected, so a single key press has to apply three different
  // empty values.
  grid.SetSelectedRows({kFirstTextRow, kFirstIntegerRow, kFirstFlagRow});

  // The focused column decides whether Delete acts. With the focus on a name, the selection stays
  // as it was.
  grid.MoveFocus(kFirstIntegerRow, kPlanUserFieldNameColumn);
  cells.PressDelete();
  EXPECT_EQ(Value(grid, kFirstIntegerRow), "7") << "the name column clears nothing";
  EXPECT_FALSE(grid.ValidateEdit(kFirstIntegerRow, kPlanUserFieldNameColumn, "__DELETE__"));

  grid.MoveFocus(kFirstIntegerRow, kPlanUserFieldValueColumn);
  // One press clears all the selected rows, not just the focused one: the integer goes to 0, the
  // flag to No and the text to an empty string.
  EXPECT_TRUE(cells.PressDelete());
  EXPECT_EQ(Value(grid, kFirstIntegerRow), "0");
  EXPECT_EQ(Value(grid, kFirstFlagRow), "No");
  EXPECT_EQ(Value(grid, kFirstTextRow), "");
}

TEST_F(PlanUserFieldsGridTest, TypedValuesAreReadByTheirKind) {
  CPlanUserFieldsDlgGrid grid(plan.get(), LoadPlanInformation(*plan).userFields);
  GridCellModel& cells = grid.Cells();
  // The leading digits are taken and the rest is dropped, so the entry is accepted as 12 rather
  // than refused.
  EXPECT_TRUE(cells.CommitText(kFirstIntegerRow, 1, "12abc"));
  EXPECT_EQ(Value(grid, kFirstIntegerRow), "12");
  EXPECT_TRUE(cells.CommitText(kFirstDecimalRow, 1, "2.5"));
  // The expected text comes from the plan's own number format, so the test doesn't depend on its
  // decimals or separator.
  EXPECT_EQ(Value(grid, kFirstDecimalRow), plan->GetNumberFormat().FormatDecimal(2.5));

  grid.MoveFocus(kFirstFlagRow, kPlanUserFieldValueColumn);
  EXPECT_EQ(cells.Cell(kFirstFlagRow, 1)->type, GridCellType::combo);
  EXPECT_EQ(cells.Cell(kFirstFlagRow, 1)->choices, (std::vector<std::string>{"Yes", "No"}));
  // Moving the focus away turns the flag cell back from a list into a plain cell.
  grid.MoveFocus(kFirstTextRow, kPlanUserFieldValueColumn);
  EXPECT_EQ(cells.Cell(kFirstFlagRow, 1)->type, GridCellType::plain) << "a list only while the focus is there";
}

TEST_F(PlanUserFieldsGridTest, AnUnreadableDateIsRefusedWithTheDateMessage) {
  CPlanUserFieldsDlgGrid grid(plan.get(), LoadPlanInformation(*plan).userFields);
  GridCellModel& cells = grid.Cells();
  EXPECT_FALSE(cells.CommitText(kFirstStartDateRow, 1, "not a date"));
  // A refused entry leaves the cell as it was, which is empty here.
  EXPECT_EQ(Value(grid, kFirstStartDateRow), "");
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_NE(prompt->Messages()[0].text.find("not a valid date"), std::string::npos);

  // Text in the plan's own date format must be read back and shown unchanged.
  const std::string start = plan->FormatDate(plan->PlanInfo().StartDate, false);
  EXPECT_TRUE(cells.CommitText(kFirstStartDateRow, 1, start));
  EXPECT_EQ(Value(grid, kFirstStartDateRow), start);
}

TEST_F(PlanUserFieldsGridTest, MissingValuesOpenEmptyAndWithoutAPlanNothingIsEdited) {
  // A plan file without user-field comments or values gives short lists.
  std::vector<PlanUserFieldRow> rows = LoadPlanInformation(*plan).userFields;
  // Only the first 10 of the 120 rows are handed over. The grid must still build all its rows and
  // leave the rest empty.
  rows.resize(10);
  CPlanUserFieldsDlgGrid grid(plan.get(), rows);
  EXPECT_EQ(grid.Cells().RowCount(), 121);
  EXPECT_EQ(grid.Cells().GetItemText(120, 2), "");
  CPlanUserFieldsDlgGrid withoutPlan(nullptr, rows);
  // The comment column takes free text, so the refusal comes from the null plan and not from the
  // entry.
  EXPECT_FALSE(withoutPlan.Cells().CommitText(kFirstTextRow, 2, "comment"));
}

TEST_F(PlanUserFieldsGridTest, ADateOutsideTheTimeAxisShowsEmptyAndStaysAsStored) {
  plan->SetPlanUserStartDate(CAnyDate(1850, 6, 1, false, plan->GetDates()), 0);
  PlanInformationEdit edit = LoadPlanInformation(*plan);
  CPlanUserFieldsDlgGrid grid(plan.get(), edit.userFields);
  EXPECT_EQ(Value(grid, kFirstStartDateRow), "");
  // The loaded rows have no heading, so index 90 is grid row 91. The stored date is refused as
  // typed text even though the plan holds it.
  EXPECT_FALSE(grid.Cells().CommitText(kFirstStartDateRow, 1, edit.userFields[90].value)) << "refused when typed";
  edit.userFields = grid.Rows();
  ASSERT_TRUE(CommitPlanInformation(*plan, edit).committed);
  // The cell was empty when the rows were committed, yet the stored date survives because an
  // untouched cell isn't written back as a cleared one.
  EXPECT_EQ(plan->GetPlanUserStartDate(0).GetYear(), 1850);
}

TEST_F(PlanUserFieldsGridTest, OkStoresTheGridAndKeepsValuesNotEdited) {
  // 1e-9 shows as 0 with six decimals: left alone it stays.
  plan->SetPlanUserNumber(1e-9, 1);
  PlanInformationEdit edit = LoadPlanInformation(*plan);
  CPlanUserFieldsDlgGrid grid(plan.get(), edit.userFields);
  // Two rows below the first decimal is Decimal3, which the plan holds at index 2. The tiny value
  // at index 1 sits on the row just above and isn't touched.
  ASSERT_TRUE(grid.Cells().CommitText(kFirstDecimalRow + 2, 1, "2.5"));
  ASSERT_TRUE(grid.Cells().CommitText(kFirstTextRow, 2, "why"));
  // The grid edits its own rows, so they have to be copied back into the edit before the commit
  // can store them.
  edit.userFields = grid.Rows();
  ASSERT_TRUE(CommitPlanInformation(*plan, edit).committed);
  EXPECT_DOUBLE_EQ(plan->GetPlanUserNumber(2), 2.5) << "Decimal3";
  // Reading the displayed text back would have stored 0, so this shows that only edited values are
  // parsed.
  EXPECT_DOUBLE_EQ(plan->GetPlanUserNumber(1), 1e-9);
  std::string comment;
  plan->GetPlanUserComment(0, 0, comment);
  EXPECT_EQ(comment, "why");
}

}  // namespace
}  // namespace quel
