#pragma once
// The bookmarking window (frmBK): the plan's bookmarks cleared through the
// program's own "Clear All" command, then each path task bookmarked in
// report order with its progress shown. View refresh and automatic time
// analysis are off during the loop and on again after it on every path.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"
#include "platform/automation/dispatch.h"

namespace quel::critpath {

inline constexpr std::string_view kBookmarkFormName = "frmBK";
inline constexpr std::string_view kBookmarkCaption = "Bookmarking Tasks...";
inline constexpr int kClearAllBookmarksCommand = 33585;

class BookmarkTasksForm : public ModuleWindow {
 public:
  explicit BookmarkTasksForm(Dispatch& application) : application_(application) {}
  ~BookmarkTasksForm() override { Terminate(); }
  std::string_view FormName() const override { return kBookmarkFormName; }

  // Keeps the IDs, resets the progress and clears every bookmark.
  void Initialize(std::vector<std::string> taskIds);
  // The loop; `shown` runs after each task's caption and progress are set
  // (the window repaints there) and before the stop flag is read.
  void BookMarkTasks(const std::function<void()>& shown = {});
  // The window has gone: a running loop stops at its next task.
  void Terminate() { stopBookmarking_ = true; }

  const std::string& TaskCaption() const { return caption_; }
  int ProgressValue() const { return progress_; }
  int ProgressMaximum() const { return static_cast<int>(taskIds_.size()); }

 private:
  void SendMainWindowCommand(int command);

  Dispatch& application_;
  std::vector<std::string> taskIds_;
  std::string caption_;
  int progress_ = 0;
  bool stopBookmarking_ = false;
};

}  // namespace quel::critpath
