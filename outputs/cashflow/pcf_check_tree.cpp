/*
 * Keeps a checkbox tree as a flat vector in which nodes name their parent and children by index. A
 * click works in three steps, the item itself, then its descendants, then its ancestors up to the
 * top, and collects the items it set on the way. The settings are only read here: building or
 * syncing the tree copies switches into the leaves and then derives the group states from them.
 * Storing a changed switch is left to the receiver of the changed items.
 */
#include "outputs/cashflow/pcf_check_tree.h"

#include "core/resource_strings.h"
#include "outputs/cashflow/pcf_graph_settings.h"
#include "outputs/string_ids.h"

namespace quel {

// An item's number is its index in nodes_, so it holds as long as nodes are only appended. The
// parent must have been added before its children, since its child list is extended at once.
int PcfCheckTree::Add(const std::string& text, int parent, int key, int state) {
  Node node;
  node.text = text;
  node.key = key;
  node.state = state;
  node.parent = parent;
  nodes_.push_back(node);
  const int item = static_cast<int>(nodes_.size()) - 1;
  if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].children.push_back(item);
  return item;
}

std::vector<int> PcfCheckTree::TopLevel() const {
  std::vector<int> top;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].parent < 0) top.push_back(static_cast<int>(i));
  return top;
}

void PcfCheckTree::Set(int item, int state, std::vector<int>& changed) {
  nodes_[static_cast<std::size_t>(item)].state = state;
  changed.push_back(item);
}

// Below an unchecked item everything becomes unchecked, below any other state checked, so a partly
// checked state never travels downwards.
void PcfCheckTree::PropagateToChildren(int item, std::vector<int>& changed) {
  int state = At(item).state;
  for (const int child : At(item).children) {
    if (state == kPcfUnchecked) {
      Set(child, kPcfUnchecked, changed);
    } else {
      state = kPcfChecked;
      Set(child, kPcfChecked, changed);
    }
    PropagateToChildren(child, changed);
  }
}

// Climbs from the parent to the top level, so a level's new state is in place before the level
// above reads it. A checked child counts 1, a partly checked one 0.5: one checked child of two
// gives 1 against 2, partly checked, and two give 2 against 2, checked. Halves are exact in a
// double, so sum can be compared with n directly.
void PcfCheckTree::UpdateParentState(int item, std::vector<int>& changed) {
  for (int parent = At(item).parent; parent >= 0; parent = At(parent).parent) {
    const std::vector<int>& children = At(parent).children;
    double sum = 0.0;
    for (const int child : children) {
      if (At(child).state == kPcfChecked) sum += 1.0;
      if (At(child).state == kPcfPartlyChecked) sum += 0.5;
    }
    const auto n = static_cast<double>(children.size());
    int state = kPcfUnchecked;
    if (n > 0 && sum == n) {
      state = kPcfChecked;
    } else if (sum != 0.0) {
      state = kPcfPartlyChecked;
    }
    Set(parent, state, changed);
  }
}

// One call for the first child is enough, because UpdateParentState counts all its siblings. That
// call also climbs past this group and may read siblings not yet recomputed, but each ancestor is
// set again once its whole subtree is done.
void PcfCheckTree::RecomputeSubtree(int item, std::vector<int>& changed) {
  for (const int child : At(item).children) RecomputeSubtree(child, changed);
  if (!At(item).children.empty()) UpdateParentState(At(item).children.front(), changed);
}

void PcfCheckTree::RecomputeAllParents() {
  std::vector<int> changed;
  for (const int top : TopLevel()) RecomputeSubtree(top, changed);
}

std::vector<int> PcfCheckTree::Click(int item) {
  std::vector<int> changed;
  const int state = At(item).state;
  if (state == kPcfNoCheck) return changed;
  Set(item, state == kPcfChecked ? kPcfUnchecked : kPcfChecked, changed);
  PropagateToChildren(item, changed);
  UpdateParentState(item, changed);
  return changed;
}

