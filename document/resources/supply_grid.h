#pragma once
// The supply grid of the plan's "Resources" dialog, apart from its window:
// the dated supply amounts of a resource whose supply is a profile, kept in
// date order, and a trailing entry row in which typing a date adds a row.
#include <string>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;
class CResource;

class CGridSupply {
 public:
  explicit CGridSupply(CBrenmoDoc& document);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The width the columns are widened to fill.
  void SetWidth(int width) { width_ = width; }

  // Shows the resource's profile (-1, or a resource without a profiled
  // supply: the grid disabled with its header alone).
  void Fill(int resource);
  void AddEntryRow();
  int ShownResource() const { return resource_; }
  bool IsEnabled() const { return enabled_; }

  // An ended edit: true takes it, false refuses it (the cell keeps its old
  // text).
  bool ValidateEdit(int row, int column, const std::string& text);

 private:
  // Fills again with the focus cell put back.
  void Refill();

  CBrenmoDoc& document_;
  GridCellModel cells_;
  int resource_ = -1;
  int width_ = 0;
  bool enabled_ = false;
};

// The amount a new profile row dated `date` starts with: the amount in force
// at that date (the latest row dated before it), or the resource's constant
// supply when no row is earlier.
double NewSupplyRowAmount(const CResource& resource, int date);

}  // namespace quel
