#pragma once
// The Resource Uncertainty page of the task details box: a list of the
// task's assignments, each with a box that switches its quantity risk (or
// gives it its quick risk), and the selected assignment's risk edited in
// the distribution grid as on the duration page.
#include "document/task_edit/risk/risk_distribution_page.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CTaskBoxRiskResources;

// The assignment list: a title row, then per assignment a check-box cell
// and "* " (risk on), the resource's ID and description. The row data of
// column 1 is the assignment's record index.
class CRiskSelResGrid {
 public:
  explicit CRiskSelResGrid(CTaskBoxRiskResources& page);
  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The focus moved to the cell.
  void FocusCell(int row, int column);

 private:
  CTaskBoxRiskResources& page_;
  GridCellModel cells_;
};

class CTaskBoxRiskResources final : public CTaskBoxRiskDistributionPage {
 public:
  static constexpr int kCheckColumnWidth = 25;

  explicit CTaskBoxRiskResources(IDeferredCalls& calls);

  int GetPageId() const override;
  // Rebuilds the list, keeps the selected row where it can and shows its
  // assignment's risk.
  void UpdatePage() override;

  CRiskSelResGrid& List() { return list_; }
  // The selected list row, 1 on; -1 for none.
  int SelectedRow() const { return selectedRow_; }
  bool IsListEnabled() const { return listEnabled_; }

  // The list's focus moved to an assignment row.
  void SelectRow(int row);
  // The box of an assignment row changed; refused (the box set back, with
  // the message) while a risk analysis runs.
  bool CheckChanged(int row, bool checked);

 private:
  // Shows the risk of the selected row's assignment.
  void ShowSelected();

  CRiskSelResGrid list_;
  int selectedRow_ = -1;
  bool listEnabled_ = false;
};

}  // namespace quel
