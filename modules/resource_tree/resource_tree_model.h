#pragma once
// The tree of "Resource Tree": under the root, each basic resource (one
// without sub-resources) and, below every resource, the resources that use
// it, with the amount used. A branch ends before a resource already on its
// path (sub-resources that form a cycle), and the whole tree at a node
// limit.
#include <cstddef>
#include <string>
#include <vector>

namespace quel::restree {

// The pictures of the nodes.
enum class NodePicture { Plain = 1, Distribution = 2, Escalated = 3 };

inline constexpr int kConstantAmount = 0;
inline constexpr int kEscalatedAmount = 1;
inline constexpr int kDistributionAmount = 2;

// One sub-resource entry of a resource: the resource it uses, the amount
// as text, its amount type and, for a type other than constant, the text
// that follows the amount (" : [...]").
struct SubResourceUse {
  std::string resource;
  std::string amountText;
  int amountType = kConstantAmount;
  std::string suffix;
};

struct PlanResource {
  std::string name;
  std::string description;
  std::vector<SubResourceUse> parts;
};

struct ResourceTreeNode {
  std::string text;
  NodePicture picture = NodePicture::Plain;
  std::vector<ResourceTreeNode> children;
};

struct ResourceTreeModel {
  ResourceTreeNode root{"Resources", NodePicture::Plain, {}};
  bool rootExpanded = false;
  // True when the node limit cut the tree short.
  bool truncated = false;
  std::size_t nodeCount = 1;
};

inline constexpr std::size_t kMaxResourceTreeNodes = 10000;

NodePicture AmountPicture(int amountType);

// The resources in the plan's order.
ResourceTreeModel BuildResourceTree(const std::vector<PlanResource>& resources,
                                    std::size_t maxNodes = kMaxResourceTreeNodes);

}  // namespace quel::restree
