// Build-time tool: writes the cost loading matrix's template workbook
// "CostEstimateTemplate.xlsx" with the program's own workbook writer: the
// sheet "Cost Estimate" with its column headings, and the name
// "CostEstimateTopLeft" on the first heading, below which the module
// writes one row per cost item.
#include <cstdio>
#include <string>

#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/xlsx_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <template.xlsx>\n", argv[0]);
    return 2;
  }
  using namespace quel;
  Workbook book;
  Sheet& sheet = book.AddSheet("Cost Estimate");
  CellStyle title;
  title.bold = true;
  title.fontSize = 14.0;
  sheet.SetValue(0, 0, CellValue::OfText("Cost Estimate"));
  sheet.SetCellStyle(0, 0, book.StyleId(title));
  CellStyle heading;
  heading.bold = true;
  heading.fillIndex = 15;
  heading.borders[static_cast<int>(BorderEdge::Bottom)] = BorderLine::Thin;
  const std::uint32_t headingStyle = book.StyleId(heading);
  static constexpr const char* kHeadings[] = {"Cost Item", "Description", "Cost Type", "Cost", "Loading",
                                              "Distribution", "Minimum Factor", "Most Likely Factor",
                                              "Maximum Factor"};
  static constexpr double kWidths[] = {18, 30, 14, 14, 10, 12, 14, 16, 14};
  constexpr std::uint32_t kHeadingRow = 2;
  constexpr std::uint32_t kFirstColumn = 1;
  for (std::uint32_t i = 0; i < std::size(kHeadings); ++i) {
    sheet.SetValue(kHeadingRow, kFirstColumn + i, CellValue::OfText(kHeadings[i]));
    sheet.SetCellStyle(kHeadingRow, kFirstColumn + i, headingStyle);
    sheet.SetColumnWidth(kFirstColumn + i, kWidths[i]);
  }
  book.AddDefinedName({"CostEstimateTopLeft", "'Cost Estimate'!$B$3"});
  std::string error;
  if (!SaveWorkbook(book, argv[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
