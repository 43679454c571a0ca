/*
 * Holds the plan's tasks as a lasting array of nodes, and each population as a fresh array of
 * items that point at those nodes. LoadTasks fills the nodes; Populate then walks down from the
 * tasks without a parent and makes an item for each task that passes the type, search and filter
 * tests. Ticks and expanded flags live in the nodes and so outlast Populate, while item numbers
 * and the current item do not. Index -1 means the whole plan, which NodeRef maps to the last node.
 */
#include "document/task_select/task_tree_model.h"

#include <algorithm>
#include <functional>

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/plan_filter_access.h"
#include "platform/string_ids.h"
#include "document/task_select/task_image_rule.h"
#include "model/filters/filter.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"

namespace quel {

// Runs the filter through a temporary CTaskList and copies out one verdict per task index for
// AddNode to look up. access is declared before list and so outlives it.
std::vector<char> TasksPassingFilter(CBrenmoDoc& document, const CFilter& filter) {
  const PlanFilterAccess access(document);
  CTaskList list(access.Get(), &document.GetTaskFields(), document.GetRecords());
  list.GetFilter() = filter;
  list.ApplyFilter(false);
  const int count = document.GetTaskCount();
  std::vector<char> passes(static_cast<std::size_t>(count), 0);
  for (int task = 0; task < count; ++task) passes[static_cast<std::size_t>(task)] = list.IsTaskPassingFilter(task) ? 1 : 0;
  return passes;
}

void TaskTreeModel::LoadTasks(CBrenmoDoc* document) {
  document_ = document;
  nodes_.clear();
  items_.clear();
  top_.clear();
  current_ = -1;
  taskCount_ = 0;
  keyMap_.Build(nullptr);
  if (document == nullptr || document->GetTaskCount() < 0) return;
  taskCount_ = document->GetTaskCount();
  // One slot more than there are tasks: with 3 tasks, nodes 0 to 2 are the tasks and node 3 is the
  // whole plan, which NodeRef(-1) reaches as nodes_[taskCount_].
  nodes_.resize(static_cast<std::size_t>(taskCount_) + 1);
  keyMap_.Build(document);
  for (int i = 0; i < taskCount_; ++i) {
    const CTask& task = *document->GetTask(i);
    TaskTreeNode& node = nodes_[static_cast<std::size_t>(i)];
    node.text = task.ID + " - " + task.Description;
    node.id = task.ID;
    node.index = i;
    node.image = TaskImageIndex(task);
    int parent = -1;
    task.GetParentIndex(parent);
    // A parent outside the plan or equal to the task itself counts as none, so the task lands at
    // the top instead of indexing out of range or becoming its own child.
    node.parent = parent >= 0 && parent < taskCount_ && parent != i ? parent : -1;
    node.kind = task.TaskType;
  }
  for (int i = 0; i < taskCount_; ++i) {
    const int parent = nodes_[static_cast<std::size_t>(i)].parent;
    if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].children.push_back(i);
  }
  TaskTreeNode& root = nodes_.back();
  root.kind = kTaskSummary;
  root.image = kTaskImageEntirePlan;
  root.text = LoadResString(kStrEntirePlanKey);
}

// The IDs are gathered first because LoadTasks throws the nodes away. The items are gone too until
// the next Populate, so each node's item is -1 here and SetTick opens no parent while the ticks
// return.
void TaskTreeModel::Reload() {
  const std::vector<std::string> ticked = GetCheckedIds();
  const std::vector<std::string> collapsed = GetCollapsedIds();
  LoadTasks(document_);
  for (const std::string& id : ticked) SetCheckById(id, true);
  for (const std::string& id : collapsed) {
    if (id.empty()) {
      if (!nodes_.empty()) nodes_.back().expanded = false;
    } else if (const int task = FindTask(id); task >= 0) {
      NodeRef(task).expanded = false;
    }
  }
}

void TaskTreeModel::RenameTask(std::string_view oldId, std::string_view newId) {
  const int task = FindTask(oldId);
  if (task < 0) return;
  // Only the ID that GetCheckedIds and GetCollapsedIds report changes here; the node's text keeps
  // the old ID until LoadTasks runs again.
  NodeRef(task).id = std::string(newId);
}

const TaskTreeNode* TaskTreeModel::Node(int task) const {
  if (nodes_.empty() || task < -1 || task >= taskCount_) return nullptr;
  return &NodeRef(task);
}

int TaskTreeModel::FindTask(std::string_view id) const {
  return keyMap_.Find(id);
}

