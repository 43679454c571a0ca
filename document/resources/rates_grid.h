#pragma once
// The escalation grid of the plan's "Resources" dialog, apart from its
// window: the values of one escalated sub-resource entry, one row per
// escalation period of the plan ("initial value", then each escalation
// date). The dates are edited in "Define Escalation Dates" only.
#include <functional>
#include <string>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

class CGridRates {
 public:
  explicit CGridRates(CBrenmoDoc& document);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The dialog's refresh, run after the initial value changed.
  void SetRefreshHook(std::function<void()> hook) { refresh_ = std::move(hook); }
  // The width the columns are widened to fill.
  void SetWidth(int width) { width_ = width; }

  // Shows the values of entry `entry` (its position in the resource's list);
  // nothing changes unless both name a sub-resource entry of the plan.
  void Fill(int resource, int entry);
  int ShownResource() const { return resource_; }
  int ShownEntry() const { return entry_; }
  // Whether the dialog shows the grid (the selection decides).
  bool IsShown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

  // An ended edit of a value: true takes it.
  bool ValidateEdit(int row, int column, const std::string& text);

 private:
  CBrenmoDoc& document_;
  GridCellModel cells_;
  int resource_ = -1;
  int entry_ = -1;
  int width_ = 0;
  bool shown_ = false;
  std::function<void()> refresh_;
};

}  // namespace quel
