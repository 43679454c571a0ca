// The filter grids: lines made in the entry row, their editors, deletion and
// reading a line back into a field record.
#include <gtest/gtest.h>

#include "companions/report_designer/filter_grid.h"
#include "tests/companions/report_designer/designer_fixture.h"

namespace quel {
namespace {

// Copies the combo list out by index so a test can compare it whole. One grid has a single list at
// a time, so its contents follow the cell clicked last: fields, operators, listed values or logic
// words.
std::vector<std::string> ComboItems(const QuelGrid& grid) {
  std::vector<std::string> items;
  for (std::int16_t i = 0; i < grid.ComboListCount(); ++i) items.push_back(grid.ComboList(i));
  return items;
}

class FilterGridTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    OpenSession();
    // The dialog's answer must be queued before LoadDesigner, because the empty text passed to it
    // names no definition.
    dialogs_.answers = {DefinitionFile("New.xrb").string()};
    LoadDesigner("");
  }
};

// Row -1 is the header and rows count from 0 without it, so a grid with no lines has one row, the
// entry row at 0. The columns are Logic, Field, Operator and Value, numbered 0 to 3.
TEST_F(FilterGridTest, TheGridIsLaidOutWithItsEntryRowAlone) {
  QuelGrid& grid = Grid(1);
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_EQ(grid.Text(-1, 0), "Logic");
  EXPECT_EQ(grid.Text(-1, 3), "Value");
  EXPECT_TRUE(grid.CellFontBold(-1, 1));
  // A logic word joins a line to the one above it. Row 0 has nothing above, so its Logic cell is
  // disabled and takes the inactive colour.
  EXPECT_FALSE(grid.CellEnabled(0, 0));
  EXPECT_EQ(grid.CellBackColor(0, 0), kInactiveBorderColour);
  EXPECT_EQ(grid.ColWidth(1), 200);
  EXPECT_TRUE(designer_->GridShown(2));
  EXPECT_FALSE(designer_->GridShown(3));
}

TEST_F(FilterGridTest, EachColumnOffersItsOwnEditorAndList) {
  QuelGrid& grid = Grid(1);
  // The arguments are grid, row and column; the click is what sets the cell's editor and fills the
  // list that ComboItems reads next.
  designer_->OnCellClick(1, 0, 1);
  EXPECT_EQ(grid.CellMode(0, 1), kCellModeComboList);
  const auto fields = ComboItems(grid);
  EXPECT_EQ(fields.front(), "RISK.ID");
  EXPECT_NE(std::find(fields.begin(), fields.end(), "RISK.Userfield Region"), fields.end());
  EXPECT_EQ(std::find(fields.begin(), fields.end(), "RISK.Pre-mitigation Cost"), fields.end()) << "not a filter field";
  EXPECT_EQ(ComboItems(Grid(2)).front(), "RESPONSEACTION.Description") << "each grid lists its own level";

  struct Case {
    const char* field;
    std::vector<std::string> operators;
  };
  // The order matters as well as the contents: counted from 1 it agrees with the stored operator
  // numbers in the tests below, where "=" is 1, "<>" is 2 and ">" is 4.
  const std::vector<std::string> six{"=", "<>", ">=", ">", "<=", "<"};
  // Some fields are offered equality alone, while the currency, date and score fields also get the
  // ordered comparisons. A name the catalogue does not know gives an empty list.
  const Case cases[] = {{"RISK.Title", {"=", "<>"}},      {"RISK.Type", {"=", "<>"}},
                        {"RISK.Manageability", {"=", "<>"}}, {"RISK.Quantified", {"=", "<>"}},
                        {"RISK.Exposure", six},            {"RISK.Start Date", six},
                        {"RISK.Pre-mitigation Score", six}, {"RISK.Nothing", {}}};
  for (const Case& c : cases) {
    grid.SetText(0, 1, c.field);
    designer_->OnCellClick(1, 0, 2);
    EXPECT_EQ(ComboItems(grid), c.operators) << c.field;
  }
  // Region has listed values, so its Value cell is a combo list. Title has none, and the same cell
  // must go back to a text box when the field changes, or the old list would linger.
  grid.SetText(0, 1, "RISK.Userfield Region");
  designer_->OnCellClick(1, 0, 3);
  EXPECT_EQ(grid.CellMode(0, 3), kCellModeComboList);
  EXPECT_EQ(ComboItems(grid), (std::vector<std::string>{"North", "South"}));
  grid.SetText(0, 1, "RISK.Title");
  designer_->OnCellClick(1, 0, 3);
  EXPECT_EQ(grid.CellMode(0, 3), kCellModeTextBox);
  designer_->OnCellClick(1, 0, 0);
  EXPECT_EQ(ComboItems(grid), (std::vector<std::string>{"And", "Or"}));
}

