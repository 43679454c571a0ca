/*
 * Turns the plan's resource records into picker rows in plan order, then sorts the finished rows.
 */
#include "outputs/distribution_graph/resource_picker_items.h"

#include <algorithm>

#include "core/text_format.h"
#include "model/records/plan_records.h"

namespace quel {

std::vector<ResourcePickerItem> ResourcePickerItems(const PlanRecords& records) {
  std::vector<ResourcePickerItem> items;
  if (records.GetTaskCount() < 1) return items;
  for (int index = 0; index < records.GetResourceCount(); ++index) {
    const CResource& resource = *records.GetResource(index);
    items.push_back({Format("%s - %s", resource.ID, resource.Description), index});
  }
  // Text is compared character by character, so "R10 - x" precedes "R2 - x"; rows with equal text
  // keep plan order.
  std::stable_sort(items.begin(), items.end(),
                   [](const ResourcePickerItem& a, const ResourcePickerItem& b) { return a.text < b.text; });
  return items;
}

}  // namespace quel
