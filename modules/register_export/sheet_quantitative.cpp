// The "Quantitative Risks" and "Task Impacts" sheets: per scenario
// ("Pre-mitigation", then "Post-mitigation") a block of rows with the
// scenario's name on its first row and one empty row after it. Risks that
// are deleted are left out by the same rule as on the qualitative sheets.

#include "modules/common/register_toolbox.h"
#include "modules/register_export/export_run.h"
#include "modules/register_export/sheet_writers.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {
namespace {

constexpr int kQuantShade = 19;
// Each string serves both as the name of the element to look up under a risk and as the label in
// column A, so rewording a label would also stop its elements from being found.
constexpr const char* kScenarios[] = {"Pre-mitigation", "Post-mitigation"};

// The risks' elements for one scenario, each with its risk.
struct ScenarioItem {
  CXmlNodeWrapper risk;
  CXmlNodeWrapper element;
};

// Deleted risks and risks without an element for the scenario give no item. The risk is kept
// beside its element because the ID, title and response are read from the risk itself.
std::vector<ScenarioItem> ScenarioElements(const ExportContext& context, std::string_view scenario) {
  std::vector<ScenarioItem> items;
  for (const CXmlNodeWrapper& risk : context.riskNodes) {
    if (IsDeletedStatus(context.elements.RawText(risk, "Status"))) continue;
    const CXmlNodeWrapper element = context.elements.Find(risk, scenario);
    if (element.IsValid()) items.push_back({risk, element});
  }
  return items;
}

// Flattens the impacts to one item each, repeating the risk: two risks with two and one impacts
// give three items, the first two sharing a risk. The items come from ScenarioElements, so deleted
// risks are already gone.
std::vector<ScenarioItem> ScenarioTaskImpacts(const ExportContext& context, std::string_view scenario) {
  std::vector<ScenarioItem> items;
  for (const ScenarioItem& item : ScenarioElements(context, scenario)) {
    for (const CXmlNodeWrapper& impact :
         context.elements.Children(context.elements.Find(item.element, "Quantitative/TaskImpacts"), "TaskImpact")) {
      items.push_back({item.risk, impact});
    }
  }
  return items;
}

// The register's percentage as the fraction the percent format shows, taken
// to 15 significant digits as a typed number would be (7 gives 0.07, not
// 0.07000000000000001).
double ProbabilityFraction(const std::string& text) {
  return StrToDouble(RegisterNumberText(StrToDouble(text) / 100.0));
}

// One scenario's block: its name on the first row, a row per item (the
// risk's ID in column B, the rest from `writeRow`), then one empty row.
template <typename WriteRow>
void WriteScenarioBlock(ExportContext& context, ExcelWorksheet& sheet, const char* scenario, int& row,
                        const std::vector<ScenarioItem>& items, std::string_view progressText, WriteRow writeRow) {
  // Written before the loop, so the name shares the first item's row and appears even when there
  // are no items. Two items starting at row 3 fill rows 3 and 4, and the next block begins at 6.
  // With no items the name stands alone on row 3 and the next block begins at 4.
  SetCellText(sheet, row, 1, scenario);
  const int count = static_cast<int>(items.size());
  // Set per block, so the progress count starts again with each scenario.
  context.progress.SetMaxValue(count);
  int item = 1;
  for (const ScenarioItem& entry : items) {
    const std::string id = context.elements.Text(entry.risk, "ID");
    ReportItem(context, item, progressText, {scenario, id, std::to_string(item), std::to_string(count)});
    SetCellText(sheet, row, 2, id);
    writeRow(entry, row);
    ++row;
    ++item;
  }
  // `row` is the caller's variable, and this step is what places the following scenario's block.
  ++row;
}

void WriteScenarioRisks(ExportContext& context, ExcelWorksheet& sheet, const char* scenario, int& row) {
  const RegisterElements& elements = context.elements;
  WriteScenarioBlock(context, sheet, scenario, row, ScenarioElements(context, scenario),
                     "(%x) Exporting Quantitative Risk - %x (%x of %x)", [&](const ScenarioItem& entry, int at) {
                       SetCellText(sheet, at, 3, elements.Text(entry.risk, "Title"));
                       // Stored as a number while the neighbouring cells are set through
                       // SetCellText, because column D carries a percent format: "25" in the
                       // register becomes 0.25.
                       const std::string probability = elements.RawText(entry.element, "Quantitative/Probability");
                       sheet.Cells(static_cast<std::uint32_t>(at), 4)
                           .SetValue(CellValue::OfNumber(ProbabilityFraction(probability)));
                       SetCellText(sheet, at, 5, elements.Text(entry.risk, "ResponseTotalCost"));
                       SetCellText(sheet, at, 6, elements.Text(entry.risk, "ResponseTitle"));
                     });
}

// The element of each task impact column from C on, in column order.
constexpr const char* kTaskImpactPaths[] = {"TaskID",       "DurationShape",     "DurMin",          "DurLikely",
                                            "DurMax",       "CostShape",         "CostMin",         "CostLikely",
                                            "CostMax",      "Correlate",         "CorrelateExistence", "LinkInSeries",
                                            "EnteredDurMin", "EnteredDurLikely", "EnteredDurMax",   "EnteredCostMin",
                                            "EnteredCostLikely", "EnteredCostMax"};
// The 18 paths above start at column 3, so the last one falls in column 3 + 18 - 1 = 20. A path
// added or removed changes this number, the titles and the fixed column ranges in
// WriteTaskImpactsSheet.
constexpr int kTaskImpactLastColumn = 20;

void WriteScenarioTaskImpacts(ExportContext& context, ExcelWorksheet& sheet, const char* scenario, int& row) {
  const RegisterElements& elements = context.elements;
  WriteScenarioBlock(context, sheet, scenario, row, ScenarioTaskImpacts(context, scenario),
                     "(%x) Exporting Task Impacts for Risk - %x (%x of %x)", [&](const ScenarioItem& entry, int at) {
                       int column = 3;
                       for (const char* path : kTaskImpactPaths) {
                         // The column advances even when the element is missing, so an absent
                         // value leaves an empty cell and does not shift the later ones to the
                         // left.
                         SetCellText(sheet, at, column++, elements.Text(entry.element, path));
                       }
                     });
}

}  // namespace

