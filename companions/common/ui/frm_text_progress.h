#pragma once
// The checklist window of a long job (`frmTextProgress`): the job's steps as
// lines, the one in progress selected, finished ones grey, and the inner
// loop's percentage under them. It stays above other windows; shown
// modally, its first activation runs the owner's job, which closes it.
#include <QDialog>

#include <functional>

#include "companions/common/text_progress.h"

class QLabel;
class QListWidget;

namespace quel {

class frmTextProgress : public QDialog, public TextProgressState {
 public:
  explicit frmTextProgress(const QString& caption, QWidget* parent = nullptr);

  // Runs at the window's first activation; the window closes after it.
  void SetJob(std::function<void(ITextProgress&)> job) { job_ = std::move(job); }
  void AddToDo(const std::string& text) override;

  QListWidget* ProgressList() const { return lvwProgress_; }
  QLabel* PercentLabel() const { return lblPercenteComplete_; }

 protected:
  void Changed() override;
  void showEvent(QShowEvent* event) override;

 private:
  QListWidget* lvwProgress_;
  QLabel* lblPercenteComplete_;
  std::function<void(ITextProgress&)> job_;
  bool started_ = false;
};

}  // namespace quel
