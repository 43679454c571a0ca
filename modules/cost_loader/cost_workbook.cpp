/*
 * Writes the estimate rows and builds the matrix sheet, with tasks down the side and cost items
 * across the top. ReadTemplateLayout finds where the estimate begins, FillCostEstimate writes
 * below that point, and CreateMatrixSheet reads the items back from there, so these run in that
 * order. CreateMatrixSheet also fills MatrixLists, whose zero-based indexes LoadCurrentShares adds
 * to the first task row and first cost column to find a cell. The column offsets from nameColumn
 * are shared between writing and reading and have to change together.
 */
#include "modules/cost_loader/cost_workbook.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "modules/common/module_message.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::costload {

namespace {

constexpr std::string_view kTemplateMessageTitle = "Quellarion Hazard Adept";
// Excel splits a validation list at its commas, so a choice cannot contain one.
constexpr std::string_view kCostTypes = "Labor,Non Labor,Materials,Expenses";
// The same four words LoadingName can give, so a recognised loading is among the choices offered
// for its cell.
constexpr std::string_view kLoadings = "Back,Front,Normal,Spread";
// Below this an item counts as wholly assigned.
constexpr std::string_view kUnassignedThreshold = "0.000001";
constexpr int kAllAssignedColour = 4;
constexpr int kUnassignedColour = 3;
constexpr int kShareBlockColour = 35;
constexpr int kLastPaletteColour = 56;

// Takes sheet positions counted from 1 and converts them to the zero-based ones RangeReferenceText
// expects: 8, 2, 8, 5 becomes {7, 1} to {7, 4}, the cells B8 to E8.
std::string CellsText(std::uint32_t firstRow, std::uint32_t firstColumn, std::uint32_t lastRow,
                      std::uint32_t lastColumn) {
  return RangeReferenceText({{firstRow - 1, firstColumn - 1}, {lastRow - 1, lastColumn - 1}});
}

ExcelRange MatrixRange(ExcelWorksheet& sheet, std::uint32_t firstRow, std::uint32_t firstColumn,
                       std::uint32_t lastRow, std::uint32_t lastColumn) {
  return *sheet.range(CellsText(firstRow, firstColumn, lastRow, lastColumn));
}

// The list is offered; other input is taken without a word.
void OfferChoices(ExcelRange cell, std::string_view choices) {
  ExcelValidation validation = cell.Validation();
  // Excel refuses to add a validation to a cell that already has one, so any rule from the
  // template goes first.
  validation.Delete();
  validation.Add(xlValidateList, xlValidAlertStop, xlBetween, choices);
  validation.SetShowInput(false);
  validation.SetShowError(false);
}

// Two spaces per level, so level 2 gives four. A negative level is raised to 0, since converting
// it to size_t would ask for an enormous string.
std::string Indent(int level) { return std::string(static_cast<std::size_t>(std::max(level, 0)) * 2, ' '); }

// A cell's value as the text it shows; numbers in their shortest form.
std::string ShownText(const CellValue& value) {
  if (value.type == CellType::Number || value.type == CellType::Date || value.type == CellType::Boolean) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room. A resource named "42" that the sheet holds as a number comes back as "42" and still
    // matches by name.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.number);
    return std::string(buffer, result.ptr);
  }
  return value.text;
}

double NumberOf(const CellValue& value) {
  if (value.type == CellType::Number || value.type == CellType::Date || value.type == CellType::Boolean)
    return value.number;
  double number = 0.0;
  const std::string& text = value.text;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text has to be a number: "12.5" gives 12.5, while "12.5 days" and an empty cell give
  // 0.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? number : 0.0;
}

