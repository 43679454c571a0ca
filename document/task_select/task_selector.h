#pragma once
// The task selector's engine: the tree and the list of one plan's tasks
// with the search text and a filter, the current task, the ticks in
// multiple mode, the filter menu, and the layout kept per host in the plan
// ("TASKSELECTORS"). The Qt window shows the tree or the list and passes on
// what the user did; the selector tells its host through ITaskSelectorHost
// (the Qt window runs the host's calls queued, except the list's
// double-click).
//
// The selector follows the plan: a task inserted, removed or renamed while
// it is open makes it read the plan again at the next refresh, and its
// host hears at once (OnSelectorPlanChanged) so that it can refresh.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/definitions/definition_menus.h"
#include "document/task_select/task_list_model.h"
#include "document/task_select/task_tree_model.h"
#include "document/view_notification.h"
#include "model/records/record_renumbering.h"

namespace quel {

class CBrenmoDoc;
class CFilter;

inline constexpr const char* kTaskSelectorsPlanData = "TASKSELECTORS";

class ITaskSelectorHost {
 public:
  virtual ~ITaskSelectorHost() = default;
  // A tick changed by the user, in the tree or the list.
  virtual void OnSelectorTickChanged(int /*task*/, bool /*state*/) {}
  // The user made another task current (-1 the entire plan).
  virtual void OnSelectorCurrentChanged(int /*task*/) {}
  // The tree and the list are about to be rebuilt, and were rebuilt.
  virtual void OnSelectorRebuilding() {}
  virtual void OnSelectorRebuilt() {}
  // A double-click on a task (the tree gives the task; the list -1).
  virtual void OnSelectorActivated(int /*task*/) {}
  // Return pressed outside the search box.
  virtual void OnSelectorOk() {}
  // The plan's tasks changed under the selector.
  virtual void OnSelectorPlanChanged() {}
};

// True for a settings name that can name an entry: an XML element name
// without a colon.
bool IsTaskSelectorName(std::string_view name);

class TaskSelector final : private IRecordRenumberingObserver, private IDocumentView {
 public:
  TaskSelector(CBrenmoDoc* document, bool multiple, bool entirePlan, std::string settingsName,
               std::vector<std::string> initialTicks = {});
  ~TaskSelector() override;
  TaskSelector(const TaskSelector&) = delete;
  TaskSelector& operator=(const TaskSelector&) = delete;

  void SetHost(ITaskSelectorHost* host) { host_ = host; }
  // Loads the tasks and the stored state, refreshes, shows the stored view
  // and ticks the initial IDs.
  void Initialise();

  CBrenmoDoc* Document() const { return document_; }
  bool IsMultiple() const { return multiple_; }
  bool HasEntirePlan() const { return entirePlan_; }
  const std::string& SettingsName() const { return settingsName_; }
  TaskTreeModel& Tree() { return tree_; }
  TaskListModel& List() { return list_; }
  const TaskTreeModel& Tree() const { return tree_; }
  const TaskListModel& List() const { return list_; }

  void SetSearchText(std::string text) { search_ = std::move(text); }
  const std::string& SearchText() const { return search_; }
  // Repopulates both with the search text and the filter, selects the
  // current task again and tells the host.
  void Refresh();
  // Reads the plan again when it changed (ticks and collapsed summaries
  // kept), then refreshes.
  void ReloadAndRefresh();

  bool IsListShown() const { return showList_; }
  void ShowListView(bool list);
  // The tool bar's view buttons: the task current in one view is selected
  // in the other.
  void SwitchToTree();
  void SwitchToList();

  void SelectTask(std::string_view id);
  // The current task of the shown view; empty for the entire plan, none, or
  // a text that names no task.
  std::string GetCurrentTaskId() const;
  int GetCurrentTaskIndex() const;

  std::vector<std::string> GetSelectedTasks() const;
  // None of these are reported to the host.
  void SetSelectedTasks(const std::vector<std::string>& ids);
  void ClearSelectedTasks();
  void SetTaskSelected(std::string_view id, bool state);

  // Filters.
  void SetFilter(const CFilter* filter);
  const CFilter* GetFilter() const { return filter_.get(); }
  void ClearFilter();
  void BuildFilterMenu();
  const DefinitionMenu& FilterMenu() const { return filterMenu_; }
  // An entry of the filter menu: its file loaded (an empty filter when it
  // cannot be), then a refresh.
  void ApplyFilterMenuCommand(int id);
  // " Filter: <description>" while a filter is applied; empty otherwise.
  std::string FilterLabel() const;

  // The stored layout. Load: false when nothing was read.
  bool LoadSelectorState();
  void SaveSelectorState();

  // From the views.
  void OnChildTickChanged(int task, bool state);
  void OnChildCurrentChanged(int task);
  void OnTreeActivated(int task);
  void OnListActivated();
  // Return: true when it ran the search (in the search box).
  bool OnReturnKey(bool inSearchBox);

 private:
  void OnRecordInserted(PlanTable table, int index) override;
  void OnRecordRemoved(PlanTable table, int index) override;
  void OnTaskAppended(int index) override;
  void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) override;
  bool IsPlanView() const override { return true; }
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;
  void PlanChanged();
  void Detach();

  CBrenmoDoc* document_;
  bool multiple_;
  bool entirePlan_;
  std::string settingsName_;
  std::vector<std::string> initialTicks_;
  ITaskSelectorHost* host_ = nullptr;
  TaskTreeModel tree_;
  TaskListModel list_;
  std::unique_ptr<CFilter> filter_;
  std::filesystem::path filterFile_;
  DefinitionMenu filterMenu_;
  bool showList_ = false;
  std::string currentTaskId_;
  std::string search_;
  bool stale_ = false;
};

}  // namespace quel
