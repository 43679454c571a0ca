// The export's cell routines on a workbook of the spreadsheet facade.
#include <gtest/gtest.h>

#include "core/app/shell_port.h"
#include "modules/register_export/export_cells.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {
namespace {

class ExportCells : public ::testing::Test {
 protected:
  ExportCells() : application(shell, UserLocale{}), book(application.Workbooks().Add()) {}
  ExcelWorksheet Sheet() { return *book.Sheets().Item(1); }
  const quel::Sheet& Model() { return book.Model().SheetAt(0); }

  HeadlessShell shell;
  ExcelApplication application;
  ExcelWorkbook& book;
};

TEST(ExportCellNames, ColumnLettersReachTheLastColumn) {
  const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},    {52, "AZ"}, {53, "BA"},
                                               {78, "BZ"}, {79, "CA"},  {16384, "XFD"}, {0, ""},   {16385, ""}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(ColumnLetter(column), letters) << column;
  EXPECT_EQ(BlockAddress({1, 3, 2, 10}), "A2:C10");
  EXPECT_EQ(BlockAddress({0, 3, 2, 10}), "");
}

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

TEST_F(ExportCells, SetCellTextWritesTextsOnlyAndNeverClears) {
  ExcelWorksheet sheet = Sheet();
  SetCellText(sheet, 2, 3, "=SUM(A1)");
  SetCellText(sheet, 3, 3, "001");
  SetCellText(sheet, 2, 3, "");
  SetCellText(sheet, 0, 3, "x");
  SetCellText(sheet, 2, 0, "x");
  EXPECT_EQ(Model().Value(1, 2), CellValue::OfText("=SUM(A1)"));
  EXPECT_EQ(Model().Value(2, 2), CellValue::OfText("001"));
  EXPECT_EQ(Model().CellCount(), 2u);
}

TEST_F(ExportCells, BordersAreMediumOutsideThinInsideAndASingleCellStillGetsItsEdges) {
  ExcelWorksheet sheet = Sheet();
  DrawBorders(sheet, {1, 3, 1, 3});
  DrawBordersByAddress(sheet, "E5");
  const auto edges = [this](std::uint32_t row, std::uint32_t column) {
    return book.Model().Style(Model().StyleAt(row, column)).borders;
  };
  using enum BorderLine;
  // Left, top, bottom, right.
  EXPECT_EQ(edges(0, 0), (std::array<BorderLine, 4>{Medium, Medium, Thin, Thin}));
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
  SetDropDownList(sheet, {2, 2, 3, 1003}, {});
  ASSERT_EQ(Model().ListValidations().size(), 1u);
  SetDropDownList(sheet, {2, 2, 3, 1003}, {"Yes", "No"});
  ASSERT_EQ(Model().ListValidations().size(), 1u);
  EXPECT_EQ(Model().ListValidations()[0].choices, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(ExportCells, RiskTypeColoursMarkThreatsAndOpportunities) {
  ExcelWorksheet sheet = Sheet();
  SetRiskTypeColoursByAddress(sheet, "C3:C1003");
  ASSERT_EQ(Model().ConditionalFills().size(), 2u);
  EXPECT_EQ(Model().ConditionalFills()[0].text, "Threat");
  EXPECT_EQ(Model().ConditionalFills()[0].fillIndex, 22);
  EXPECT_EQ(Model().ConditionalFills()[1].text, "Opportunity");
  EXPECT_EQ(Model().ConditionalFills()[1].fillIndex, 37);
  EXPECT_THROW(SetRiskTypeColoursByAddress(sheet, "not an address"), std::exception);
}

}  // namespace
}  // namespace quel