void FillMatrixTasks(ExcelWorksheet& sheet, const std::string& planPath, const std::vector<MatrixTask>& tasks,
                     MatrixLists& lists) {
  sheet.Cells(1, 1).SetValue(CellValue::OfText("Plan:"));
  sheet.Cells(1, 2).SetValue(CellValue::OfText(planPath));
  sheet.Cells(kMatrixHeaderRow, 2).SetValue(CellValue::OfText("ID"));
  sheet.Cells(kMatrixHeaderRow, 3).SetValue(CellValue::OfText("Description"));
  sheet.Cells(kMatrixHeaderRow, 4).SetValue(CellValue::OfText("Duration"));
  sheet.Cells(kMatrixHeaderRow, 5).SetValue(CellValue::OfText("Start"));
  sheet.Rows(kMatrixHeaderRow).Font().SetBold(true);
  lists.taskIds.reserve(tasks.size());
  lists.taskRows.reserve(tasks.size());
  std::uint32_t row = kMatrixFirstTaskRow;
  for (const MatrixTask& task : tasks) {
    ExcelRange id = sheet.Cells(row, 2);
    // The text format is set before the value, so an ID such as "0010" keeps its leading zeros.
    id.SetNumberFormat("@");
    id.SetValue(CellValue::OfText(task.id));
    sheet.Cells(row, 3).SetValue(CellValue::OfText(Indent(task.level) + task.description));
    sheet.Cells(row, 4).SetValue(CellValue::OfNumber(task.remainingDuration));
    ExcelRange start = sheet.Cells(row, 5);
    start.SetValue(CellValue::OfDate(task.earlyStart));
    start.SetNumberFormat("dd/mm/yyyy;@");
    if (task.summary) MatrixRange(sheet, row, 2, row, 5).Interior().SetColorIndex(SummaryColourIndex(task.level));
    // Uses the size before the push as the index, so the first task, on sheet row 8, gets 0. A
    // repeated ID keeps its first row but still takes a place in taskIds, which keeps indexes and
    // rows in step.
    lists.taskRows.try_emplace(task.id, lists.taskIds.size());
    lists.taskIds.push_back(task.id);
    ++row;
  }
  // Each summary's detail rows (the deeper rows right below it) become one
  // group, so nested summaries give nested groups.
  bool grouped = false;
  // For levels 0, 1, 2, 2, 1 on rows 8 to 12, the first task groups rows 9 to 12 and the second
  // groups rows 10 to 11. Writing the bound as i + 1 avoids the wrap that size() - 1 would give
  // for an empty list.
  for (std::size_t i = 0; i + 1 < tasks.size(); ++i) {
    std::size_t j = i + 1;
    while (j < tasks.size() && tasks[j].level > tasks[i].level) ++j;
    if (j == i + 1) continue;
    const auto first = static_cast<std::uint32_t>(kMatrixFirstTaskRow + i + 1);
    const auto last = static_cast<std::uint32_t>(kMatrixFirstTaskRow + j - 1);
    sheet.range(std::to_string(first) + ":" + std::to_string(last))->Group();
    grouped = true;
  }
  if (grouped) {
    ExcelOutline outline = sheet.Outline();
    outline.SetAutomaticStyles(false);
    // Each summary stands above its details here, whereas Excel by default expects it below and
    // would put the outline buttons at the wrong end of the group.
    outline.SetSummaryRow(xlSummaryAbove);
    outline.SetSummaryColumn(xlRight);
  }
}

