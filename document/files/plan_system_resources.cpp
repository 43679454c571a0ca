/*
 * Scans the whole resource table and records where each default cost resource ID stands, with
 * roles kept in the order of kDefaultCostResourceIds.
 */
#include "document/files/plan_system_resources.h"

#include <cstddef>

#include "model/records/plan_records.h"

namespace quel {

DefaultCostResourceIndexes FindSystemResources(const PlanRecords& records) {
  DefaultCostResourceIndexes indexes;
  indexes.fill(-1);
  const int count = records.GetResourceCount();
  for (int r = 0; r < count; ++r) {
    const CResource& resource = *records.GetResource(r);
    for (std::size_t which = 0; which < kDefaultCostResourceIds.size(); ++which) {
      // No early exit here, since a later duplicate must overwrite the index.
      if (resource.ID == kDefaultCostResourceIds[which]) indexes[which] = r;
    }
  }
  return indexes;
}

}  // namespace quel
