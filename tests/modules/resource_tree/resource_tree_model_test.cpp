// The tree of how resources are built: basic resources under the root,
// users under what they use (again wherever that is shown), the amounts'
// texts and pictures, and the guards against cycles and endless growth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/resource_tree/resource_tree_model.h"

namespace quel::restree {
namespace {

PlanResource Basic(const std::string& name) { return {name, name + " desc", {}}; }

SubResourceUse Uses(const std::string& resource, const std::string& amount = "1", int type = kConstantAmount,
                    const std::string& suffix = "") {
  return {resource, amount, type, suffix};
}

std::vector<std::string> Texts(const ResourceTreeNode& node) {
  std::vector<std::string> texts;
  for (const ResourceTreeNode& child : node.children) texts.push_back(child.text);
  return texts;
}

TEST(ResourceTreeModelTest, APlanWithoutResourcesHasTheRootOnlyNotExpanded) {
  const ResourceTreeModel tree = BuildResourceTree({});
  EXPECT_EQ(tree.root.text, "Resources");
  EXPECT_TRUE(tree.root.children.empty());
  EXPECT_FALSE(tree.rootExpanded);
  EXPECT_EQ(tree.nodeCount, 1u);
}

TEST(ResourceTreeModelTest, AUserIsShownUnderEachPartWithItsAmountAndPictureAndNeverUnderTheRoot) {
  const ResourceTreeModel tree = BuildResourceTree(
      {Basic("A"),
       {"B", "b desc", {Uses("A", "2"), Uses("C", "1.5", kDistributionAmount, " : [Triangle(1,2,3)]")}},
       Basic("C")});
  EXPECT_TRUE(tree.rootExpanded);
  ASSERT_EQ(Texts(tree.root), (std::vector<std::string>{"A - A desc", "C - C desc"}));
  const ResourceTreeNode& underA = tree.root.children[0];
  ASSERT_EQ(Texts(underA), std::vector<std::string>{"B - b desc(2)"});
  EXPECT_EQ(underA.children[0].picture, NodePicture::Plain);
  const ResourceTreeNode& underC = tree.root.children[1];
  ASSERT_EQ(Texts(underC), std::vector<std::string>{"B - b desc(1.5) : [Triangle(1,2,3)]"});
  EXPECT_EQ(underC.children[0].picture, NodePicture::Distribution);
  EXPECT_EQ(tree.nodeCount, 5u);
}

TEST(ResourceTreeModelTest, UsersRepeatWhereverTheirPartIsShownAndAPartHeldTwiceShowsTwice) {
  const ResourceTreeModel tree =
      BuildResourceTree({Basic("A"), {"B", "", {Uses("A"), Uses("A", "3")}}, {"D", "", {Uses("B", "4", kEscalatedAmount, " : [x]")}}});
  const ResourceTreeNode& a = tree.root.children.at(0);
  ASSERT_EQ(Texts(a), (std::vector<std::string>{"B - (1)", "B - (3)"}));
  for (const ResourceTreeNode& b : a.children) {
    ASSERT_EQ(Texts(b), std::vector<std::string>{"D - (4) : [x]"});
    EXPECT_EQ(b.children[0].picture, NodePicture::Escalated);
  }
}

TEST(ResourceTreeModelTest, ACycleEndsItsBranchBeforeARepeatedResource) {
  // A uses C and B, B uses A: below C come A, then B, and the branch ends.
  const ResourceTreeModel tree = BuildResourceTree({Basic("C"), {"A", "", {Uses("C"), Uses("B")}}, {"B", "", {Uses("A")}}});
  const ResourceTreeNode& c = tree.root.children.at(0);
  ASSERT_EQ(Texts(c), std::vector<std::string>{"A - (1)"});
  ASSERT_EQ(Texts(c.children[0]), std::vector<std::string>{"B - (1)"});
  EXPECT_TRUE(c.children[0].children[0].children.empty());
  EXPECT_FALSE(tree.truncated);
}

TEST(ResourceTreeModelTest, SharedLayersStopAtTheNodeLimit) {
  // Ten layers of two resources, each using both of the layer below: 2^k
  // paths per layer, far more than the limit.
  std::vector<PlanResource> resources{Basic("L0a"), Basic("L0b")};
  for (int layer = 1; layer < 20; ++layer)
    for (const char* side : {"a", "b"}) {
      const std::string below = "L" + std::to_string(layer - 1);
      resources.push_back({"L" + std::to_string(layer) + side, "", {Uses(below + "a"), Uses(below + "b")}});
    }
  const ResourceTreeModel tree = BuildResourceTree(resources, 500);
  EXPECT_TRUE(tree.truncated);
  EXPECT_EQ(tree.nodeCount, 500u);
  EXPECT_EQ(BuildResourceTree(resources).nodeCount, kMaxResourceTreeNodes);
}

TEST(ResourceTreeModelTest, AResourceNamedLikeTheRootIsAnOrdinaryNode) {
  const ResourceTreeModel tree = BuildResourceTree({Basic("Resources"), {"X", "", {Uses("Resources")}}});
  ASSERT_EQ(Texts(tree.root), std::vector<std::string>{"Resources - Resources desc"});
  EXPECT_EQ(Texts(tree.root.children[0]), std::vector<std::string>{"X - (1)"});
}

}  // namespace
}  // namespace quel::restree
