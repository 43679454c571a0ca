#pragma once
// The three-state check rules of the cash-flow window's series tree, and
// its contents. A click toggles an item, gives its subtree the new state
// and recomputes its ancestors; every state set is reported, in order, so
// the window can store the switches of the leaves.
#include <string>
#include <vector>

namespace quel {

class CPCFSettings;

enum PcfCheckState : int { kPcfNoCheck = 0, kPcfUnchecked = 1, kPcfChecked = 2, kPcfPartlyChecked = 3 };

class PcfCheckTree {
 public:
  struct Node {
    std::string text;
    int key = -1;  // the settings switch of a leaf; -1 for a group
    int state = kPcfUnchecked;
    int parent = -1;
    std::vector<int> children;
  };

  // Appends an item under the parent (-1: top level); returns its number.
  int Add(const std::string& text, int parent, int key, int state);
  // Sets every group's state from its children.
  void RecomputeAllParents();
  // Toggles the item (partly checked becomes checked) and returns the
  // items whose state was set, in the order they were set.
  std::vector<int> Click(int item);

  const std::vector<Node>& Nodes() const { return nodes_; }
  const Node& At(int item) const { return nodes_[static_cast<std::size_t>(item)]; }
  // Sets a state without the click rules (the caller recomputes parents).
  void SetState(int item, int state) { nodes_[static_cast<std::size_t>(item)].state = state; }
  std::vector<int> TopLevel() const;

 private:
  void Set(int item, int state, std::vector<int>& changed);
  void PropagateToChildren(int item, std::vector<int>& changed);
  void UpdateParentState(int item, std::vector<int>& changed);
  void RecomputeSubtree(int item, std::vector<int>& changed);

  std::vector<Node> nodes_;
};

// Sets every leaf from its switch and the groups from their leaves.
void SyncSeriesTree(PcfCheckTree& tree, const CPCFSettings& settings);

// The series tree of the settings: groups, sub-groups and the leaves bound
// to the chart switches, each leaf ticked by its switch.
PcfCheckTree FillSeriesTree(const CPCFSettings& settings);

}  // namespace quel
