#pragma once
// The two pages of the distribution graph's tree pane: a plain task list
// whose first entry is the entire plan, and the resource tree, sorted by
// "ID - name" with each item carrying its resource's plan index. Both report
// the picked item's index (-1 the entire plan).
#include <QWidget>

#include <functional>
#include <string_view>

class QListWidget;
class QTreeWidget;

namespace quel {

class PlanRecords;

using ItemPicked = std::function<void(int index)>;

class TaskPickerPage final : public QWidget {
 public:
  TaskPickerPage(const PlanRecords& records, ItemPicked picked, QWidget* parent = nullptr);
  // Selects the task with the ID; empty or unknown: the entire plan.
  void SelectTask(std::string_view taskId);
  QListWidget& List() { return *list_; }

 private:
  const PlanRecords& records_;
  QListWidget* list_;
};

class ResourcePickerPage final : public QWidget {
 public:
  ResourcePickerPage(const PlanRecords& records, ItemPicked picked, QWidget* parent = nullptr);
  void Fill();
  void SelectResource(int resource);
  QTreeWidget& Tree() { return *tree_; }

 private:
  const PlanRecords& records_;
  QTreeWidget* tree_;
};

}  // namespace quel
