#pragma once
// The Dates page of the task details box: the task's start dates and its
// finish dates side by side in two grids (current, actual, baseline, early,
// late, total and free float). Actual dates are editable as the task's type
// allows, baseline dates always; each edit is one undo step named after
// its field.
#include <string>

#include "document/task_edit/task_sub_page.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CTaskBoxDates;

// Whether the task type lets the user type its actual start (or finish);
// the baseline dates are editable for every type.
bool IsActualDateEditable(int taskType, bool start);

class CDateGrid {
 public:
  static constexpr int kRows = 8;
  static constexpr int kActualRow = 2;
  static constexpr int kBaselineRow = 3;

  CDateGrid(CTaskBoxDates& page, bool start);
  CDateGrid(const CDateGrid&) = delete;
  CDateGrid& operator=(const CDateGrid&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  bool IsStartGrid() const { return start_; }
  // The task field of a row (1 to 7); -1 for the title row.
  int FieldOfRow(int row) const;

  void Build();
  void Fill(int taskType);
  bool ValidateEdit(int row, int column, const std::string& text);

 private:
  CTaskBoxDates& page_;
  GridCellModel cells_;
  bool start_;
};

class CTaskBoxDates final : public CTaskSubPage {
 public:
  CTaskBoxDates();

  int GetPageId() const override { return 1; }
  void UpdatePage() override;
  CDateGrid& StartGrid() { return start_; }
  CDateGrid& FinishGrid() { return finish_; }

  // Where the two grids go in a client of that width.
  struct GridPlaces {
    int startLeft = 0;
    int finishLeft = 0;
    int width = 0;
  };
  static GridPlaces Layout(int clientWidth);
  // Column 0 and 1 in the proportion 40 : 60 over the grid's width.
  static void FitColumns(GridCellModel& cells, int gridWidth);

 private:
  CDateGrid start_;
  CDateGrid finish_;
};

}  // namespace quel
