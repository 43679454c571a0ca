#pragma once
// The outline half of the task selector: one node per task of the plan, and
// one for the whole plan, that keeps each task's tick and expanded flag
// while the shown items are rebuilt by every search or filter. Items are
// the nodes that a population shows, each under its summary's item, or under
// the nearest shown ancestor's, or at the top; siblings stand in the order
// of their text. The Qt tree shows the items and reports back what the user
// did to them.
#include <string>
#include <string_view>
#include <vector>

#include "document/task_select/task_id_index.h"

namespace quel {

class CBrenmoDoc;
class CFilter;

struct TaskTreeNode {
  std::string text;  // "ID - description"
  std::string id;    // empty for the whole plan
  int index = -1;    // task index; -1 for the whole plan
  int image = 0;
  int parent = -1;
  int kind = 0;      // task type; the whole plan counts as a summary
  bool ticked = false;
  int item = -1;     // the item that shows it; -1 when not shown
  std::vector<int> children;
  bool expanded = true;
};

struct TaskTreeItem {
  int node = -1;     // task index; -1 for the entire-plan item
  int parent = -1;   // parent item; -1 at the top
  int row = 0;       // place among its parent's children
  std::vector<int> children;
};

class TaskTreeModel {
 public:
  // Builds the nodes afresh (no ticks, all expanded); a null document
  // leaves no nodes.
  void LoadTasks(CBrenmoDoc* document);
  // The nodes built again for the plan as it is now, keeping the ticks and
  // collapsed summaries of the tasks that are still there (by ID).
  void Reload();
  CBrenmoDoc* Document() const { return document_; }
  // A task's ID changed: its node follows, so that Reload keeps its tick.
  void RenameTask(std::string_view oldId, std::string_view newId);

  // Rebuilds the items. `allTypes` off leaves monitor and hammock tasks out.
  bool Populate(bool entirePlan, bool allTypes, std::string_view search, const CFilter* filter);

  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // The node of a task index, or of the whole plan for -1; null outside.
  const TaskTreeNode* Node(int task) const;
  int TaskCount() const { return taskCount_; }
  // The task with exactly that ID; -1 when none.
  int FindTask(std::string_view id) const;

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const TaskTreeItem& Item(int item) const { return items_[static_cast<std::size_t>(item)]; }
  const std::vector<int>& TopItems() const { return top_; }
  int ItemOfTask(int task) const;
  const std::string& ItemText(int item) const;
  int ItemImage(int item) const;
  bool IsItemBold(int item) const;
  bool IsItemTicked(int item) const;
  bool IsItemExpanded(int item) const;
  // Follows the view: the item was expanded or collapsed.
  void SetItemExpanded(int item, bool expanded);

  // Selection. SelectTaskById selects the item of the task with exactly that
  // ID (empty: the entire-plan item) when it is shown; false otherwise.
  bool SelectTaskById(std::string_view id);
  void SetCurrentItem(int item) { current_ = item >= 0 && item < ItemCount() ? item : -1; }
  int CurrentItem() const { return current_; }
  // "<EntirePlan>" when nothing or the entire-plan item is current.
  std::string GetCurrentKey() const;
  int GetCurrentIndex() const;

  // Ticks.
  void ClearChecks();
  // Nothing for an ID that names no task.
  void SetCheckById(std::string_view id, bool state);
  void SetTick(int task, bool state);
  bool IsTicked(int task) const;
  std::vector<std::string> GetCheckedIds() const;

  // Collapsed summaries, in task order; the whole plan's is the empty ID.
  std::vector<std::string> GetCollapsedIds() const;
  void ApplyCollapsedIds(const std::vector<std::string>& ids);
  // Opens the shallowest collapsed level; CollapseAll closes every item.
  void ExpandOneLevel();
  void CollapseAll();
  int GetMaxDepth() const { return maxDepth_; }
  int GetLastDepth() const { return lastDepth_; }

 private:
  TaskTreeNode& NodeRef(int task) { return nodes_[static_cast<std::size_t>(task < 0 ? taskCount_ : task)]; }
  const TaskTreeNode& NodeRef(int task) const {
    return nodes_[static_cast<std::size_t>(task < 0 ? taskCount_ : task)];
  }
  int NewItem(int node, int parent);
  void AddNode(int task, int parent, std::string_view upperSearch, const std::vector<char>* passes, bool allTypes);
  void SortChildren(std::vector<int>& children);
  int Depth(int item) const;
  void ComputeDepths();

  CBrenmoDoc* document_ = nullptr;
  int taskCount_ = 0;
  std::vector<TaskTreeNode> nodes_;
  TaskIdIndex keyMap_;
  std::vector<TaskTreeItem> items_;
  std::vector<int> top_;
  int current_ = -1;
  int lastDepth_ = 0;
  int maxDepth_ = 0;
};

// The filter's verdict per task index (with the parents a filter shows),
// made through a task list of the plan.
std::vector<char> TasksPassingFilter(CBrenmoDoc& document, const CFilter& filter);

}  // namespace quel
