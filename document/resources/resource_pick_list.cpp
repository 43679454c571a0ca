/*
 * Builds a sorted snapshot of the plan's resources and tracks one selected row, translating it
 * back to a resource index. Rows are list positions, not plan indexes, and later changes to the
 * plan do not reach the entries.
 */
#include "document/resources/resource_pick_list.h"

#include <algorithm>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

ResourcePickList::ResourcePickList(const CBrenmoDoc& document, int preselected) {
  const PlanRecords& records = document.GetRecords();
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    if (const CResource* resource = records.TryGetResource(r))
      entries_.push_back({resource->ID + "\t" + resource->Description, r});
  }
  // The list sorts without regard to case; equal texts keep plan order.
  std::stable_sort(entries_.begin(), entries_.end(), [](const ResourcePickEntry& a, const ResourcePickEntry& b) {
    return CompareNoCase(a.text, b.text) < 0;
  });
  // Searched after sorting, since only then are the rows final. An unknown resource leaves the
  // selection at -1.
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const ResourcePickEntry& e) { return e.resource == preselected; });
  if (preselected >= 0 && found != entries_.end()) selectedRow_ = static_cast<int>(found - entries_.begin());
}

void ResourcePickList::Select(int row) {
  // Keeps the row valid or -1, which ChosenResource relies on when indexing.
  selectedRow_ = row >= 0 && row < static_cast<int>(entries_.size()) ? row : -1;
}

int ResourcePickList::ChosenResource() const {
  return selectedRow_ >= 0 ? entries_[static_cast<std::size_t>(selectedRow_)].resource : -1;
}

}  // namespace quel
