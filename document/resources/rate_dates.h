#pragma once
// The "Define Escalation Dates" dialog apart from its window: one date per
// row with an empty entry row last, and on OK the plan's escalation table
// rebuilt so that every profile keeps its values at the dates that remain
// and a new date takes the values of the date before it.
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

// The rebuilt value table: `oldValues` holds one row of `oldDates.size()`
// values per profile, the first date the initial 0; a row of `initials`
// stands in for a row the old table lacks. Row-major, newDates.size()
// values per row.
std::vector<double> RebuildEscalationValues(const std::vector<int>& oldDates, const std::vector<double>& oldValues,
                                            const std::vector<int>& newDates, const std::vector<double>& initials);

class CRateDates {
 public:
  explicit CRateDates(CBrenmoDoc& document);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The plan's escalation dates after the initial one, then the entry row.
  void Initialise();
  // An ended edit: a date written back in the plan's format, or the Delete
  // request removing its row; false refuses.
  bool ValidateEdit(int row, int column, const std::string& text);
  // OK: the plan's escalation table rebuilt from the rows. Removing every
  // date asks first; false when the user keeps them.
  bool Apply();

 private:
  void AddEntryRow();

  CBrenmoDoc& document_;
  GridCellModel cells_;
};

}  // namespace quel
