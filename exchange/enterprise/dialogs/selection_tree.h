#pragma once
// The trees of the project selection: enterprise nodes (EPS nodes, or the
// portfolio groups and portfolios) and projects, each with a check state,
// and beside the items a selection map of what is ticked, keyed by the
// enterprise ObjectId, which survives the deletion and reloading of
// branches. Items are pictures of the map; the dialog reads the map.
//
// States: 0 no image (the "Loading..." child), 1 node without a check box,
// 2 node with nothing ticked, 3 some ticked, 4 all ticked, 5 project not
// ticked, 6 project ticked.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quel::enterprise {

inline constexpr int kTreeNoImage = 0;
inline constexpr int kTreeNodeNoBox = 1;
inline constexpr int kTreeNodeClear = 2;
inline constexpr int kTreeNodeSome = 3;
inline constexpr int kTreeNodeAll = 4;
inline constexpr int kTreeProjectClear = 5;
inline constexpr int kTreeProjectTicked = 6;

struct TreeSelectionEntry {
  std::uint32_t ObjectId = 0;
  std::uint32_t ParentObjectId = 0;  // a project's node when it was ticked; 0 for nodes
  std::string Text;
  int State = 0;
  friend bool operator==(const TreeSelectionEntry&, const TreeSelectionEntry&) = default;
};
using TreeSelection = std::map<std::uint32_t, TreeSelectionEntry>;

class SelectionTree {
 public:
  using Item = int;
  static constexpr Item kRoot = -1;

  // `portfolio`: the portfolio tree's way of refreshing its nodes.
  explicit SelectionTree(bool portfolio = false) : portfolio_(portfolio) {}

  Item InsertItem(Item parent, std::string text, std::int64_t data, int state);
  // The items below `item` go; the selection map stays.
  void DeleteChildren(Item item);
  void DeleteAll();
  // The direct children sorted by label.
  void SortChildren(Item item);

  // A click on the item's label, icon or state image: a project toggles,
  // a node with projects below it ticks or clears them all.
  void Click(Item item);
  void ApplyCheckToChildren(Item node);
  bool HasProjectChildren(Item item) const;
  void UpdateParentCheck(Item item);
  // The pictures brought in line with the map.
  void RefreshCheckStates();
  // Every item below `start` whose data is the ObjectId takes the state.
  void SetStateByObjectId(std::int64_t objectId, int state, Item start = kRoot);
  // The state an inserted item starts with: its entry's, else the default.
  int InitialState(std::int64_t objectId, int defaultState) const;

  const std::vector<Item>& Children(Item item) const;
  Item Parent(Item item) const { return items_.at(static_cast<std::size_t>(item)).parent; }
  const std::string& Text(Item item) const { return items_.at(static_cast<std::size_t>(item)).text; }
  std::int64_t Data(Item item) const { return items_.at(static_cast<std::size_t>(item)).data; }
  int State(Item item) const { return items_.at(static_cast<std::size_t>(item)).state; }
  void SetState(Item item, int state) { items_.at(static_cast<std::size_t>(item)).state = state; }
  bool IsAlive(Item item) const;
  // Items in depth-first order below `start`.
  std::vector<Item> Descendants(Item start = kRoot) const;

  TreeSelection& Selection() { return selection_; }
  const TreeSelection& Selection() const { return selection_; }

 private:
  struct Node {
    Item parent = kRoot;
    std::string text;
    std::int64_t data = 0;
    int state = 0;
    bool alive = true;
    std::vector<Item> children;
  };
  std::vector<Item>& ChildList(Item item);
  void StoreEntry(Item item, std::uint32_t parentObjectId, int state);
  void RefreshNode(Item node);

  bool portfolio_;
  std::vector<Node> items_;
  std::vector<Item> roots_;
  TreeSelection selection_;
};

}  // namespace quel::enterprise
