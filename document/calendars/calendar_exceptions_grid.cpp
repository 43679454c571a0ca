/*
 * Lists a calendar's exceptions in a read-only grid and translates between grid rows and exception
 * Keys. SetUp lays out the columns and heading and comes before Fill, which rebuilds the rows and
 * keys_ together. Row r belongs to keys_[r - 1], so a row and its key must be added as a pair.
 */
#include "document/calendars/calendar_exceptions_grid.h"

#include <cstddef>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kExceptionColumns = 4;
constexpr int kExceptionColumnWidths[kExceptionColumns] = {25, 197, 90, 90};

}  // namespace

void CGridCalExcept::SetUp() {
  cells_.SetSize(1, kExceptionColumns);
  cells_.SetFixedRowCount(1);
  for (int column = 0; column < kExceptionColumns; ++column) cells_.SetColumnWidth(column, kExceptionColumnWidths[column]);
  cells_.SetItemText(0, 1, LoadResString(kStrExceptionNameHeading));
  cells_.SetItemText(0, 2, LoadResString(kStrExceptionStartHeading));
  cells_.SetItemText(0, 3, LoadResString(kStrExceptionFinishHeading));
  keys_.clear();
}

void CGridCalExcept::Fill(const CBrenmoDoc& plan, int calendar) {
  keys_.clear();
  // Cutting back to one row drops the old exceptions but keeps the heading.
  cells_.SetRowCount(1);
  const CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
  if (record != nullptr) {
    for (const CalendarExceptionRecord& exception : record->Exceptions) {
      const std::string start = plan.FormatDate(exception.StartDate, false);
      const std::string finish = plan.FormatDate(exception.FinishDate, true);
      // An exception with a date that formats to nothing gets neither row nor key, so row numbers
      // can differ from list positions: if the second of three is skipped, the third is in row 2.
      if (start.empty() || finish.empty()) continue;
      const int row = cells_.RowCount();
      cells_.SetRowCount(row + 1);
      cells_.SetItemText(row, 1, exception.Name);
      cells_.SetItemText(row, 2, start);
      cells_.SetItemText(row, 3, finish);
      keys_.push_back(exception.Key);
    }
  }
  // Added even when the calendar is missing, so EmptyRow never points at the heading after a Fill.
  cells_.SetRowCount(cells_.RowCount() + 1);
  for (int row = 0; row < cells_.RowCount(); ++row)
    for (int column = 0; column < kExceptionColumns; ++column) cells_.SetReadOnly(row, column, true);
}

std::string CGridCalExcept::KeyOfRow(int row) const {
  // With two keys, row 0 gives -1 and row 3 gives 2, both outside the list, so the heading and the
  // empty row return an empty Key.
  const int index = row - 1;
  if (index < 0 || index >= static_cast<int>(keys_.size())) return {};
  return keys_[static_cast<std::size_t>(index)];
}

int CGridCalExcept::RowOfKey(const std::string& key) const {
  // An empty Key means no exception and must not match a listed one.
  if (key.empty()) return -1;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return static_cast<int>(i) + 1;
  return -1;
}

}  // namespace quel