int TaskTreeModel::NewItem(int node, int parent) {
  const int item = ItemCount();
  std::vector<int>& siblings = parent >= 0 ? items_[static_cast<std::size_t>(parent)].children : top_;
  // The new number goes in before items_ grows: siblings may refer into an element of items_, and
  // push_back can move that array and leave the reference dangling.
  siblings.push_back(item);
  TaskTreeItem made;
  made.node = node;
  made.parent = parent;
  items_.push_back(std::move(made));
  NodeRef(node).item = item;
  return item;
}

void TaskTreeModel::SortChildren(std::vector<int>& children) {
  // Case is ignored, and items whose texts compare equal keep the order they were added in. Rows
  // are numbered afterwards, to match the sorted places.
  std::stable_sort(children.begin(), children.end(),
                   [this](int a, int b) { return CompareNoCase(ItemText(a), ItemText(b)) < 0; });
  for (std::size_t row = 0; row < children.size(); ++row) items_[static_cast<std::size_t>(children[row])].row = static_cast<int>(row);
}

bool TaskTreeModel::Populate(bool entirePlan, bool allTypes, std::string_view search, const CFilter* filter) {
  items_.clear();
  top_.clear();
  current_ = -1;
  for (TaskTreeNode& node : nodes_) node.item = -1;
  if (nodes_.empty()) return true;
  int parent = -1;
  if (entirePlan) parent = NewItem(-1, -1);
  std::vector<char> passes;
  if (filter != nullptr && document_ != nullptr) passes = TasksPassingFilter(*document_, *filter);
  const std::string upperSearch = MakeUpper(search);
  for (int task = 0; task < taskCount_; ++task) {
    const TaskTreeNode& node = nodes_[static_cast<std::size_t>(task)];
    if (node.parent != -1) continue;
    AddNode(task, parent, upperSearch, filter != nullptr ? &passes : nullptr, allTypes);
  }
  SortChildren(parent >= 0 ? items_[static_cast<std::size_t>(parent)].children : top_);
  ComputeDepths();
  return true;
}

// Tests one task and then its children, which are tried even when their parent fails the search or
// filter. If summary 4 does not match but its child 5 does, under stays the parent item given for
// 4, and 5 is shown there.
void TaskTreeModel::AddNode(int task, int parent, std::string_view upperSearch, const std::vector<char>* passes,
                            bool allTypes) {
  // Deep outlines recurse one level per summary level.
  TaskTreeNode& node = NodeRef(task);
  // A monitor or hammock task left out here takes its whole branch with it, unlike a task that
  // fails the search or filter.
  if (!allTypes && (node.kind == kTaskMonitor || node.kind == kTaskHammock)) return;
  const bool passing = passes == nullptr || (*passes)[static_cast<std::size_t>(task)] != 0;
  const bool matching = upperSearch.empty() || MakeUpper(node.text).find(upperSearch) != std::string::npos;
  const int item = passing && matching ? NewItem(task, parent) : -1;
  if (node.kind != kTaskSummary && node.children.empty()) return;
  const int under = item >= 0 ? item : parent;
  for (const int child : node.children) AddNode(child, under, upperSearch, passes, allTypes);
  // Sorting waits for the recursion, because children of hidden summaries further down also land
  // in this list.
  if (item >= 0) SortChildren(items_[static_cast<std::size_t>(item)].children);
}

int TaskTreeModel::Depth(int item) const {
  int depth = 0;
  for (int up = Item(item).parent; up >= 0; up = Item(up).parent) ++depth;
  return depth;
}

void TaskTreeModel::ComputeDepths() {
  for (int item = 0; item < ItemCount(); ++item) {
    if (Item(item).children.empty()) continue;
    // This is the depth of the item's children: the entire-plan item has depth 0 and gives 1, a
    // summary directly under it gives 2.
    lastDepth_ = Depth(item) + 1;
    maxDepth_ = std::max(maxDepth_, lastDepth_);
  }
}

int TaskTreeModel::ItemOfTask(int task) const {
  const TaskTreeNode* node = Node(task);
  return node != nullptr ? node->item : -1;
}

const std::string& TaskTreeModel::ItemText(int item) const { return NodeRef(Item(item).node).text; }
int TaskTreeModel::ItemImage(int item) const { return NodeRef(Item(item).node).image; }
bool TaskTreeModel::IsItemBold(int item) const {
  const int node = Item(item).node;
  return node < 0 || NodeRef(node).kind == kTaskSummary;
}
bool TaskTreeModel::IsItemTicked(int item) const {
  const int node = Item(item).node;
  return node >= 0 && NodeRef(node).ticked;
}
bool TaskTreeModel::IsItemExpanded(int item) const { return NodeRef(Item(item).node).expanded; }
void TaskTreeModel::SetItemExpanded(int item, bool expanded) {
  if (item >= 0 && item < ItemCount()) NodeRef(Item(item).node).expanded = expanded;
}

