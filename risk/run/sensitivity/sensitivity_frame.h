#pragma once
// The frame the sensitivity calculations share: the kept field values, the
// progress text and bar per task, the status bar's elapsed time and the
// Cancel check between tasks.
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

class CRiskCancel;
class ISensitivityPlan;

class SensitivityFrame {
 public:
  // Keeps every task's values of the fields that this calculation computes
  // (duration, cost) and sets the window's range and text.
  SensitivityFrame(ISensitivityPlan& plan, CRiskCancel& progress, std::int64_t startClock, bool duration, bool cost);

  int TaskCount() const { return taskCount_; }
  // The text line and bar for the task about to be computed.
  void ShowTask(int task, const std::string& id);
  // After a task: the elapsed time, then the window's events. False when
  // Cancel was pressed.
  bool FinishTask();
  // Puts back the kept values.
  void Restore();

 private:
  ISensitivityPlan& plan_;
  CRiskCancel& progress_;
  std::int64_t startClock_;
  bool duration_;
  bool cost_;
  int taskCount_;
  std::int64_t lastSecond_ = -1;
  std::vector<double> keptDuration_;
  std::vector<double> keptCost_;
};

}  // namespace quel
