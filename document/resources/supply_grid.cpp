// The supply grid: a profiled supply's dated amounts, kept in date order.
#include "document/resources/supply_grid.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

// Shows a resource's dated supply points and writes edits of them back to its record. Fill puts
// point n on row n + 1, and ValidateEdit relies on that match, so a date change sorts the points
// and refills the whole grid. NewSupplyRowAmount depends on the same date order, as the last
// earlier point it meets wins. With points of 2 at date 10 and 5 at date 20, a new row dated 20
// starts with 2 and one dated 25 with 5.
double NewSupplyRowAmount(const CResource& resource, int date) {
  double amount = resource.SupplyAmount;
  for (const SupplyPoint& point : resource.Supplies) {
    if (point.Date < date) amount = point.Supply;
  }
  return amount;
}

CGridSupply::CGridSupply(CBrenmoDoc& document) : document_(document) {
  cells_.SetSize(1, 2);
  cells_.SetFixedRowCount(1);
  cells_.SetItemText(0, 0, LoadResString(kStrUserStartDate));
  cells_.SetItemText(0, 1, LoadResString(kStrSupplyHeader));
  // The hook holds this, so the grid must not move while cells_ can call it.
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return ValidateEdit(row, column, text);
  });
}

void CGridSupply::Fill(int resource) {
  resource_ = resource;
  const CResource* record = document_.GetRecords().TryGetResource(resource);
  // Edits test this flag as well as the record, so a resource without a profiled supply takes
  // none.
  enabled_ = record != nullptr && record->SupplyType == kSupplyProfiled;
  cells_.SetRowCount(1);
  if (enabled_) {
    for (const SupplyPoint& point : record->Supplies) {
      const int row = cells_.RowCount();
      cells_.SetRowCount(row + 1);
      cells_.SetItemText(row, 0, document_.FormatDate(point.Date, false));
      cells_.SetCellClass(row, 0, "CGridCellDateTime", false);
      cells_.SetItemText(row, 1, document_.FormatDecimalTrimmed(point.Supply));
      cells_.Cell(row, 1)->format |= kTextRight;
    }
    AddEntryRow();
  }
  if (width_ > 0) cells_.ExpandColumnsToFit(width_);
}

void CGridSupply::AddEntryRow() {
  const int row = cells_.RowCount();
  cells_.SetRowCount(row + 1);
  cells_.SetItemData(row, 0, 0);
  cells_.SetCellClass(row, 0, "CGridCellDateTime", false);
  cells_.SetReadOnly(row, 1, true);
}

void CGridSupply::Refill() {
  const GridCellPos focus = cells_.FocusCell();
  Fill(resource_);
  // The refilled grid may have fewer rows, so the old focus is restored only if that cell still
  // exists.
  if (cells_.IsValid(focus.row, focus.column)) cells_.SetFocusCell(focus);
}

bool CGridSupply::ValidateEdit(int row, int column, const std::string& typed) {
  const std::string text = typed;
  CResource* record = document_.GetRecords().TryGetResource(resource_);
  if (!enabled_ || record == nullptr || row <= 0 || row >= cells_.RowCount()) return false;
  const bool entryRow = row == cells_.RowCount() - 1;
  const int point = row - 1;
  if (text == kDeleteRowText) {
    // The profile keeps at least one row; the entry row has none to lose.
    if (entryRow || !CBrenmoDoc::RemoveResourceSupplyPoint(*record, point)) return false;
    // Dropping the row along with its point keeps the remaining rows matched to the points without
    // a refill.
    cells_.DeleteRow(row);
    return true;
  }
  if (column == 0) {
    int date = 0;
    if (!document_.ParseDate(text, date)) return false;
    if (entryRow) {
      // An empty date on the entry row adds nothing, even if ParseDate accepts the text.
      if (text.empty()) return false;
      // The starting amount is worked out from the points as they stand before the new one joins
      // them.
      CBrenmoDoc::AddResourceSupplyPoint(*record, NewSupplyRowAmount(*record, date), date);
    } else {
      record->Supplies[static_cast<std::size_t>(point)].Date = date;
      CBrenmoDoc::SortResourceSupplies(*record);
    }
    Refill();
    return true;
  }
  if (column == 1) {
    double amount = 0.0;
    // The entry row has no point behind it, so an amount there is refused, as is text that is not
    // a number; the stored supply then stays as it was.
    if (entryRow || !document_.GetNumberFormat().TryParseNumber(text, amount)) return false;
    record->Supplies[static_cast<std::size_t>(point)].Supply = amount;
    cells_.SetItemText(row, 1, document_.FormatDecimalTrimmed(amount));
    return true;
  }
  return true;
}

}  // namespace quel
