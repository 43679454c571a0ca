// The export's cell routines on a workbook of the spreadsheet facade.
#include <gtest/gtest.h>

#include "core/app/shell_port.h"
#include "modules/register_export/export_cells.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {
namespace {

// These cases cover cell naming, typed text, borders, drop-down lists and colour rules. The
// fixture holds one workbook: tests write through the ExcelWorksheet from Sheet() and read the
// result through Model(), both standing for the first sheet. Facade rows and columns count from 1
// and the model's from 0, so row 2, column 3 is read back as Value(1, 2). Blocks are given as
// first column, last column, first row, last row, while SetCellText takes the row first.
class ExportCells : public ::testing::Test {
 protected:
  ExportCells() : application(shell, UserLocale{}), book(application.Workbooks().Add()) {}
  ExcelWorksheet Sheet() { return *book.Sheets().Item(1); }
  const quel::Sheet& Model() { return book.Model().SheetAt(0); }

  // Declaration order matters: application is built on shell, and book refers to a workbook
  // obtained from application.
  HeadlessShell shell;
  ExcelApplication application;
  ExcelWorkbook& book;
};

TEST(ExportCellNames, ColumnLettersReachTheLastColumn) {
  // Letters have no zero digit, so 26 is Z and 27 is AA. XFD is 24 * 676 + 6 * 26 + 4 = 16384, and
  // a column on either side of the range gives an empty name.
  const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},    {52, "AZ"}, {53, "BA"},
                                               {78, "BZ"}, {79, "CA"},  {16384, "XFD"}, {0, ""},   {16385, ""}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(ColumnLetter(column), letters) << column;
  EXPECT_EQ(BlockAddress({1, 3, 2, 10}), "A2:C10");
  EXPECT_EQ(BlockAddress({0, 3, 2, 10}), "");
}

// The prefix wins when both symbols are set, as in the last case. With neither, an empty bracket
// follows the number.
TEST(ExportCellNames, CurrencyFormatFollowsThePlansSymbols) {
  const struct {
    const char* prefix;
    const char* suffix;
    const char* format;
  } cases[] = {
      {"$", "", "[$$-409]#,##.00"}, {"£", "", "[$£]#,##.00"},        {"", "€", "#,##.00[$€]"},
      {"", "$", "#,##.00[$$-409]"}, {"", "", "#,##.00[$]"},          {"£", "€", "[$£]#,##.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyFormat(c.prefix, c.suffix), c.format) << c.prefix << c.suffix;
}

TEST_F(ExportCells, SetCellTextTakesTheCellsFormatAndNeverClears) {
  ExcelWorksheet sheet = Sheet();
  SetNumberFormat(sheet, {3, 3, 1, 100}, std::string(kTextFormat));
  SetNumberFormat(sheet, {4, 4, 1, 100}, std::string(kDateFormat));
  SetCellText(sheet, 2, 3, "=SUM(A1)");
  SetCellText(sheet, 3, 3, "001");
  // Column 1 has no format set, yet text that looks like a formula is still stored as text, while
  // 1200.5 in the same column becomes a number.
  SetCellText(sheet, 3, 1, "=SUM(A1)");
  SetCellText(sheet, 4, 1, "1200.5");
  SetCellText(sheet, 4, 4, "2024-03-05");
  // Empty text leaves the cell as it was, so C2 still holds the formula text below. The next two
  // calls, with row 0 and column 0, are ignored without an error.
  SetCellText(sheet, 2, 3, "");
  SetCellText(sheet, 0, 3, "x");
  SetCellText(sheet, 2, 0, "x");
  EXPECT_EQ(Model().Value(1, 2), CellValue::OfText("=SUM(A1)"));
  EXPECT_EQ(Model().Value(2, 2), CellValue::OfText("001"));
  EXPECT_EQ(Model().Value(2, 0), CellValue::OfText("=SUM(A1)"));
  EXPECT_EQ(Model().Value(3, 0), CellValue::OfNumber(1200.5));
  // Day 45292 is 1 January 2024; 31 + 29 + 4 days later is 5 March, 45356.
  EXPECT_EQ(Model().Value(3, 3), CellValue::OfDate(45356));
}

TEST_F(ExportCells, ATextLongerThanACellHoldsNamesSheetAndCell) {
  ExcelWorksheet sheet = Sheet();
  SetCellText(sheet, 1, 1, std::string(32767, 'x'));
  // Counted in UTF-16 units: 16,384 characters outside the basic plane are 32,768.
  std::string wide;
  for (int i = 0; i < 16384; ++i) wide += "\xF0\x9F\x98\x80";
  try {
    // Counting characters would let this text through, since 16,384 is well below the limit.
    // Column 28 is AB, hence AB7 in the message.
    SetCellText(sheet, 7, 28, wide);
    FAIL() << "no error";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()),
              "The text for cell AB7 of the sheet '" + sheet.Name() + "' is longer than the 32,767 characters a cell holds.");
  }
  // Only A1, filled to exactly the limit, exists: the refused text left no cell behind.
  EXPECT_EQ(Model().CellCount(), 1u);
}

