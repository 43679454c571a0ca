#pragma once
// The task selector window: a tool bar (tree, list, expand one level,
// collapse all, the filter menu and its manager, remove the filter), the
// search box with its button, the filter label while a filter is applied,
// and the tree or the list. Hosts embed it and hear it through its hooks;
// all run queued, after the selector's own handling, except the list's
// double-click, which runs at once. Return in the search box searches;
// elsewhere it is the host's OK.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace quel {

class CBrenmoDoc;
class CTaskListCtrl;
class CTaskTreeCtrl;
class TaskSelector;

struct TaskSelectorHooks {
  std::function<void(int task, bool state)> tickChanged;
  std::function<void(int task)> currentChanged;
  std::function<void()> rebuilt;
  std::function<void(int task)> activated;
  std::function<void()> ok;
};

class CTaskCollectionDlg final : public QWidget {
 public:
  CTaskCollectionDlg(CBrenmoDoc* document, bool multiple, bool entirePlan, std::string settingsName,
                     QWidget* parent, std::vector<std::string> initialTicks = {});
  ~CTaskCollectionDlg() override;

  void SetHooks(TaskSelectorHooks hooks) { hooks_ = std::move(hooks); }
  TaskSelector& Selector() { return *selector_; }
  CTaskTreeCtrl& Tree() { return *tree_; }
  CTaskListCtrl& List() { return *list_; }
  QLineEdit& SearchEdit() { return *search_; }
  QPushButton& SearchButton() { return *searchButton_; }
  QLabel& FilterLabel() { return *filterLabel_; }
  QToolBar& ToolBar() { return *toolBar_; }
  QToolButton& FilterButton() { return *filterButton_; }
  QAction& TreeAction() { return *treeAction_; }
  QAction& ListAction() { return *listAction_; }
  QAction& ExpandAction() { return *expandAction_; }
  QAction& CollapseAction() { return *collapseAction_; }
  QAction& RemoveFilterAction() { return *removeFilterAction_; }

  void SelectTask(const std::string& id);
  std::string GetCurrentTaskId() const;
  int GetCurrentTaskIndex() const;
  std::vector<std::string> GetSelectedTasks() const;
  void SetSelectedTasks(const std::vector<std::string>& ids);
  void ClearSelectedTasks();
  void SetTaskSelected(const std::string& id, bool state);
  void SaveSelectorState();
  void EnableSelector(bool enabled);
  // Runs the search with the search box's text (the Search button).
  void Refresh();
  void ShowListView(bool list);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Host;
  void ShowEngine();
  void BuildFilterMenu();
  void OpenFilterManager();
  void Post(std::function<void()> call);

  std::unique_ptr<TaskSelector> selector_;
  std::unique_ptr<Host> host_;
  TaskSelectorHooks hooks_;
  QToolBar* toolBar_;
  QAction* treeAction_;
  QAction* listAction_;
  QAction* expandAction_;
  QAction* collapseAction_;
  QToolButton* filterButton_;
  QMenu* filterMenu_;
  QAction* removeFilterAction_;
  QLineEdit* search_;
  QPushButton* searchButton_;
  QLabel* filterLabel_;
  CTaskTreeCtrl* tree_;
  CTaskListCtrl* list_;
  bool sendNow_ = false;
  bool refreshPosted_ = false;
  bool rebuilding_ = false;
};

}  // namespace quel
