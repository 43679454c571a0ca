#pragma once
// The progress window of a register workbook module's run ("Exporting Risks
// to Microsoft Excel...", "Importing Risks from Microsoft Excel..."): the
// step label and bar over the item label and bar. Shown modally over the
// program's window; its first showing runs the body. Where the user may
// cancel, its close box and Escape ask the run's question; otherwise they
// do nothing until the run ends the window.
#include <QDialog>
#include <functional>
#include <string_view>

#include "modules/common/register_progress.h"

class QLabel;
class QProgressBar;

namespace quel {

class RegisterProgressWindow final : public QDialog {
  Q_OBJECT
 public:
  RegisterProgressWindow(RegisterProgress& progress, std::function<void()> body, std::string_view caption,
                         bool userMayCancel, QWidget* parent = nullptr);
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  RegisterProgress& progress_;
  std::function<void()> body_;
  bool userMayCancel_;
  bool started_ = false;
  bool finished_ = false;
  QLabel* stepLabel_;
  QProgressBar* stepBar_;
  QLabel* itemLabel_;
  QProgressBar* itemBar_;
};

// The view a module shows while the program shows its window.
class QtRegisterProgressView final : public RegisterProgressView {
 public:
  QtRegisterProgressView(std::string_view caption, bool userMayCancel) : caption_(caption), userMayCancel_(userMayCancel) {}
  void Run(RegisterProgress& progress, const std::function<void()>& body) override;

 private:
  std::string_view caption_;
  bool userMayCancel_;
};

}  // namespace quel