bool TaskTreeModel::SelectTaskById(std::string_view id) {
  if (nodes_.empty()) return false;
  const int task = id.empty() ? -1 : FindTask(id);
  if (!id.empty() && task < 0) return false;
  // For an empty ID this reads the whole plan's node, whose item is -1 unless Populate was asked
  // for the entire plan. A failed call leaves the current item as it was.
  const int item = NodeRef(task).item;
  if (item < 0) return false;
  current_ = item;
  return true;
}

std::string TaskTreeModel::GetCurrentKey() const {
  if (current_ < 0 || Item(current_).node < 0) return LoadResString(kStrEntirePlanKey);
  return NodeRef(Item(current_).node).id;
}

int TaskTreeModel::GetCurrentIndex() const { return current_ >= 0 ? Item(current_).node : -1; }

void TaskTreeModel::ClearChecks() {
  for (TaskTreeNode& node : nodes_) node.ticked = false;
}

void TaskTreeModel::SetCheckById(std::string_view id, bool state) {
  if (const int task = FindTask(id); task >= 0) SetTick(task, state);
}

void TaskTreeModel::SetTick(int task, bool state) {
  // -1 has to be refused here, because NodeRef would take it for the whole plan, which carries no
  // tick.
  if (task < 0 || task >= taskCount_) return;
  TaskTreeNode& node = NodeRef(task);
  node.ticked = state;
  // A ticked item shows: its parent item opens.
  if (node.item >= 0 && Item(node.item).parent >= 0) SetItemExpanded(Item(node.item).parent, true);
}

bool TaskTreeModel::IsTicked(int task) const {
  const TaskTreeNode* node = Node(task);
  return node != nullptr && task >= 0 && node->ticked;
}

std::vector<std::string> TaskTreeModel::GetCheckedIds() const {
  std::vector<std::string> ids;
  for (int task = 0; task < taskCount_; ++task) {
    const TaskTreeNode& node = nodes_[static_cast<std::size_t>(task)];
    if (node.ticked && !node.id.empty()) ids.push_back(node.id);
  }
  return ids;
}

std::vector<std::string> TaskTreeModel::GetCollapsedIds() const {
  std::vector<std::string> ids;
  if (nodes_.empty()) return ids;
  for (int task = 0; task < taskCount_; ++task) {
    const TaskTreeNode& node = nodes_[static_cast<std::size_t>(task)];
    // CollapseAll clears the flag of shown leaves as well, so the type test keeps ordinary tasks
    // out of the list.
    if (!node.expanded && node.kind == kTaskSummary) ids.push_back(node.id);
  }
  if (!nodes_.back().expanded) ids.emplace_back();
  return ids;
}

void TaskTreeModel::ApplyCollapsedIds(const std::vector<std::string>& ids) {
  CollapseAll();
  // Only the listed summaries stay collapsed: the stored list is the whole
  // collapsed state.
  for (TaskTreeNode& node : nodes_) node.expanded = true;
  for (const std::string& id : ids) {
    if (id.empty()) {
      if (!nodes_.empty()) nodes_.back().expanded = false;
    } else if (const int task = FindTask(id); task >= 0) {
      NodeRef(task).expanded = false;
    }
  }
}

void TaskTreeModel::CollapseAll() {
  for (const TaskTreeItem& item : items_) NodeRef(item.node).expanded = false;
}

void TaskTreeModel::ExpandOneLevel() {
  // The shallowest collapsed level of the whole tree. Every top-level item
  // is searched and a leaf offers nothing: searching only the first item,
  // where a top-level leaf would count as collapsed, leaves deeper levels
  // closed for good whenever the first item is a leaf.
  int found = -1;
  const std::function<void(int, int)> seek = [&](int item, int depth) {
    // Once a collapsed item is found at depth 2, say, nothing at depth 2 or deeper can improve on
    // it.
    if (found >= 0 && depth >= found) return;
    const TaskTreeItem& shown = Item(item);
    if (shown.children.empty()) return;
    if (!IsItemExpanded(item)) {
      found = depth;
      return;
    }
    for (const int child : shown.children) seek(child, depth + 1);
  };
  for (const int item : top_) seek(item, 0);
  if (found < 0) return;
  for (int item = 0; item < ItemCount(); ++item) {
    // With found at 1, every item at depth 2 has its ancestors opened, which opens the collapsed
    // parents at depth 1 and nothing deeper.
    if (Depth(item) != found + 1) continue;
    for (int up = Item(item).parent; up >= 0; up = Item(up).parent) SetItemExpanded(up, true);
  }
}

}  // namespace quel
