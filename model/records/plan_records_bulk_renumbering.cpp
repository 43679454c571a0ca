// The store's notice of a table rebuilt at once.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "model/records/plan_records.h"

namespace quel {

namespace {

int TableCount(const PlanRecords& records, PlanTable table) {
  switch (table) {
    case PlanTable::Tasks: return records.GetTaskCount();
    case PlanTable::Links: return records.GetLinkCount();
    case PlanTable::Resources: return records.GetResourceCount();
    case PlanTable::Assignments: return records.GetAssignmentCount();
  }
  return -1;
}

bool MovesNothing(std::span<const int> oldToNew) {
  for (std::size_t old = 0; old < oldToNew.size(); ++old)
    if (oldToNew[old] != static_cast<int>(old)) return false;
  return true;
}

}  // namespace

bool PlanRecords::NotifyRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) {
  MarkTablesChanged();
  // The table was rebuilt in place, whatever the map says.
  MarkNetworkChanged();
  if (!IsRecordRenumberingMap(oldToNew, TableCount(*this, table))) return false;
  if (MovesNothing(oldToNew)) return true;
  // As the single notices: an observer may remove itself or others while it
  // is told, and one removed meanwhile is not told.
  const std::vector<IRecordRenumberingObserver*> snapshot = observers_;
  for (IRecordRenumberingObserver* observer : snapshot)
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
      observer->OnRecordsRenumbered(table, oldToNew);
  return true;
}

}  // namespace quel