// Choosing a field turns the entry row into a line and appends a new entry row, so the count goes
// from 1 to 2. The new line starts with "=" as its operator.
TEST_F(FilterGridTest, ChoosingAFieldInTheEntryRowMakesALine) {
  QuelGrid& grid = Grid(1);
  ChooseField(1, "RISK.Owner");
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Text(0, 2), "=");
  EXPECT_EQ(grid.CellMode(0, 3), kCellModeTextBox);
  EXPECT_TRUE(grid.CellEnabled(0, 0));
  EXPECT_EQ(grid.Text(0, 0), "");
  EXPECT_EQ(grid.CellBackColor(1, 0), kEntryRowLogicColour);
  ChooseField(1, "RISK.Title");
  // After two lines the entry row is row 2. Setting its logic word before a field is chosen shows
  // that "And" is a default for an empty cell and does not overwrite "Or".
  grid.SetText(2, 0, "Or");
  ChooseField(1, "RISK.Type");
  EXPECT_EQ(grid.Text(1, 0), "And");
  EXPECT_EQ(grid.Text(2, 0), "Or") << "a chosen logic word stays";
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_FALSE(designer_->DefinitionSaved());

  SetCell(1, 0, 1, "RISK.Status");
  EXPECT_EQ(grid.Rows(), 4) << "another field in a line changes only its Field cell";
  // An unknown field name must not turn the entry row into a line, so there are still three lines
  // and the entry row.
  ChooseField(1, "RISK.No such field");
  EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(FilterGridTest, DeletingTheFirstLineLeavesTheNextWithoutLogic) {
  QuelGrid& grid = Grid(1);
  ChooseField(1, "RISK.Owner");
  ChooseField(1, "RISK.Title");
  ChooseField(1, "RISK.Type");
  // The current cell decides which line Delete removes, and the answer has to be scripted before
  // the key goes up.
  grid.SetCurrentCell(0, 1);
  prompt_.Script(PromptResult::Yes);
  designer_->OnKeyUp(1, kDeleteKeyCode);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "Are you sure you want to delete this line in the filter?");
  EXPECT_EQ(prompt_.Shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(grid.Rows(), 3);
  // The second line moves up to row 0. It had "And" from when it was made, which must be cleared
  // and disabled now that no line precedes it.
  EXPECT_EQ(grid.Text(0, 1), "RISK.Title");
  EXPECT_EQ(grid.Text(0, 0), "");
  EXPECT_FALSE(grid.CellEnabled(0, 0));
  EXPECT_EQ(grid.CellBackColor(0, 0), kInactiveBorderColour);

  prompt_.Script(PromptResult::No);
  designer_->OnKeyUp(1, kDeleteKeyCode);
  EXPECT_EQ(grid.Rows(), 3);
  // Two lines are left in rows 0 and 1, so row 2 is the entry row. No answer is scripted for this
  // key, as no question may come.
  grid.SetCurrentCell(2, 1);
  designer_->OnKeyUp(1, kDeleteKeyCode);
  EXPECT_EQ(prompt_.Shown().size(), 2u) << "Delete on the entry row asks nothing";
  // The key code is passed by reference, and Enter comes back as 0.
  std::int16_t enter = kEnterKeyAscii;
  ReportDesigner::OnKeyPress(enter);
  EXPECT_EQ(enter, 0);
}

TEST_F(FilterGridTest, ALineReadsIntoAFieldRecordWithOneValue) {
  QuelGrid& grid = Grid(1);
  ChooseField(1, "RISK.Owner");
  SetCell(1, 0, 3, "Smith");
  ChooseField(1, "RISK.Exposure");
  // The blanks and lower case are deliberate: the logic word is matched without regard to either
  // and still reads as kLogicOr.
  SetCell(1, 1, 0, " or ");
  SetCell(1, 1, 2, ">");
  SetCell(1, 1, 3, "5");
  const auto first = ReadFilterLine(grid, designer_->Catalogue(), locale_, 0);
  EXPECT_EQ(first->m_strName, "Owner");
  EXPECT_EQ(first->m_strPath, "Owner");
  EXPECT_EQ(first->m_eOperator, 1);
  // The first line has no logic word, which the record stores as -1. Its operator is the "=" it
  // was given when the field was chosen.
  EXPECT_EQ(first->m_eOpperand, -1);
  EXPECT_EQ(first->m_eType, kFieldText);
  ASSERT_EQ(first->m_colValues->Count(), 1);
  EXPECT_EQ(first->m_colValues->Item(1L)->m_strValue, "Smith");
  const auto second = ReadFilterLine(grid, designer_->Catalogue(), locale_, 1);
  EXPECT_EQ(second->m_eOpperand, kLogicOr);
  EXPECT_EQ(second->m_eOperator, 4);
  EXPECT_EQ(second->m_nGridPosition, 1);
  EXPECT_EQ(second->m_eType, kFieldCurrency);
}

