#pragma once
// The loader's progress window "Importing risk register from Microsoft
// Excel": a label over one bar, shown without blocking while a register
// workbook is read and written; each step repaints it and lets waiting
// events run.
#include <QDialog>

#include "modules/common/register_progress.h"

class QLabel;
class QProgressBar;

namespace quel::armloader {

class frmLoadProgress final : public QDialog {
 public:
  explicit frmLoadProgress(RegisterProgress& progress, QWidget* parent = nullptr);
  ~frmLoadProgress() override;
  void Refresh();
  QLabel* lblProgress() const { return lblProgress_; }
  QProgressBar* pbProgress() const { return pbProgress_; }

 private:
  RegisterProgress& progress_;
  QLabel* lblProgress_;
  QProgressBar* pbProgress_;
};

// Shows the window, runs the body beside it and closes it.
class LoadProgressView final : public RegisterProgressView {
 public:
  void Run(RegisterProgress& progress, const std::function<void()>& body) override;
  // The window of the run under way; null between runs.
  frmLoadProgress* Window() const { return window_; }

 private:
  frmLoadProgress* window_ = nullptr;
};

}  // namespace quel::armloader
