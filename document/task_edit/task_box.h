#pragma once
// The task details box: one per program, it shows the current task of the
// active barchart or PERT view and follows it as the selection changes.
// Its pages are numbered groups of tabs (task_box_pages.h); the window
// shows what this object decides.
#include <functional>

#include "document/task_edit/task_box_pages.h"
#include "document/task_edit/task_sub_page.h"

namespace quel {

class ApplicationContext;

// What the box reads of the active view.
struct TaskBoxViewState {
  // False: no plan view is active, or the main window is hidden.
  bool hasView = false;
  // 0 barchart, 3 PERT; other views empty the box.
  int viewType = -1;
  CBrenmoDoc* document = nullptr;
  // False when the view has no current task.
  bool hasCurrentTask = false;
  int currentTask = -1;
};

class CTaskBox final : public CTaskSubPage {
 public:
  static constexpr int kBarchartView = 0;
  static constexpr int kPertView = 3;

  explicit CTaskBox(ApplicationContext& context);

  // Follows the view: empties the box, or shows the view's current task
  // (raising SelectedTaskChange first when the task changed).
  void Follow(const TaskBoxViewState& view);
  // Whether a task is shown (the box's controls are visible).
  bool IsShowingTask() const { return GetTaskIndex() >= 0; }

  TaskPageGroup& Box() { return box_; }
  TaskPageGroup& RiskGroup() { return risk_; }
  TaskPageGroup& UserGroup() { return user_; }
  TaskPageGroup& SplitGroup() { return split_; }
  // Brings a page forward through its group.
  bool GoToPage(int page) { return box_.GoToPage(page); }
  // Updates the supported flags of every group for the shown task.
  void UpdateSupported();

  // Called after the box changed what it shows (the window reloads).
  std::function<void()> onShow;

 private:
  ApplicationContext& context_;
  TaskPageGroup box_;
  TaskPageGroup risk_;
  TaskPageGroup user_;
  TaskPageGroup split_;
};

}  // namespace quel
