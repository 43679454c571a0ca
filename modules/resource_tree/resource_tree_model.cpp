/*
 * Turns the flat list of resources into a tree that shows where each one is used. TreeBuilder
 * first indexes the uses by the name of the used resource; Build then starts a branch at each
 * resource without parts, and AddUsers goes depth first through its users and their users. Room
 * counts the nodes against the limit, and onPath_ keeps circular use from recursing without end.
 */
#include "modules/resource_tree/resource_tree_model.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace quel::restree {
namespace {

// One use of a resource: the user and its entry, in the plan's order of
// users and then of each user's entries.
struct ResourceUse {
  // Index into the resource list; entry is the index into that user's parts.
  std::size_t user;
  std::size_t entry;
};

// Holds references to the list and the model, and its index keys are views of the names in the
// list, so both must outlive it and the list must not change meanwhile.
class TreeBuilder {
 public:
  TreeBuilder(const std::vector<PlanResource>& resources, std::size_t maxNodes, ResourceTreeModel& model)
      : resources_(resources), maxNodes_(maxNodes), model_(model), onPath_(resources.size(), false) {
    for (std::size_t user = 0; user < resources_.size(); ++user)
      for (std::size_t entry = 0; entry < resources_[user].parts.size(); ++entry)
        uses_[resources_[user].parts[entry].resource].push_back({user, entry});
  }

  void Build() {
    for (std::size_t index = 0; index < resources_.size(); ++index) {
      const PlanResource& resource = resources_[index];
      // A resource with parts gets no branch of its own at the top; it appears beneath the
      // resources it uses.
      if (!resource.parts.empty()) continue;
      if (!Room()) return;
      model_.root.children.push_back({resource.name + " - " + resource.description, NodePicture::Plain, {}});
      AddUsers(index, model_.root.children.back());
    }
    model_.rootExpanded = model_.nodeCount > 1;
  }

 private:
  // Reserves the place for one node, so a caller must add exactly one after each true result.
  bool Room() {
    if (model_.nodeCount >= maxNodes_) {
      model_.truncated = true;
      return false;
    }
    ++model_.nodeCount;
    return true;
  }

  void AddUsers(std::size_t index, ResourceTreeNode& node) {
    // Uses are found by name, so a part naming a resource that is not in the list is indexed but
    // never reached.
    const auto found = uses_.find(resources_[index].name);
    if (found == uses_.end()) return;
    onPath_[index] = true;
    for (const ResourceUse& use : found->second) {
      // If B uses plain A and C, and C uses B, the branch runs A, B, C and stops, as B is already
      // on the path. The test comes before Room so that a skipped user takes no place.
      if (onPath_[use.user]) continue;
      // Leaves the loop rather than the method, so that the path mark is still cleared below.
      if (!Room()) break;
      const PlanResource& user = resources_[use.user];
      const SubResourceUse& part = user.parts[use.entry];
      std::string text = user.name + " - " + user.description + "(" + part.amountText + ")";
      if (part.amountType != kConstantAmount) text += part.suffix;
      node.children.push_back({std::move(text), AmountPicture(part.amountType), {}});
      // The new node is filled completely before the next one is added, since growing the vector
      // may move its elements and invalidate the reference.
      AddUsers(use.user, node.children.back());
    }
    // Clearing the mark lets the same resource appear again in other branches.
    onPath_[index] = false;
  }

  const std::vector<PlanResource>& resources_;
  std::size_t maxNodes_;
  ResourceTreeModel& model_;
  std::unordered_map<std::string_view, std::vector<ResourceUse>> uses_;
  std::vector<bool> onPath_;
};

}  // namespace

NodePicture AmountPicture(int amountType) {
  if (amountType == kDistributionAmount) return NodePicture::Distribution;
  if (amountType == kEscalatedAmount) return NodePicture::Escalated;
  return NodePicture::Plain;
}

ResourceTreeModel BuildResourceTree(const std::vector<PlanResource>& resources, std::size_t maxNodes) {
  ResourceTreeModel model;
  TreeBuilder(resources, maxNodes, model).Build();
  return model;
}

}  // namespace quel::restree