void SyncSeriesTree(PcfCheckTree& tree, const CPCFSettings& settings) {
  for (std::size_t i = 0; i < tree.Nodes().size(); ++i) {
    const int key = tree.Nodes()[i].key;
    // Groups carry key -1 and are skipped; their states follow from the leaves below.
    if (key >= 0) tree.SetState(static_cast<int>(i), settings.GetBool(key) ? kPcfChecked : kPcfUnchecked);
  }
  tree.RecomputeAllParents();
}

PcfCheckTree FillSeriesTree(const CPCFSettings& settings) {
  PcfCheckTree tree;
  const auto leaf = [&](unsigned int text, int parent, int key) {
    tree.Add(LoadResString(text), parent, key, settings.GetBool(key) ? kPcfChecked : kPcfUnchecked);
  };
  const auto group = [&](unsigned int text, int parent) { return tree.Add(LoadResString(text), parent, -1, kPcfUnchecked); };
  const int probabilistic = group(kStrTreeProbabilistic, -1);
  int sub = group(kStrTreeCumulativeCurves, probabilistic);
  leaf(kStrTreePercentiles, sub, kPcfCumProbPercentiles);
  leaf(kStrPcfMean, sub, kPcfCumProbMean);
  sub = group(kStrTreePerPeriodBars, probabilistic);
  leaf(kStrTreePercentiles, sub, kPcfPPProbPercentiles);
  leaf(kStrPcfMean, sub, kPcfPPProbMean);
  sub = group(kStrTreeScatter, probabilistic);
  leaf(kStrTreeFootballPlot, sub, kPcfScatter);

  const int deterministic = group(kStrTreeDeterministic, -1);
  sub = group(kStrTreeCumulativeCurves, deterministic);
  leaf(kStrPcfScheduled, sub, kPcfCumDetPreferred);
  leaf(kStrPcfEarly, sub, kPcfCumDetEarly);
  leaf(kStrPcfLate, sub, kPcfCumDetLate);
  leaf(kStrTreeShadeEnvelope, sub, kPcfCumDetShadeLateEarly);
  sub = group(kStrTreePerPeriodBars, deterministic);
  leaf(kStrPcfScheduled, sub, kPcfPPDetPreferred);
  leaf(kStrPcfEarly, sub, kPcfPPDetEarly);
  leaf(kStrPcfLate, sub, kPcfPPDetLate);

  const int earned = group(kStrTreeEarnedValue, -1);
  const unsigned int evTexts[] = {kStrPcfActual, kStrPcfPlanned, kStrPcfEarned, kStrPcfEstimated};
  sub = group(kStrTreeCumulativeCurves, earned);
  // Adding i to the first key needs the four earned-value switches to be numbered consecutively,
  // in the order of evTexts.
  for (int i = 0; i < 4; ++i) leaf(evTexts[i], sub, kPcfCumEVActual + i);
  sub = group(kStrTreePerPeriodBars, earned);
  for (int i = 0; i < 4; ++i) leaf(evTexts[i], sub, kPcfPPEVActual + i);

  const int options = group(kStrTreeSettings, -1);
  leaf(kStrTreeSideBySide, options, kPcfPPSettingsSBS);
  leaf(kStrTreeDifferences, options, kPcfPPSettingsDiff);

  const int annotations = group(kStrTreeAnnotations, -1);
  leaf(kStrTreeDetCostFinish, annotations, kPcfAnnDetCostFinish);
  leaf(kStrTreePercentileCostFinish, annotations, kPcfAnnPercentileDates);
  leaf(kStrTreeDataDate, annotations, kPcfAnnTimeNow);
  leaf(kStrTreeEstimatedCostFinish, annotations, kPcfAnnEV);
  leaf(kStrTreeCpiSpi, annotations, kPcfAnnEVCPIAndSPI);
  tree.RecomputeAllParents();
  return tree;
}

}  // namespace quel
