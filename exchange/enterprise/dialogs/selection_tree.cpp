/*
 * Items live in one vector and are named by their index in it; roots_ and each item's children
 * list hold such indexes. A click changes the item states and the map entries together, then
 * recounts the projects of the node above. When branches have been deleted and inserted again,
 * RefreshCheckStates carries the map's states back to the items, projects before nodes, because a
 * node's state is counted from its projects.
 */
#include "exchange/enterprise/dialogs/selection_tree.h"

#include <algorithm>

namespace quel::enterprise {
namespace {

bool IsProjectState(int state) { return state == kTreeProjectClear || state == kTreeProjectTicked; }
bool IsNodeState(int state) { return state >= kTreeNodeNoBox && state <= kTreeNodeAll; }

}  // namespace

// The new index is the old size, so a number stays with its item until DeleteAll. The child list
// is looked up after push_back, since growing the vector would invalidate a reference taken into
// items_ earlier.
SelectionTree::Item SelectionTree::InsertItem(Item parent, std::string text, std::int64_t data, int state) {
  const Item item = static_cast<Item>(items_.size());
  items_.push_back({parent, std::move(text), data, state, true, {}});
  ChildList(parent).push_back(item);
  return item;
}

std::vector<SelectionTree::Item>& SelectionTree::ChildList(Item item) {
  return item == kRoot ? roots_ : items_.at(static_cast<std::size_t>(item)).children;
}

const std::vector<SelectionTree::Item>& SelectionTree::Children(Item item) const {
  return item == kRoot ? roots_ : items_.at(static_cast<std::size_t>(item)).children;
}

bool SelectionTree::IsAlive(Item item) const {
  return item >= 0 && static_cast<std::size_t>(item) < items_.size() && items_[static_cast<std::size_t>(item)].alive;
}

void SelectionTree::DeleteChildren(Item item) {
  // Deleted items keep their slots, marked as not alive, so the numbers of other items do not
  // shift and IsAlive can reject an old one. The walk has to come before the clear, which cuts the
  // branch off.
  for (Item child : Descendants(item)) items_[static_cast<std::size_t>(child)].alive = false;
  ChildList(item).clear();
}

// Numbers start from 0 again, so an Item kept from before this call may name a different item
// afterwards.
void SelectionTree::DeleteAll() {
  items_.clear();
  roots_.clear();
}

void SelectionTree::SortChildren(Item item) {
  std::vector<Item>& children = ChildList(item);
  std::stable_sort(children.begin(), children.end(), [this](Item a, Item b) { return Text(a) < Text(b); });
}

std::vector<SelectionTree::Item> SelectionTree::Descendants(Item start) const {
  std::vector<Item> order;
  // Children go on the stack in reverse so that the first is popped first: roots A (with A1 and
  // A2) and B give A, A1, A2, B. The start item itself is not in the result.
  std::vector<Item> stack(Children(start).rbegin(), Children(start).rend());
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    order.push_back(item);
    const std::vector<Item>& children = Children(item);
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return order;
}

void SelectionTree::StoreEntry(Item item, std::uint32_t parentObjectId, int state) {
  const auto id = static_cast<std::uint32_t>(Data(item));
  selection_[id] = {id, parentObjectId, Text(item), state};
}

void SelectionTree::Click(Item item) {
  if (!IsAlive(item)) return;
  const int state = State(item);
  if (state == kTreeProjectClear) {
    SetState(item, kTreeProjectTicked);
    const Item parent = Parent(item);
    StoreEntry(item, parent == kRoot ? 0u : static_cast<std::uint32_t>(Data(parent)), kTreeProjectTicked);
    UpdateParentCheck(item);
  } else if (state == kTreeProjectTicked) {
    SetState(item, kTreeProjectClear);
    selection_.erase(static_cast<std::uint32_t>(Data(item)));
    UpdateParentCheck(item);
  } else if (!Children(item).empty() && HasProjectChildren(item)) {
    // A partly ticked node becomes fully ticked, and the next click clears it. A node without a
    // box matches neither case, and ApplyCheckToChildren then changes nothing.
    if (state == kTreeNodeClear || state == kTreeNodeSome) {
      SetState(item, kTreeNodeAll);
      StoreEntry(item, 0, kTreeNodeAll);
    } else if (state == kTreeNodeAll) {
      SetState(item, kTreeNodeClear);
      selection_.erase(static_cast<std::uint32_t>(Data(item)));
    }
    ApplyCheckToChildren(item);
  }
}

void SelectionTree::ApplyCheckToChildren(Item node) {
  const int state = State(node);
  for (Item child : Children(node)) {
    if (!IsProjectState(State(child))) continue;
    if (state == kTreeNodeClear) {
      SetState(child, kTreeProjectClear);
      selection_.erase(static_cast<std::uint32_t>(Data(child)));
    } else if (state == kTreeNodeAll) {
      SetState(child, kTreeProjectTicked);
      StoreEntry(child, static_cast<std::uint32_t>(Data(node)), kTreeProjectTicked);
    }
  }
}

bool SelectionTree::HasProjectChildren(Item item) const {
  const std::vector<Item>& children = Children(item);
  return std::any_of(children.begin(), children.end(), [this](Item child) { return IsProjectState(State(child)); });
}

// Takes a child and recounts the node above it: of 3 projects, 2 ticked give kTreeNodeSome, 3 give
// kTreeNodeAll, and none gives kTreeNodeClear and removes the entry. Child nodes are not counted,
// and nodes further up are not updated.
void SelectionTree::UpdateParentCheck(Item item) {
  if (!IsAlive(item)) return;
  const Item parent = Parent(item);
  if (parent == kRoot) return;
  int projects = 0;
  int ticked = 0;
  for (Item child : Children(parent)) {
    if (IsProjectState(State(child))) ++projects;
    if (State(child) == kTreeProjectTicked) ++ticked;
  }
  if (projects == 0) {
    SetState(parent, kTreeNodeNoBox);
  } else if (ticked == projects) {
    SetState(parent, kTreeNodeAll);
    StoreEntry(parent, 0, kTreeNodeAll);
  } else if (ticked > 0) {
    SetState(parent, kTreeNodeSome);
    StoreEntry(parent, 0, kTreeNodeSome);
  } else {
    SetState(parent, kTreeNodeClear);
    selection_.erase(static_cast<std::uint32_t>(Data(parent)));
  }
}

void SelectionTree::RefreshNode(Item node) {
  const auto found = selection_.find(static_cast<std::uint32_t>(Data(node)));
  if (found != selection_.end()) {
    SetState(node, found->second.State);
    const std::vector<Item>& children = Children(node);
    // The stored state may be older than the loaded children, so it is counted again; a first
    // child with data 0 leaves it standing. The recount can erase the entry, so found must not be
    // used after it.
    if (!children.empty() && Data(children.front()) != 0) UpdateParentCheck(children.front());
  } else if (State(node) == kTreeNodeSome || State(node) == kTreeNodeAll) {
    SetState(node, kTreeNodeClear);
  }
}

void SelectionTree::RefreshCheckStates() {
  const std::vector<Item> all = Descendants();
  for (Item item : all) {
    if (!IsProjectState(State(item))) continue;
    const auto found = selection_.find(static_cast<std::uint32_t>(Data(item)));
    if (found != selection_.end())
      SetState(item, found->second.State);
    else if (State(item) == kTreeProjectTicked)
      SetState(item, kTreeProjectClear);
  }
  if (!portfolio_) {
    for (Item item : all)
      if (IsNodeState(State(item))) RefreshNode(item);
    return;
  }
  // Only groups and their portfolios are visited here. A portfolio with no entry and no projects
  // below it loses its box.
  for (Item group : roots_) {
    RefreshNode(group);
    for (Item portfolio : Children(group)) {
      RefreshNode(portfolio);
      if (selection_.count(static_cast<std::uint32_t>(Data(portfolio))) == 0 && !HasProjectChildren(portfolio))
        SetState(portfolio, kTreeNodeNoBox);
    }
  }
}

void SelectionTree::SetStateByObjectId(std::int64_t objectId, int state, Item start) {
  for (Item item : Descendants(start))
    if (Data(item) == objectId) SetState(item, state);
}

int SelectionTree::InitialState(std::int64_t objectId, int defaultState) const {
  const auto found = selection_.find(static_cast<std::uint32_t>(objectId));
  return found != selection_.end() ? found->second.State : defaultState;
}

}  // namespace quel::enterprise
