// The escalation grid: one row per escalation period of the plan.
#include "document/resources/rates_grid.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"

namespace quel {

// Sets up the fixed heading row and routes ended edits to ValidateEdit. Fill picks the entry to
// show, and an edit is written straight to the plan, with grid row r standing for period r - 1.
CGridRates::CGridRates(CBrenmoDoc& document) : document_(document) {
  cells_.SetSize(1, 2);
  cells_.SetFixedRowCount(1);
  cells_.SetItemText(0, 0, LoadResString(kStrProfileChangeDate));
  cells_.SetItemText(0, 1, LoadResString(kStrValue));
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return ValidateEdit(row, column, text);
  });
}

void CGridRates::Fill(int resource, int entry) {
  const CResource* record = document_.GetRecords().TryGetResource(resource);
  // With an unknown resource or position the entry shown before stays, and edits still go to it.
  if (record == nullptr || entry < 0 || entry >= record->SubResourceCount()) return;
  // Kept as positions and not as a pointer, so that ValidateEdit looks the record up afresh if it
  // has moved.
  resource_ = resource;
  entry_ = entry;
  const CSubResourceEntry& shown = record->SubResources[static_cast<std::size_t>(entry)];
  const SubResourceProfiles& profiles = document_.GetProfiles();
  const auto dates = profiles.GetDates();
  const int periods = profiles.GetPeriodCount();
  cells_.SetRowCount(1 + periods);
  for (int period = 0; period < periods; ++period) {
    const int row = period + 1;
    // The dates are the plan's: the first column is fixed.
    cells_.SetItemText(row, 0, period == 0 ? LoadResString(kStrInitialValue)
                                           : document_.FormatDate(dates[static_cast<std::size_t>(period)], false));
    cells_.SetReadOnly(row, 0, true);
    cells_.SetItemText(row, 1, document_.FormatDecimalTrimmed(document_.GetSubResourceAmount(shown, period)));
    cells_.Cell(row, 1)->format |= kTextRight;
  }
  if (width_ > 0) cells_.ExpandColumnsToFit(width_);
}

// Returns true for cells it does not handle as well, without writing anything to the plan.
bool CGridRates::ValidateEdit(int row, int column, const std::string& text) {
  if (row <= 0 || row >= cells_.RowCount() || column != 1) return true;
  CResource* record = document_.GetRecords().TryGetResource(resource_);
  if (record == nullptr || entry_ < 0 || entry_ >= record->SubResourceCount()) return true;
  CSubResourceEntry& entry = record->SubResources[static_cast<std::size_t>(entry_)];
  // A delete request sets the value to 0; the row stays, because the periods belong to the whole
  // plan.
  const double value = text == kDeleteRowText ? 0.0 : document_.ParseNumber(text, true);
  document_.SetSubResourceProfileValue(entry, row - 1, value);
  cells_.SetItemText(row, 1, document_.FormatDecimalTrimmed(value));
  // Row 1 is period 0, whose value the entry also holds as its Amount. Both are written before the
  // refresh hook runs, so the dialog finds them in agreement.
  if (row == 1) {
    entry.Amount = value;
    if (refresh_) refresh_();
  }
  return true;
}

}  // namespace quel
