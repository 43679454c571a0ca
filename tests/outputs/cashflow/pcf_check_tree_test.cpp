/*
 * Checks the tree of check boxes that switches the chart's series on and off. A click sets an item
 * and what lies below it, then the states of its ancestors are worked out again, and Click returns
 * the items that changed. The last test fills the real tree from the settings, where a leaf's key
 * ties it to one switch and headings have a negative key.
 */
#include "outputs/cashflow/pcf_check_tree.h"

#include <gtest/gtest.h>

#include "outputs/cashflow/pcf_graph_settings.h"

namespace quel {
namespace {

// root > {a > {a1, a2}, b > {b1}}
struct SmallCheckTree {
  // Only a1 starts checked. Add does not have to keep the parents right, so RecomputeAllParents
  // derives them once the tree is complete.
  SmallCheckTree() {
    root = tree.Add("root", -1, -1, kPcfUnchecked);
    a = tree.Add("a", root, -1, kPcfUnchecked);
    a1 = tree.Add("a1", a, 1, kPcfChecked);
    a2 = tree.Add("a2", a, 2, kPcfUnchecked);
    b = tree.Add("b", root, -1, kPcfUnchecked);
    b1 = tree.Add("b1", b, 3, kPcfUnchecked);
    tree.RecomputeAllParents();
  }
  int State(int item) const { return tree.At(item).state; }
  PcfCheckTree tree;
  int root, a, a1, a2, b, b1;
};

TEST(PcfCheckTree, ParentsFollowTheirChildren) {
  SmallCheckTree t;
  EXPECT_EQ(t.State(t.a), kPcfPartlyChecked);
  // One partly checked child beside an unchecked one: sum 0.5.
  EXPECT_EQ(t.State(t.root), kPcfPartlyChecked);
  EXPECT_EQ(t.State(t.b), kPcfUnchecked);
}

TEST(PcfCheckTree, ClickOnAPartlyCheckedParentChecksAllThenUnchecksAll) {
  SmallCheckTree t;
  t.tree.Click(t.root);
  for (int item : {t.root, t.a, t.a1, t.a2, t.b, t.b1}) EXPECT_EQ(t.State(item), kPcfChecked) << item;
  t.tree.Click(t.root);
  for (int item : {t.root, t.a, t.a1, t.a2, t.b, t.b1}) EXPECT_EQ(t.State(item), kPcfUnchecked) << item;
}

TEST(PcfCheckTree, UncheckingTheOnlyCheckedLeafClearsItsAncestors) {
  SmallCheckTree t;
  // Nothing else below a or root is checked, so both drop from partly checked to unchecked along
  // with a1.
  const std::vector<int> changed = t.tree.Click(t.a1);
  EXPECT_EQ(t.State(t.a1), kPcfUnchecked);
  EXPECT_EQ(t.State(t.a), kPcfUnchecked);
  EXPECT_EQ(t.State(t.root), kPcfUnchecked);
  // The leaf first, then its ancestors upwards.
  EXPECT_EQ(changed, (std::vector<int>{t.a1, t.a, t.root}));
}

TEST(PcfCheckTree, ItemWithoutCheckImageKeepsIt) {
  PcfCheckTree tree;
  const int item = tree.Add("x", -1, -1, kPcfNoCheck);
  EXPECT_TRUE(tree.Click(item).empty());
  EXPECT_EQ(tree.At(item).state, kPcfNoCheck);
}

TEST(PcfCheckTree, SeriesTreeBindsLeavesToTheSwitches) {
  CPCFSettings settings;
  settings.SetBool(kPcfPPEVEstimated, true, false);
  const PcfCheckTree tree = FillSeriesTree(settings);
  ASSERT_EQ(tree.TopLevel().size(), 5u);
  int leaves = 0;
  for (const PcfCheckTree::Node& node : tree.Nodes()) {
    // Headings carry no switch and are skipped, so the count covers the leaves alone.
    if (node.key < 0) continue;
    ++leaves;
    EXPECT_EQ(node.state == kPcfChecked, settings.GetBool(node.key)) << node.text;
  }
  EXPECT_EQ(leaves, 27);
  EXPECT_EQ(tree.At(tree.TopLevel()[0]).text, "Probabilistic");
  // "Probabilistic": the two cumulative curves and the scatter are on.
  EXPECT_EQ(tree.At(tree.TopLevel()[0]).state, kPcfPartlyChecked);
  EXPECT_EQ(tree.At(tree.TopLevel()[4]).text, "Annotations");
}

}  // namespace
}  // namespace quel
