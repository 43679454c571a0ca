#pragma once
// The content of the cost loading workbook, written through the
// spreadsheet application: the template's layout by its name
// "CostEstimateTopLeft", the estimate rows, the "Task-Cost Matrix" sheet
// of tasks by cost items, and each task's current share of each item.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/cost_loader/cost_items.h"

namespace quel {
class ExcelApplication;
class ExcelWorkbook;
class ExcelWorksheet;
}  // namespace quel

namespace quel::costload {

inline constexpr std::string_view kEstimateTopLeftName = "CostEstimateTopLeft";
inline constexpr std::string_view kMatrixSheetName = "Task-Cost Matrix";
inline constexpr std::string_view kMatrixTopLeftName = "MatrixTopLeft";
inline constexpr std::string_view kLoadCostsMacro = "loadCostsIntoQuellarion";
inline constexpr std::string_view kLoadCostsCaption = "Load costs into Quellarion plan";

// Rows and columns count from 1, as the sheets do.
struct TemplateLayout {
  std::uint32_t headerRow = 0;   // the row of "CostEstimateTopLeft"
  std::uint32_t nameColumn = 0;  // its column; the estimate's columns follow it
  std::string sheetName;         // the sheet it is on
  std::uint32_t FirstEstimateRow() const { return headerRow + 1; }
};

inline constexpr std::uint32_t kMatrixTopRow = 3;
inline constexpr std::uint32_t kMatrixFirstCostColumn = 6;
inline constexpr std::uint32_t kMatrixHeaderRow = kMatrixTopRow + 4;
inline constexpr std::uint32_t kMatrixFirstTaskRow = kMatrixTopRow + 5;

// One row of the matrix: a task the view shows, in the view's order.
struct MatrixTask {
  std::string id;
  std::string description;
  std::int32_t remainingDuration = 0;
  double earlyStart = 0.0;  // a date serial
  bool summary = false;
  int level = 0;  // outline level, 0 for top-level tasks
};

// A task of the plan with its assignments' resource names and remaining costs.
struct TaskCosts {
  std::string id;
  std::vector<std::pair<std::string, double>> assignments;
};

// The matrix's lists: task IDs by row, cost items by column, each with a
// lookup that finds the first equal entry (exact comparison).
struct MatrixLists {
  std::vector<std::string> taskIds;
  std::unordered_map<std::string, std::size_t> taskRows;
  std::vector<std::string> itemNames;
  std::vector<double> itemTotals;
  std::unordered_map<std::string, std::size_t> itemColumns;
  void Clear();
};

// The layout, or none after "The report template must contain the name
// CostEstimateTopLeft." (title "Quellarion Hazard Adept") naming the
// template path.
std::optional<TemplateLayout> ReadTemplateLayout(ExcelApplication& excel, const std::string& templatePath);

void FillCostEstimate(ExcelWorkbook& book, const TemplateLayout& layout, const std::vector<EstimateRow>& rows);

// Adds the sheet and its name, the task rows and the cost item columns read
// back from the estimate rows.
void CreateMatrixSheet(ExcelWorkbook& book, const TemplateLayout& layout, const std::string& planPath,
                       const std::vector<MatrixTask>& tasks, MatrixLists& lists);

void LoadCurrentShares(ExcelWorkbook& book, const std::vector<TaskCosts>& planTasks, const MatrixLists& lists);

// The summary row's fill: colour index 20 + 2 x its level, the deepest
// levels keeping the palette's last colour.
int SummaryColourIndex(int level);

}  // namespace quel::costload
