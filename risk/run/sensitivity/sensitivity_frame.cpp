// The shared frame of the sensitivity calculations.
#include "risk/run/sensitivity/sensitivity_frame.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "risk/run/risk_progress.h"
#include "risk/run/sensitivity/sensitivity_plan.h"
#include "risk/string_ids.h"

namespace quel {

// Has to be built before the calculation writes its first figure, because the values copied here
// are what Restore puts back.
SensitivityFrame::SensitivityFrame(ISensitivityPlan& plan, CRiskCancel& progress, std::int64_t startClock,
                                   bool duration, bool cost)
    : plan_(plan),
      progress_(progress),
      startClock_(startClock),
      duration_(duration),
      cost_(cost),
      taskCount_(plan.GetRecords().GetTaskCount()) {
  const PlanRecords& records = plan_.GetRecords();
  // Only a calculated kind gets a copy; the other vector stays empty, and Restore tests the same
  // flags before indexing.
  if (duration_) keptDuration_.resize(static_cast<std::size_t>(taskCount_));
  if (cost_) keptCost_.resize(static_cast<std::size_t>(taskCount_));
  for (int t = 0; t < taskCount_; ++t) {
    const CTask* task = records.GetTask(t);
    if (duration_) keptDuration_[static_cast<std::size_t>(t)] = task->DurationSensitivity;
    if (cost_) keptCost_[static_cast<std::size_t>(t)] = task->CostSensitivity;
  }
  progress_.SetRange32(0, taskCount_);
  progress_.SetPos(0);
  progress_.SetText(LoadResString(kStrRunning));
}

void SensitivityFrame::ShowTask(int task, const std::string& id) {
  std::string text = Format(LoadResString(kStrCalculating), id);
  // When the line with the ID is too wide for the window, the same text is shown without it.
  if (!progress_.TextFits(text)) text = Format(LoadResString(kStrCalculating), "");
  progress_.SetText(text);
  progress_.SetPos(task);
}

bool SensitivityFrame::FinishTask() {
  const std::int64_t seconds = (plan_.GetRunClockMilliseconds() - startClock_) / 1000;
  // The status bar is rewritten only when the whole second changes; lastSecond_ starts at -1, so
  // the first task shows a time at once.
  if (seconds != lastSecond_) {
    lastSecond_ = seconds;
    // For example, 3725 seconds read 01:02:05.
    const std::string elapsed = Format("%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    plan_.ShowStatusText(Format(LoadResString(kStrRunningFor), elapsed));
  }
  return progress_.Pump(kRiskButtonCancel) == 0;
}

void SensitivityFrame::Restore() {
  PlanRecords& records = plan_.GetRecords();
  // The second bound keeps the loop inside the table should it hold fewer tasks than when the
  // values were kept.
  for (int t = 0; t < taskCount_ && t < records.GetTaskCount(); ++t) {
    CTask* task = records.GetTask(t);
    if (duration_) task->DurationSensitivity = keptDuration_[static_cast<std::size_t>(t)];
    if (cost_) task->CostSensitivity = keptCost_[static_cast<std::size_t>(t)];
  }
}

}  // namespace quel