void FillMatrixCostItems(ExcelWorkbook& book, ExcelWorksheet& sheet, const TemplateLayout& layout,
                         std::size_t taskCount, MatrixLists& lists) {
  sheet.Cells(3, 5).SetValue(CellValue::OfText("Cost ID"));
  sheet.Cells(4, 5).SetValue(CellValue::OfText("Description"));
  sheet.Cells(5, 5).SetValue(CellValue::OfText("Cost"));
  sheet.Cells(6, 5).SetValue(CellValue::OfText(""));
  sheet.range("E3:E6")->Font().SetBold(true);
  lists.itemNames.clear();
  lists.itemTotals.clear();
  lists.itemColumns.clear();
  const std::unique_ptr<ExcelWorksheet> estimate = book.Sheets().Item(layout.sheetName);
  // Reads whatever the sheet holds from the first estimate row down to the first blank name, which
  // ends the list. Without the estimate sheet there are no items.
  for (std::uint32_t row = layout.FirstEstimateRow(); estimate != nullptr; ++row) {
    const CellValue name = estimate->Cells(row, layout.nameColumn).Value();
    if (name.type == CellType::Empty || (name.type == CellType::Text && name.text.empty())) break;
    // The count so far gives the column, so the third item lands in column 8. The item is pushed
    // further down, after its cells are written.
    const std::uint32_t column = kMatrixFirstCostColumn + static_cast<std::uint32_t>(lists.itemNames.size());
    // Offset 3 is where FillCostEstimate puts the cost, and offset 1, used below, is the
    // description.
    const CellValue cost = estimate->Cells(row, layout.nameColumn + 3).Value();
    sheet.Cells(3, column).SetValue(name);
    sheet.Cells(4, column).SetValue(estimate->Cells(row, layout.nameColumn + 1).Value());
    ExcelRange costCell = sheet.Cells(5, column);
    costCell.SetValue(cost);
    costCell.SetNumberFormat("#,##0.00");
    lists.itemColumns.try_emplace(ShownText(name), lists.itemNames.size());
    lists.itemNames.push_back(ShownText(name));
    lists.itemTotals.push_back(NumberOf(cost));
  }
  sheet.Select();
  const auto items = static_cast<std::uint32_t>(lists.itemNames.size());
  const auto tasks = static_cast<std::uint32_t>(taskCount);
  if (items > 0) {
    const std::uint32_t lastColumn = kMatrixFirstCostColumn + items - 1;
    ExcelRange unassigned = MatrixRange(sheet, 6, kMatrixFirstCostColumn, 6, lastColumn);
    ExcelFormatConditions conditions = unassigned.FormatConditions();
    conditions.Delete();
    // The two rules meet at the threshold without a gap: 0.25 left over gets the second colour,
    // while a rounding remainder such as 0.0000000001 gets the first.
    if (auto none = conditions.Add(xlCellValue, xlLess, kUnassignedThreshold)) none->SetInteriorColorIndex(kAllAssignedColour);
    if (auto some = conditions.Add(xlCellValue, xlGreaterEqual, kUnassignedThreshold))
      some->SetInteriorColorIndex(kUnassignedColour);
    unassigned.SetNumberFormat("0.0%");
    // Summed down to the last task row, however many tasks there are.
    unassigned.SetFormulaR1C1("=IF(R[-1]C[0]=0,0,1-(SUM(R[1]C[0]:R[" + std::to_string(tasks + 1) + "]C[0])))");
    // Without tasks the last row would work out as 7, above the first, and the block would spill
    // onto the header row.
    if (tasks > 0) {
      ExcelRange block = MatrixRange(sheet, kMatrixFirstTaskRow, kMatrixFirstCostColumn,
                                     kMatrixFirstTaskRow + tasks - 1, lastColumn);
      block.SetNumberFormat("0.0%");
      block.Interior().SetColorIndex(kShareBlockColour);
    }
  }
  // FreezePanes splits at the selected cell of the active sheet, so the sheet and then this cell
  // are selected first. The headings above row 8 and the task columns left of F stay in view.
  sheet.Cells(kMatrixFirstTaskRow, kMatrixFirstCostColumn).Select();
  ExcelWindow window = book.Application().ActiveWindow();
  window.SetFreezePanes(true);
  window.SetZoom(85);
  sheet.Cells(1, 3).SetColumnWidth(20);
  sheet.Cells(1, 5).SetColumnWidth(11);
  ExcelButton button = sheet.Buttons().Add(22, 20, 150, 30);
  button.SetOnAction(kLoadCostsMacro);
  button.SetCaption(kLoadCostsCaption);
}

}  // namespace

// The maps hold indexes into the vectors, so all five are emptied together; a leftover entry would
// point at another task or item.
void MatrixLists::Clear() {
  taskIds.clear();
  taskRows.clear();
  itemNames.clear();
  itemTotals.clear();
  itemColumns.clear();
}

// Level 0 gives 20 and level 3 gives 26; from level 18 on the result stays at 56. Negative levels
// count as 0.
int SummaryColourIndex(int level) { return std::min(20 + 2 * std::max(level, 0), kLastPaletteColour); }

std::optional<TemplateLayout> ReadTemplateLayout(ExcelApplication& excel, const std::string& templatePath) {
  const std::unique_ptr<ExcelNames> names = excel.Names();
  // Each step passes a null on, so a missing name and a name that refers to no range end in the
  // one message below.
  const std::unique_ptr<ExcelName> name = names != nullptr ? names->Item(kEstimateTopLeftName) : nullptr;
  const std::unique_ptr<ExcelRange> range = name != nullptr ? name->RefersToRange() : nullptr;
  if (range == nullptr) {
    ShowModuleMessage(kTemplateMessageTitle,
                      "The report template must contain the name " + std::string(kEstimateTopLeftName) +
                          ".\r\nPlease check the template in " + templatePath + ", and try again.",
                      PromptButtons::Ok, PromptIcon::None);
    return std::nullopt;
  }
  return TemplateLayout{range->Row(), range->Column(), range->Worksheet().Name()};
}

