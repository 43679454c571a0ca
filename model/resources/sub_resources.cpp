// Sub-resource lists: adding entries and keeping the lists free of cycles.
#include <cstddef>
#include <vector>

#include "model/resources/plan_resources.h"

namespace quel {

bool PlanResources::AddSubResource(int resource, int subResource, double amount, int code) {
  CSubResourceEntry entry;
  entry.Resource = subResource;
  entry.Amount = amount;
  entry.Code = code;
  CResource* parent = records_.TryGetResource(resource);
  if (parent == nullptr) return false;
  parent->SubResources.push_back(entry);
  return true;
}

bool PlanResources::AddSubResourceEntry(int resource, const SubResourceEntryWords& words) {
  CResource* parent = records_.TryGetResource(resource);
  if (parent == nullptr) return false;
  parent->SubResources.push_back(SubResourceEntryFromWords(words));
  return true;
}

bool PlanResources::CanAddSubResource(int parent, int subResource) const {
  if (!records_.IsResourceIndex(parent) || !records_.IsResourceIndex(subResource)) return false;
  if (parent == subResource) return false;
  // Walks everything reachable from the sub-resource with an explicit stack,
  // each resource once, so deep lists and cycles already in a plan's data
  // cost no more than the resources and entries there are.
  std::vector<bool> seen(static_cast<std::size_t>(records_.GetResourceCount()), false);
  std::vector<int> pending{subResource};
  seen[static_cast<std::size_t>(subResource)] = true;
  while (!pending.empty()) {
    const int current = pending.back();
    pending.pop_back();
    for (const CSubResourceEntry& entry : records_.GetResource(current)->SubResources) {
      const int next = entry.Resource;
      if (next == parent) return false;
      if (!records_.IsResourceIndex(next) || seen[static_cast<std::size_t>(next)]) continue;
      seen[static_cast<std::size_t>(next)] = true;
      pending.push_back(next);
    }
  }
  return true;
}

bool PlanResources::AddSubResourceChecked(int parent, int subResource, double amount, int code, int reserved) {
  if (!CanAddSubResource(parent, subResource)) return false;
  CSubResourceEntry entry;
  entry.Resource = subResource;
  entry.Amount = amount;
  entry.Code = code;
  entry.Reserved20 = reserved;
  records_.GetResource(parent)->SubResources.push_back(entry);
  return true;
}

}  // namespace quel