void WriteQuantitativeRisksSheet(ExportContext& context) {
  ExcelWorksheet& sheet = context.workbook.Sheet(ExportSheet::QuantitativeRisks);
  SelectSheet(sheet);
  sheet.SetName("Quantitative Risks");
  const std::string last = std::to_string(kFormatLastRow);
  // The text format goes on first, since the percent and currency formats for columns D and E are
  // laid over part of the same range further down.
  SetNumberFormatByAddress(sheet, "A1:Z" + last, std::string(kTextFormat));
  MergeByAddress(sheet, "A1:F1", true);
  ShadeByAddress(sheet, "A1:F2", kQuantShade);
  const char* titles[] = {"Scenario Name", "ID", "Title", "Probability", "Mitigation Cost", "Mitigation Actions"};
  for (int column = 1; column <= 6; ++column) SetCellText(sheet, 2, column, titles[column - 1]);
  SetNumberFormatByAddress(sheet, "D3:D" + last, std::string(kPercentFormat));
  SetNumberFormatByAddress(sheet, "E3:E" + last, context.currencyFormat);
  SetTitleRowsBold(sheet);
  // Passed by reference through both scenarios, so the second block continues where the first one
  // stopped.
  int row = 3;
  for (const char* scenario : kScenarios) WriteScenarioRisks(context, sheet, scenario, row);
  DrawBordersByAddress(sheet, "A1:F2");
  AutoFitColumns(sheet);
}

void WriteTaskImpactsSheet(ExportContext& context) {
  ExcelWorksheet& sheet = context.workbook.Sheet(ExportSheet::TaskImpacts);
  SelectSheet(sheet);
  sheet.SetName("Task Impacts");
  SetNumberFormatByAddress(sheet, "A1:Z" + std::to_string(kFormatLastRow), std::string(kTextFormat));
  // Column 14, "Link In Series", belongs to no group: it stays unmerged and has no title in row 1.
  const struct {
    int first;
    int last;
    const char* title;
  } groups[] = {{1, 3, ""}, {4, 7, "Schedule"}, {8, 11, "Cost"}, {12, 13, "Correlate"}, {15, 20, "Entered"}};
  for (const auto& group : groups) MergeAndShadeBlock(sheet, {group.first, group.last, 1, 1}, true, kQuantShade);
  // Shades both title rows across all 20 columns, which also covers column 14 and the whole of row
  // 2, left out by the group loop.
  ShadeBlock(sheet, {1, kTaskImpactLastColumn, 1, 2}, kQuantShade);
  for (const auto& group : groups) SetCellText(sheet, 1, group.first, group.title);
  const char* titles[] = {"Scenario Name", "Risk ID",     "Task ID",      "Shape",           "Minimum",
                          "Likely",        "Maximum",     "Cost Shape",   "Cost Minimum",    "Cost Likely",
                          "Cost Maximum",  "Impact Ranges", "Event Existence", "Link In Series", "Entered Min",
                          "Entered Likely", "Entered Max", "Entered Cost Min", "Entered Cost Likely", "Entered Cost Max"};
  for (int column = 1; column <= kTaskImpactLastColumn; ++column) SetCellText(sheet, 2, column, titles[column - 1]);
  const auto rows = [](int first, int last) { return CellBlock{first, last, 3, kFormatLastRow}; };
  // Columns 9 to 11 take the minimum, likely and maximum cost and 18 to 20 the entered ones. These
  // ranges, like the list columns below, follow the order of kTaskImpactPaths and must move with
  // it.
  SetNumberFormat(sheet, rows(9, 11), context.currencyFormat);
  SetNumberFormat(sheet, rows(18, 20), context.currencyFormat);
  SetDropDownList(sheet, rows(4, 4), context.lists.shapes, &context.listStore);
  SetDropDownList(sheet, rows(8, 8), context.lists.shapes, &context.listStore);
  SetDropDownList(sheet, rows(12, 13), context.lists.trueFalse, &context.listStore);
  SetDropDownList(sheet, rows(14, 14), context.lists.trueFalse, &context.listStore);
  SetTitleRowsBold(sheet);
  int row = 3;
  // Each call collects its items afresh from the risks, so the blocks share nothing but `row`.
  for (const char* scenario : kScenarios) WriteScenarioTaskImpacts(context, sheet, scenario, row);
  DrawBorders(sheet, {1, kTaskImpactLastColumn, 1, 2});
  AutoFitColumns(sheet);
}

}  // namespace quel::regexport
