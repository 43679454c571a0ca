// The Organize dialog's grid headless: its rows, the fields it offers,
// Delete, and reading the names back into fields for the Organize request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/plan_services/organise_grid.h"

namespace quel {
namespace {

// Names by id: built-in fields 0-202, then two user fields.
std::vector<std::string> OrganiseTestFieldNames() {
  // The position in the list is the field id, so "Zone" is 203 and "Trade" is 204.
  std::vector<std::string> names;
  for (int id = 0; id < 203; ++id) names.push_back("Field " + std::to_string(id));
  names.push_back("Zone");
  names.push_back("Trade");
  return names;
}

// The heading in row 0 is included, so expected lists begin with it.
std::vector<std::string> OrganiseGridColumn(const COrganGrid& grid, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid.Cells().RowCount(); ++row) texts.push_back(grid.Cells().GetItemText(row, column));
  return texts;
}

TEST(OrganiseGrid, OpensWithANumberedRowPerFieldAndOneEmptyRow) {
  // The id -1 gives a blank row that is still numbered. Three ids, the heading and the closing
  // empty row make five rows.
  COrganGrid grid(OrganiseTestFieldNames(), {3, -1, 204});
  EXPECT_EQ(OrganiseGridColumn(grid, kOrganiseFieldColumn),
            (std::vector<std::string>{"Organize By", "Field 3", "", "Trade", ""}));
  EXPECT_EQ(OrganiseGridColumn(grid, kOrganiseNumberColumn), (std::vector<std::string>{"", "1", "2", "3", "4"}));
  // Of the 205 names just four are offered: built-in fields 3 and 28, and both user fields.
  EXPECT_EQ(grid.FieldChoices(), (std::vector<std::string>{"Field 3", "Field 28", "Zone", "Trade"}));
  // The cell's choice list is read after the focus has moved onto it.
  grid.MoveFocus(1, kOrganiseFieldColumn);
  EXPECT_EQ(grid.Cells().Cell(1, kOrganiseFieldColumn)->choices, grid.FieldChoices());
}

TEST(OrganiseGrid, DeleteRemovesOnlyRowsBetweenTheHeadingAndTheEmptyRow) {
  COrganGrid grid(OrganiseTestFieldNames(), {3, 28, 203});
  GridCellModel& cells = grid.Cells();
  // Row 0 is the heading and row 4 the closing empty row; both refuse Delete and the count stays
  // at 5.
  cells.SetFocusCell({0, kOrganiseFieldColumn});
  EXPECT_FALSE(cells.PressDelete());
  cells.SetFocusCell({4, kOrganiseFieldColumn});
  EXPECT_FALSE(cells.PressDelete());
  EXPECT_EQ(cells.RowCount(), 5);
  cells.SetFocusCell({1, kOrganiseFieldColumn});
  EXPECT_TRUE(cells.PressDelete());
  EXPECT_EQ(OrganiseGridColumn(grid, kOrganiseFieldColumn),
            (std::vector<std::string>{"Organize By", "Field 28", "Zone", ""}));
  // The rows after the deleted one move up and are numbered again from 1.
  EXPECT_EQ(OrganiseGridColumn(grid, kOrganiseNumberColumn), (std::vector<std::string>{"", "1", "2", "3"}));
}

TEST(OrganiseGrid, AChosenFieldAddsAnEmptyRowAndOrganiseDropsUnknownNames) {
  COrganGrid grid(OrganiseTestFieldNames(), {3});
  GridCellModel& cells = grid.Cells();
  // The grid starts with three rows: heading, "Field 3" and an empty one. Each commit adds another
  // row, which is what makes rows 3, 4 and 5 available to the commits below.
  ASSERT_TRUE(cells.CommitText(1, kOrganiseFieldColumn, "Field 28"));
  EXPECT_EQ(cells.RowCount(), 4) << "an existing row still adds an empty one";
  ASSERT_TRUE(cells.CommitText(3, kOrganiseFieldColumn, "nothing like it"));
  ASSERT_TRUE(cells.CommitText(4, kOrganiseFieldColumn, "trade"));
  ASSERT_TRUE(cells.CommitText(5, kOrganiseFieldColumn, "^^   5^^"));
  // Row 1 gives 28, the untouched empty row 2 and the unknown name in row 3 give nothing, "trade"
  // matches regardless of case, and the marked number gives id 5 directly.
  EXPECT_EQ(grid.OrganiseFieldIds(), (std::vector<int>{28, 204, 5}));
}

TEST(OrganiseGrid, TheRequestGivesTheGridAndTheAnswerTheFields) {
  ChoicePromptRequest request;
  ChoiceGroup mode{"Organize By", {"Task User Field", "Original Summary Structure"}, 0};
  mode.optionEnabled = {true, false};
  request.groups.push_back(mode);
  // The blank option in front shifts every field by one, so option 4 is field id 3 and option 0
  // means no field.
  std::vector<std::string> options{""};
  for (const std::string& name : OrganiseTestFieldNames()) options.push_back(name);
  request.groups.push_back({"Organize By 1", options, 4});
  request.groups.push_back({"Organize By 2", options, 0});
  EXPECT_EQ(OrganiseRequestFieldNames(request), OrganiseTestFieldNames());
  EXPECT_EQ(OrganiseRequestFieldIds(request), std::vector<int>{3});
  EXPECT_FALSE(IsOriginalStructureOffered(request));
  // Restoring is offered solely through the enabled flag of the mode group's second option.
  request.groups[0].optionEnabled[1] = true;
  EXPECT_TRUE(IsOriginalStructureOffered(request));
  const ChoicePromptAnswer answer = MakeOrganiseAnswer(kOrganiseByUserField, {3, 204});
  EXPECT_EQ(answer.result, kChoicePromptOk);
  // The first selection is the mode, then come the fields as option positions: 3 becomes 4 and 204
  // becomes 205.
  EXPECT_EQ(answer.selections, (std::vector<int>{0, 4, 205}));
}

}  // namespace
}  // namespace quel