TEST_F(ExportCells, BordersAreMediumOutsideThinInsideAndASingleCellStillGetsItsEdges) {
  ExcelWorksheet sheet = Sheet();
  DrawBorders(sheet, {1, 3, 1, 3});
  DrawBordersByAddress(sheet, "E5");
  // A cell stores a style index, which has to be looked up in the workbook's own style table.
  const auto edges = [this](std::uint32_t row, std::uint32_t column) {
    return book.Model().Style(Model().StyleAt(row, column)).borders;
  };
  using enum BorderLine;
  // Left, top, bottom, right.
  EXPECT_EQ(edges(0, 0), (std::array<BorderLine, 4>{Medium, Medium, Thin, Thin}));
  // B2 has no left or top line of its own; A2's right and B1's bottom draw those shared edges.
  EXPECT_EQ(edges(1, 1), (std::array<BorderLine, 4>{None, None, Thin, Thin}));
  EXPECT_EQ(edges(2, 2), (std::array<BorderLine, 4>{None, None, Medium, Medium}));
  EXPECT_EQ(edges(4, 4), (std::array<BorderLine, 4>{Medium, Medium, Medium, Medium}));
}

TEST_F(ExportCells, DropDownListsJoinTheItemsAndAnEmptyListKeepsTheEarlierRule) {
  ExcelWorksheet sheet = Sheet();
  SetDropDownList(sheet, {2, 2, 3, 1003}, {"Proposed", "Open", "Rejected(Closed)"});
  ASSERT_EQ(Model().ListValidations().size(), 1u);
  EXPECT_EQ(Model().ListValidations()[0].choices, (std::vector<std::string>{"Proposed", "Open", "Rejected(Closed)"}));
  EXPECT_EQ(ColumnName(Model().ListValidations()[0].range.first.column), "B");
  // No items means no change, so the rule from the first call survives. A filled list on the same
  // block replaces the rule instead of adding a second.
  SetDropDownList(sheet, {2, 2, 3, 1003}, {});
  ASSERT_EQ(Model().ListValidations().size(), 1u);
  SetDropDownList(sheet, {2, 2, 3, 1003}, {"Yes", "No"});
  ASSERT_EQ(Model().ListValidations().size(), 1u);
  EXPECT_EQ(Model().ListValidations()[0].choices, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(ExportCells, ListsAChoiceListCannotCarryAreReadFromTheStoreSheet) {
  ExcelWorksheet sheet = Sheet();
  ExcelWorksheet store = book.Sheets().Add();
  store.SetName("Options");
  // Column 30 is AD, where the first stored list goes. The same place is passed to each call so
  // that later lists take the next columns.
  DropDownListStore place{&store, 30, {}};
  const std::vector<std::string> comma = {"Soon", "Later, maybe"};
  std::vector<std::string> many;
  for (int i = 0; i < 60; ++i) many.push_back("Level " + std::to_string(i));  // over 255 characters joined
  const std::vector<std::string> quote = {"Say \"hi\""};
  SetDropDownList(sheet, {2, 2, 3, 9}, comma, &place);
  SetDropDownList(sheet, {3, 3, 3, 9}, many, &place);
  SetDropDownList(sheet, {4, 4, 3, 9}, quote, &place);
  SetDropDownList(sheet, {5, 5, 3, 9}, comma, &place);
  const std::vector<ListValidation>& rules = sheet.Model().ListValidations();
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules[0].source, "'Options'!$AD$1:$AD$2");
  EXPECT_EQ(rules[1].source, "'Options'!$AE$1:$AE$60");
  EXPECT_EQ(rules[2].source, "'Options'!$AF$1:$AF$1");
  // An identical list is not stored twice: the fourth rule points back at AD, although AE and AF
  // were filled in between.
  EXPECT_EQ(rules[3].source, rules[0].source);
  EXPECT_EQ(store.Model().Value(1, 29), CellValue::OfText("Later, maybe"));
  EXPECT_EQ(store.Model().Value(59, 30), CellValue::OfText("Level 59"));
  EXPECT_EQ(store.Model().Value(0, 31), CellValue::OfText("Say \"hi\""));
  // Without a store there is nowhere to put a list this long, and the call throws.
  EXPECT_THROW(SetDropDownList(sheet, {6, 6, 3, 9}, many), std::exception);
}

TEST_F(ExportCells, RiskTypeColoursMarkThreatsAndOpportunities) {
  ExcelWorksheet sheet = Sheet();
  SetRiskTypeColoursByAddress(sheet, "C3:C1003");
  ASSERT_EQ(Model().ConditionalFills().size(), 2u);
  EXPECT_EQ(Model().ConditionalFills()[0].text, "Threat");
  EXPECT_EQ(Model().ConditionalFills()[0].fillIndex, 22);
  EXPECT_EQ(Model().ConditionalFills()[1].text, "Opportunity");
  EXPECT_EQ(Model().ConditionalFills()[1].fillIndex, 37);
  // A malformed address throws here, unlike BlockAddress, which answers a bad column with an empty
  // string.
  EXPECT_THROW(SetRiskTypeColoursByAddress(sheet, "not an address"), std::exception);
}

}  // namespace
}  // namespace quel