TEST_F(FilterGridTest, ListedRangesGiveTheLinesBounds) {
  auto risk = designer_->Catalogue().Item(1L);
  // This is the catalogue's own field, so the values added to it below are found when
  // ReadFilterLine looks the line's text up.
  const auto score = FindCatalogueField(designer_->Catalogue(), "RISK.Pre-mitigation Score");
  clsValue low{"Low", 0, 30};
  // The numbers are minimum and maximum. Text "Low" gives the bounds 0 and 30; "Odd" has a maximum
  // of 0, so its minimum of 4 is not taken over either.
  clsValue odd{"Odd", 4, 0};
  score->m_colValues->Add(low);
  score->m_colValues->Add(odd);
  ChooseField(1, "RISK.Pre-mitigation Score");
  SetCell(1, 0, 3, "Low");
  auto line = ReadFilterLine(Grid(1), designer_->Catalogue(), locale_, 0);
  EXPECT_EQ(line->m_colValues->Item(1L)->m_dMin, 0);
  EXPECT_EQ(line->m_colValues->Item(1L)->m_dMax, 30);
  SetCell(1, 0, 3, "Odd");
  line = ReadFilterLine(Grid(1), designer_->Catalogue(), locale_, 0);
  EXPECT_EQ(line->m_colValues->Item(1L)->m_dMin, 0) << "a maximum of 0 is no range";
  EXPECT_EQ(line->m_colValues->Item(1L)->m_dMax, 0);
}

TEST_F(FilterGridTest, DatesAreStoredAsKeysWhateverTheUsersOrder) {
  ChooseField(1, "RISK.Start Date");
  SetCell(1, 0, 3, "05/03/2024");
  // The order is applied when the line is read, not when the cell is filled: day first makes
  // 05/03/2024 the 5th of March, stored as 20240305.
  locale_.dateOrder = UserLocale::DateOrder::DayMonthYear;
  EXPECT_EQ(ReadFilterLine(Grid(1), designer_->Catalogue(), locale_, 0)->m_colValues->Item(1L)->m_strValue,
            "20240305");
  // Text that is no date reads as an empty value instead of being kept as typed.
  SetCell(1, 0, 3, "next week");
  EXPECT_EQ(ReadFilterLine(Grid(1), designer_->Catalogue(), locale_, 0)->m_colValues->Item(1L)->m_strValue, "");

  // A restored date shows day first; a month-first user reads it back unchanged.
  QuelGrid& grid = Grid(2);
  clsLevel level;
  level.m_strSearchLevelName = "RESPONSEACTION";
  clsField field;
  field.m_strName = "Start Date";
  field.m_eType = kFieldDate;
  field.m_colValues->Add(clsValue{"05/03/2024", 0, 0});
  WriteFilterLine(grid, 0, &level, &field);
  EXPECT_EQ(grid.Text(0, 3), "05/03/2024");
  // Read month first, 05/03/2024 would be the 3rd of May, 20240503. The restored text has to keep
  // its day-first meaning until it is changed; 05/04/2024 set afterwards is then the 4th of May.
  locale_.dateOrder = UserLocale::DateOrder::MonthDayYear;
  EXPECT_EQ(ReadFilterLine(grid, designer_->Catalogue(), locale_, 0)->m_colValues->Item(1L)->m_strValue, "20240305");
  grid.SetText(0, 3, "05/04/2024");
  EXPECT_EQ(ReadFilterLine(grid, designer_->Catalogue(), locale_, 0)->m_colValues->Item(1L)->m_strValue, "20240504")
      << "a date the user typed again is read the user's way";
}

TEST_F(FilterGridTest, StoredLinesAreWrittenBackInTheirPositions) {
  QuelGrid& grid = Grid(1);
  clsLevel level;
  level.m_strSearchLevelName = "Risk";
  for (int position : {0, 1, 2}) {
    clsField field;
    field.m_strName = "Title";
    field.m_eOperator = 2;
    // The stored logic number 2 shows as "Or", and -1 leaves the first line without a word. The
    // level name "Risk" is put in capitals to form "RISK.Title".
    field.m_eOpperand = position == 0 ? -1 : 2;
    field.m_nGridPosition = position;
    field.m_colValues->Add(clsValue{"T" + std::to_string(position), 0, 0});
    // The last row is the entry row; writing there makes a line and leaves a new entry row below.
    // The sort after each write must keep that row last, or the next write would hit a stored
    // line.
    WriteFilterLine(grid, grid.Rows() - 1, &level, &field);
    SortFilterLines(grid, kFilterColPosition);
  }
  ASSERT_EQ(grid.Rows(), 4);
  for (std::int16_t row = 0; row < 3; ++row) {
    EXPECT_EQ(grid.Text(row, 1), "RISK.Title");
    EXPECT_EQ(grid.Text(row, 2), "<>");
    EXPECT_EQ(grid.Text(row, 3), "T" + std::to_string(row));
    // Column -1 holds the line's position, which is what the sort goes by.
    EXPECT_EQ(grid.Text(row, -1), std::to_string(row));
  }
  EXPECT_EQ(grid.Text(1, 0), "Or");
  EXPECT_EQ(grid.Text(3, -1), "3");

  // The positions are now 9, 1, 2 and 3, the 3 being the entry row's. It is sorted like the
  // others, so T0 ends up below it in row 3.
  grid.SetText(0, -1, "9");
  SortFilterLines(grid, kFilterColPosition);
  EXPECT_EQ(grid.Text(3, 3), "T0") << "rows follow their stored positions";
}

}  // namespace
}  // namespace quel
