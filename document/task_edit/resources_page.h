#pragma once
// The Resources page of the task details box: the task's assignments with
// their quantities and costs in one grid, and an entry row where a typed
// resource is assigned. Every edit rebuilds one assignment list field
// (32 amounts, 53 budget, 54 remaining, 56 actual units, 185 loadings) and
// commits it through the page protocol, one undo step named after the
// field.
#include <string>

#include "document/task_edit/task_sub_page.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CTaskBoxResources;

class CTaskResGrid2 {
 public:
  static constexpr int kColumns = 13;
  static constexpr int kStoredColumns = 12;
  static constexpr int kFirstAssignmentRow = 2;
  enum Column : int {
    kResource = 0,
    kUnitOfMeasure = 1,
    kLoading = 2,
    kUnitsPerPeriod = 3,
    kRemainingUnits = 4,
    kBudgetUnits = 5,
    kEarnedUnits = 6,
    kActualUnits = 7,
    kRemainingCost = 8,
    kBudgetCost = 9,
    kEarnedCost = 10,
    kActualCost = 11,
    kAmount = 12,
  };

  explicit CTaskResGrid2(CTaskBoxResources& page);
  CTaskResGrid2(const CTaskResGrid2&) = delete;
  CTaskResGrid2& operator=(const CTaskResGrid2&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  int EntryRow() const { return cells_.RowCount() - 1; }
  // The width the grid shows its columns in (for fitting them).
  void SetClientWidth(int width) { clientWidth_ = width; }

  // Titles, headings and their colours.
  void Build();
  void Fill();
  void SetFocusCell(int row, int column);
  bool ValidateEdit(int row, int column, const std::string& text);
  bool SortItems(int column, bool ascending) { return column >= 0 && cells_.SortItems(column, ascending); }

  // The list text of the rows naming a resource: "ID[value]" of the value
  // column, the edited row's value replaced by `value` when given.
  std::string BuildListText(int valueColumn, int editedRow = -1, const double* value = nullptr) const;

 private:
  bool Commit(int fieldId, const std::string& text, bool report);
  void SaveWidths() const;

  CTaskBoxResources& page_;
  GridCellModel cells_;
  int clientWidth_ = 0;
  bool filling_ = false;
};

class CTaskBoxResources final : public CTaskSubPage {
 public:
  CTaskBoxResources();

  int GetPageId() const override { return 4; }
  void OnInitDialog() { grid_.Build(); }
  void UpdatePage() override;
  CTaskResGrid2& Grid() { return grid_; }

 private:
  CTaskResGrid2 grid_;
};

// The profile section of the page's column widths.
inline constexpr char kTaskResourcesWidthSection[] = "TaskDetails\\ResourcesTab";

}  // namespace quel
