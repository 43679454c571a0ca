/*
 * Clears the active plan's bookmarks, then sets one on each task of a given list. Initialize has
 * to run first: it stores the IDs that BookMarkTasks loops over and removes the old bookmarks.
 * Between tasks the loop lets waiting messages run, which is how a closing window gets to set the
 * stop flag.
 */
#include "modules/critical_path_report/bookmark_tasks.h"

#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/report_texts.h"
#include "modules/common/wait_pointer_scope.h"

namespace quel::critpath {
namespace {

// View refresh and automatic time analysis off for the loop, on again
// after it whatever they were and however it ends.
class PlanRefreshOff {
 public:
  explicit PlanRefreshOff(Dispatch& plan) : plan_(&plan) {
    PutValue(*GetObjectValue(*plan_, "Workspaces"), "AutoRefresh", {Variant::Bool(false)});
    PutValue(*plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
  }
  // Each setting has its own try, so a failure on the first does not keep the second from being
  // restored. Nothing may escape either, since an exception leaving a destructor ends the program.
  ~PlanRefreshOff() {
    try {
      PutValue(*GetObjectValue(*plan_, "Workspaces"), "AutoRefresh", {Variant::Bool(true)});
    } catch (const AutomationFailure&) {
    }
    try {
      PutValue(*plan_, "AutoTimeAnalyse", {Variant::Bool(true)});
    } catch (const AutomationFailure&) {
    }
  }
  // A copy would switch both settings on again when it died, while the loop was still running.
  PlanRefreshOff(const PlanRefreshOff&) = delete;
  PlanRefreshOff& operator=(const PlanRefreshOff&) = delete;

 private:
  Ref<Dispatch> plan_;
};

}  // namespace

void BookmarkTasksForm::Initialize(std::vector<std::string> taskIds) {
  taskIds_ = std::move(taskIds);
  caption_.clear();
  progress_ = 0;
  SendMainWindowCommand(kClearAllBookmarksCommand);
}

// Without the program's command routing (headless) the bookmarks are
// cleared task by task, as the command does.
void BookmarkTasksForm::SendMainWindowCommand(int command) {
  const MouseWaitPointerScope waitPointer(application_);
  if (RunProgramCommand(command)) return;
  ForEachMember(*GetObjectValue(*GetObjectValue(application_, "ActivePlan"), "Tasks"), [](Dispatch& task) {
    if (GetBool(task, "BookMark")) PutValue(task, "BookMark", {Variant::Bool(false)});
  });
}

void BookmarkTasksForm::BookMarkTasks(const std::function<void()>& shown) {
  const auto count = static_cast<std::int32_t>(taskIds_.size());
  // Reset here so that a stop from an earlier run does not end this one at its first task.
  stopBookmarking_ = false;
  const Ref<Dispatch> plan = GetObjectValue(application_, "ActivePlan");
  const PlanRefreshOff refreshOff(*plan);
  const Ref<Dispatch> tasks = GetObjectValue(*plan, "Tasks");
  for (std::int32_t i = 1; i <= count; ++i) {
    // The counter starts at 1 for the progress text, hence the minus 1 for the vector.
    const Ref<Dispatch> task = GetObjectValue(*tasks, "Item", {Variant::Text(taskIds_[static_cast<std::size_t>(i - 1)])});
    caption_ = GetText(*task, "ID") + " - " + GetText(*task, "Description") +
               ReplacePlaceholders(" (%x of %x)", {Variant::I4(i), Variant::I4(count)});
    progress_ = i;
    if (shown) shown();
    ProcessModuleMessages();
    // Read after the messages and before the write, so a window closed while a task is shown
    // leaves that task without a bookmark.
    if (stopBookmarking_) break;
    PutValue(*task, "BookMark", {Variant::Bool(true)});
  }
}

}  // namespace quel::critpath
