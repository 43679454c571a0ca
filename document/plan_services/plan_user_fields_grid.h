#pragma once
// The grid of the Plan User Fields page of the Plan Information dialog:
// a heading row and one row per plan user value (name, value, comment),
// with the page's cell rules: yes/no values become Yes/No lists when the
// focus reaches them, typed values are read and shown again by their kind,
// an unreadable date is refused with the date message, and the Delete key
// clears the value or comment column of every selected row.
#include <string>
#include <vector>

#include "document/plan_services/plan_information.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

inline constexpr int kPlanUserFieldsGridRows = 121;
inline constexpr int kPlanUserFieldNameColumn = 0;
inline constexpr int kPlanUserFieldValueColumn = 1;
inline constexpr int kPlanUserFieldCommentColumn = 2;

class CPlanUserFieldsDlgGrid {
 public:
  // Without a plan every edit is refused.
  CPlanUserFieldsDlgGrid(CBrenmoDoc* plan, const std::vector<PlanUserFieldRow>& rows);
  CPlanUserFieldsDlgGrid(const CPlanUserFieldsDlgGrid&) = delete;
  CPlanUserFieldsDlgGrid& operator=(const CPlanUserFieldsDlgGrid&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }

  // The rows selected in the grid; the Delete key clears them all.
  void SetSelectedRows(std::vector<int> rows) { selectedRows_ = std::move(rows); }
  // The focus moves to a cell: a yes/no value that may be edited becomes a
  // list of "Yes" and "No".
  void MoveFocus(int row, int column);
  // The grid's validation of an ended edit (also the Delete key's request).
  bool ValidateEdit(int row, int column, const std::string& text);

  // The rows as the page leaves them: comments from the grid, values as
  // typed; a value never edited keeps the text it came with, so that OK
  // does not rewrite a value the grid cannot show.
  std::vector<PlanUserFieldRow> Rows() const;

 private:
  int Kind(int row) const;
  std::string ClearedValue(int row) const;
  void SetValue(int row, const std::string& text);

  CBrenmoDoc* plan_;
  std::vector<PlanUserFieldRow> rows_;
  std::vector<bool> edited_;
  std::vector<int> selectedRows_;
  GridCellModel cells_;
};

}  // namespace quel
