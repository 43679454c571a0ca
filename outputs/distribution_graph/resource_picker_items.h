#pragma once
// The items of the distribution graph's resource picker: one per plan
// resource, "ID - name", sorted by that text, each carrying the resource's
// plan index, so that a pick names the resource whatever its place in the
// list.
#include <string>
#include <vector>

namespace quel {

class PlanRecords;

struct ResourcePickerItem {
  std::string text;
  int resource = -1;
};

// Empty for a plan without tasks or without resources.
std::vector<ResourcePickerItem> ResourcePickerItems(const PlanRecords& records);

}  // namespace quel