// Counting from nameColumn, the columns are name, description, cost type, cost, loading,
// distribution, then the minimum, most likely and maximum factors. With names in B the factors
// fall in H to J. A factor without a value leaves its cell as the template has it.
void FillCostEstimate(ExcelWorkbook& book, const TemplateLayout& layout, const std::vector<EstimateRow>& rows) {
  const std::unique_ptr<ExcelWorksheet> sheet = book.Sheets().Item(layout.sheetName);
  if (sheet == nullptr) return;
  const std::uint32_t c = layout.nameColumn;
  std::uint32_t row = layout.FirstEstimateRow();
  for (const EstimateRow& item : rows) {
    sheet->Cells(row, c).SetValue(CellValue::OfText(item.name));
    sheet->Cells(row, c + 1).SetValue(CellValue::OfText(item.description));
    ExcelRange costType = sheet->Cells(row, c + 2);
    costType.SetValue(CellValue::OfText(item.costType));
    OfferChoices(costType, kCostTypes);
    ExcelRange loading = sheet->Cells(row, c + 4);
    loading.SetValue(CellValue::OfText(item.loading));
    OfferChoices(loading, kLoadings);
    sheet->Cells(row, c + 3).SetValue(CellValue::OfNumber(item.cost));
    sheet->Cells(row, c + 5).SetValue(CellValue::OfText(item.distributionName));
    if (item.minimumFactor) sheet->Cells(row, c + 6).SetValue(CellValue::OfNumber(*item.minimumFactor));
    if (item.mostLikelyFactor) sheet->Cells(row, c + 7).SetValue(CellValue::OfNumber(*item.mostLikelyFactor));
    if (item.maximumFactor) sheet->Cells(row, c + 8).SetValue(CellValue::OfNumber(*item.maximumFactor));
    ++row;
  }
}

void CreateMatrixSheet(ExcelWorkbook& book, const TemplateLayout& layout, const std::string& planPath,
                       const std::vector<MatrixTask>& tasks, MatrixLists& lists) {
  ExcelWorksheet sheet = book.Sheets().Add();
  sheet.SetName(kMatrixSheetName);
  // The quotes are required because the sheet name contains a space and a hyphen. R3C2 is written
  // out, so it has to be changed along with kMatrixTopRow.
  book.Names().Add(kMatrixTopLeftName, "='" + std::string(kMatrixSheetName) + "'!R3C2");
  // FillMatrixTasks numbers tasks by the size of taskIds, so entries left from an earlier matrix
  // would shift each new index off its row.
  lists.Clear();
  FillMatrixTasks(sheet, planPath, tasks, lists);
  FillMatrixCostItems(book, sheet, layout, tasks.size(), lists);
}

void LoadCurrentShares(ExcelWorkbook& book, const std::vector<TaskCosts>& planTasks, const MatrixLists& lists) {
  const std::unique_ptr<ExcelWorksheet> sheet = book.Sheets().Item(kMatrixSheetName);
  if (sheet == nullptr) return;
  for (const TaskCosts& task : planTasks) {
    const auto row = lists.taskRows.find(task.id);
    // A task the view does not show has no row. Its cost is left out, and so remains part of the
    // item's unassigned percentage.
    if (row == lists.taskRows.end()) continue;
    for (const auto& [resource, remainingCost] : task.assignments) {
      const auto column = lists.itemColumns.find(resource);
      if (column == lists.itemColumns.end()) continue;
      const double total = lists.itemTotals[column->second];
      // A remaining cost of 2,500 out of a total of 10,000 is stored as 0.25 and shown as 25.0%.
      // An item with no cost gives each task assigned to it a full share, which avoids dividing by
      // zero.
      const double share = total == 0.0 ? 1.0 : remainingCost / total;
      sheet->Cells(kMatrixFirstTaskRow + static_cast<std::uint32_t>(row->second),
                   kMatrixFirstCostColumn + static_cast<std::uint32_t>(column->second))
          .SetValue(CellValue::OfNumber(share));
    }
  }
}

}  // namespace quel::costload
