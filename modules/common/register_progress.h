#pragma once
// The progress of a register workbook module's run, as its window shows it: a step label and
// bar (the share of the run done, 0 to 100) and an item label and bar (the
// items written in the current step). The window, or a headless run,
// listens; a close asked for by the user during the run is answered here,
// and a confirmed cancel raises the flag every writer checks after each
// report.
#include <functional>
#include <string>

namespace quel {

struct RegisterProgressState {
  std::string stepLabel;
  double stepValue = 0.0;
  std::string itemLabel;
  int itemValue = 0;
  int itemMaximum = 100;
};

class RegisterProgress {
 public:
  // Called after every change; the window repaints and lets pending
  // events run (where the user's close comes in).
  std::function<void()> onChanged;
  // Asks the user whether to cancel; true for Yes.
  std::function<bool()> confirmCancel;
  // Called once when a cancel is confirmed, before the flag is seen.
  std::function<void()> onCancelled;

  void SetProgressCounter(int steps);
  void ResetProgressBar();
  void UpdateProgressBar(const std::string& label);
  void SetMaxValue(int count);
  void UpdateProgress(int value, const std::string& label);
  void CompleteProgressBar();

  // The user's close box: asks, and cancels on Yes. Does nothing once
  // cancelled or completed.
  void RequestClose();
  bool Cancelled() const { return cancelled_; }
  bool Completed() const { return completed_; }
  const RegisterProgressState& State() const { return state_; }

 private:
  void Changed();

  RegisterProgressState state_;
  int steps_ = 0;
  bool cancelled_ = false;
  bool completed_ = false;
};

}  // namespace quel

namespace quel {

// Shows the progress while the body runs: a modal window whose first
// showing runs the body, or, headless, the body at once.
class RegisterProgressView {
 public:
  virtual ~RegisterProgressView() = default;
  virtual void Run(RegisterProgress& progress, const std::function<void()>& body) = 0;
};

class HeadlessRegisterProgressView final : public RegisterProgressView {
 public:
  void Run(RegisterProgress& /*progress*/, const std::function<void()>& body) override { body(); }
};

}  // namespace quel

namespace quel::regexport {
using ExportProgressState = RegisterProgressState;
using ExportProgress = RegisterProgress;
using ExportProgressView = RegisterProgressView;
using HeadlessProgressView = HeadlessRegisterProgressView;
}  // namespace quel::regexport
