/*
 * Walks a resource and its sub-resources depth first and appends calendars in the order met, so
 * the resource's own comes first unless it was already listed. The list is not cleared, which lets
 * a caller gather several resources into one.
 */
#include "views/barchart/geometry/resource_calendars.h"

#include <algorithm>

#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {
namespace {

void Collect(const PlanRecords& records, std::vector<int>& calendars, int resource, std::vector<int>& visited) {
  const CResource* record = records.TryGetResource(resource);
  // Resources are tracked apart from calendars, because one sharing a listed calendar may still
  // have sub-resources with new ones.
  if (record == nullptr || std::find(visited.begin(), visited.end(), resource) != visited.end()) return;
  visited.push_back(resource);
  if (std::find(calendars.begin(), calendars.end(), record->Calendar) == calendars.end())
    calendars.push_back(record->Calendar);
  for (const CSubResourceEntry& entry : record->SubResources) Collect(records, calendars, entry.Resource, visited);
}

}  // namespace

void CollectResourceCalendars(const PlanRecords& records, std::vector<int>& calendars, int resource) {
  std::vector<int> visited;
  Collect(records, calendars, resource, visited);
}

}  // namespace quel
