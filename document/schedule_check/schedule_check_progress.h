#pragma once
// What a schedule check run shows while it works: the bar, the warnings
// found, the tasks checked and their total, and the user's Cancel. The
// window that shows it (a view) is told of every change; the run asks
// PumpScheduleCheckMessages between tasks so that the window stays alive
// and a Cancel is seen.
#include <chrono>
#include <string>

namespace quel {

class ApplicationContext;
class ScheduleCheckProgress;

class IScheduleCheckProgressView {
 public:
  virtual ~IScheduleCheckProgressView() = default;
  virtual void ShowProgress(ScheduleCheckProgress& progress) = 0;
  // The run ended (or was cancelled): the window goes.
  virtual void CloseProgress() = 0;
};

class ScheduleCheckProgress {
 public:
  void SetView(IScheduleCheckProgressView* view) { view_ = view; }
  void SetRange(int range);
  void SetTotalTasks(int total);
  void SetStatusText(std::string text);
  void StepProgress();
  // One more task checked: the count and the bar.
  void TaskChecked();
  void AddWarning();
  void Cancel() { cancelled_ = true; }
  void Close();

  int Range() const { return range_; }
  int Position() const { return position_; }
  int TotalTasks() const { return total_; }
  int TasksChecked() const { return checked_; }
  int Warnings() const { return warnings_; }
  const std::string& StatusText() const { return status_; }
  bool IsCancelled() const { return cancelled_; }

  // When the window was last brought up to date and its events processed.
  std::chrono::steady_clock::time_point lastPump{};

 private:
  void Changed();

  IScheduleCheckProgressView* view_ = nullptr;
  int range_ = 0;
  int position_ = 0;
  int total_ = 0;
  int checked_ = 0;
  int warnings_ = 0;
  std::string status_;
  bool cancelled_ = false;
};

// Shows the progress and dispatches the pending events, at most about 20
// times a second (calls in between only look at the Cancel flag). 1 once
// the user cancelled (and at every later call), else 0. Mask 1: the
// window's own events; other bits are kept for callers that need more.
int PumpScheduleCheckMessages(ApplicationContext& context, ScheduleCheckProgress& progress, int mask);

}  // namespace quel
