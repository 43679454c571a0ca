#pragma once
// The bookmarking window "Bookmarking Tasks...": the task being bookmarked
// and a progress bar; it runs the loop once shown and then closes itself.
#include <QDialog>

#include <exception>

#include "modules/critical_path_report/bookmark_tasks.h"

class QLabel;
class QProgressBar;

namespace quel::critpath {

class frmBK final : public QDialog {
 public:
  frmBK(BookmarkTasksForm& form, QWidget* parent = nullptr);
  ~frmBK() override;

  QLabel& TaskLabel() { return *task_; }
  QProgressBar& Progress() { return *progress_; }
  // The loop, with the window's caption and bar following it.
  void Run();
  std::exception_ptr Failure() const { return failure_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  BookmarkTasksForm& form_;
  QLabel* task_ = nullptr;
  QProgressBar* progress_ = nullptr;
  bool started_ = false;
  std::exception_ptr failure_;
};

void ShowBookmarkTasks(BookmarkTasksForm& form, QWidget* parent);

}  // namespace quel::critpath
