#include "model/summaries/percent_complete.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "model/summaries/monitor_tasks.h"
#include "model/records/plan_records.h"
#include "model/summaries/summary_children.h"
#include "model/records/task_record.h"
#include "model/task_type_services.h"

namespace quel {

namespace {

double Clamped(double percent) { return std::clamp(percent, 0.0, 100.0); }

// (original - left) x 100 / original; 0 for a zero original duration.
double DurationPercent(double original, double left) {
  return original == 0.0 ? 0.0 : (original - left) * 100.0 / original;
}

void SetBoth(CTask& task, double percent) {
  task.PercentComplete = percent;
  task.EnteredPercentComplete = percent;
}

void UpdateHammock(CTask& task, std::int32_t dataDate) {
  if (task.Start >= dataDate) {
    task.ActualStart = 0;
    task.ActualFinish = 0;
    SetBoth(task, 0.0);
    return;
  }
  task.ActualStart = task.Start;
  if (task.Finish < dataDate) {
    task.ActualFinish = task.Finish;
    SetBoth(task, 100.0);
    return;
  }
  task.ActualFinish = 0;
  if (task.PercentCompleteDefinition == kPercentCompleteEntered) task.PercentComplete = task.EnteredPercentComplete;
  else task.PercentComplete = DurationPercent(task.OriginalDuration, task.CalculatedDuration);
  task.PercentComplete = Clamped(task.PercentComplete);
}

// One summary's own percentage; false when the task is not a summary.
bool UpdateOneSummary(PlanRecords& records, CTask& summary) {
  if (summary.TaskType != kTaskSummary) return false;
  double percent = summary.PercentComplete;
  if (summary.ActualFinish != 0) {
    percent = 100.0;
  } else {
    switch (summary.PercentCompleteDefinition) {
      case kPercentCompleteEntered:
        percent = summary.EnteredPercentComplete;
        break;
      case kPercentCompleteRemaining:
      case kPercentCompleteDataDate:
        percent = DurationPercent(summary.OriginalDuration, summary.CalculatedDuration);
        break;
      case kPercentCompleteChildDurations: {
        double original = 0.0;
        double calculated = 0.0;
        ForEachChildTask(records, summary, [&](int index) {
          original += records.GetTask(index)->OriginalDuration;
          calculated += records.GetTask(index)->CalculatedDuration;
        });
        percent = DurationPercent(original, calculated);
        break;
      }
      case kPercentCompleteChildMean: {
        double sum = 0.0;
        int children = 0;
        ForEachChildTask(records, summary, [&](int index) {
          sum += records.GetTask(index)->PercentComplete;
          ++children;
        });
        percent = children == 0 ? 0.0 : sum / children;
        break;
      }
      default:
        break;
    }
  }
  summary.PercentComplete = Clamped(percent);
  return true;
}

void UpdateParentPercentComplete(PlanRecords& records, int task) {
  if (records.GetTask(task)->SummaryLevel <= 0) return;
  const int parent = GetParentTaskIndex(records, task);
  if (parent >= 0) UpdateSummaryPercentComplete(records, parent);
}

}  // namespace

void UpdateSummaryPercentComplete(PlanRecords& records, int summary) {
  // A sound tree is at most as deep as the plan has tasks; a damaged one
  // that loops ends the walk there.
  for (int steps = records.GetTaskCount(); steps > 0 && summary >= 0; --steps) {
    CTask* task = records.TryGetTask(summary);
    if (task == nullptr || !UpdateOneSummary(records, *task)) return;
    summary = GetParentTaskIndex(records, summary);
  }
}

namespace {

// What the task's percentage comes from.
enum class OwnPercent {
  kDone,           // set from the task alone; its parent is left as it is
  kRollUpParent,   // set from the task alone; its parent must follow
  kFromChildren,   // a summary with a calculated method
};

// A task's own percentages (complete, entered), as its other fields give
// them; not for a summary, a monitor task or a hammock.
struct OwnPercents {
  double complete = 0.0;
  double entered = 0.0;
};

OwnPercents OwnPercentsOf(const CTask& record) {
  OwnPercents percents{record.PercentComplete, record.EnteredPercentComplete};
  if (record.PercentCompleteDefinition == kPercentCompleteEntered) {
    percents.complete = record.EnteredPercentComplete;
  } else if (record.ActualStart == 0) {
    percents = {0.0, 0.0};
  } else if (record.ActualFinish != 0) {
    percents = {100.0, 100.0};
  } else if (record.TaskType == kTaskNormal) {
    const double percent = Clamped(DurationPercent(record.OriginalDuration, record.RemainingDuration));
    percents = {percent, percent};
  }
  percents.complete = Clamped(percents.complete);
  return percents;
}

OwnPercent UpdateOwnPercentComplete(CTask& record, ITaskTypeServices& plan, PlanMonitors* monitors, int task) {
  switch (record.TaskType) {
    case kTaskMonitor:
      if (monitors != nullptr) monitors->UpdateMonitorTask(task);
      return OwnPercent::kDone;
    case kTaskHammock:
      UpdateHammock(record, plan.GetDataDate());
      return OwnPercent::kDone;
    default:
      break;
  }
  if (record.PercentCompleteDefinition != kPercentCompleteEntered && record.TaskType == kTaskSummary)
    return OwnPercent::kFromChildren;
  if (record.TaskType == kTaskSummary) {
    record.PercentComplete = Clamped(record.EnteredPercentComplete);
    return OwnPercent::kRollUpParent;
  }
  const OwnPercents percents = OwnPercentsOf(record);
  record.PercentComplete = percents.complete;
  record.EnteredPercentComplete = percents.entered;
  return OwnPercent::kRollUpParent;
}

}  // namespace

int UpdatePercentComplete(PlanRecords& records, ITaskTypeServices& plan, PlanMonitors* monitors, int task) {
  CTask* record = records.TryGetTask(task);
  if (record == nullptr) return 0;
  switch (UpdateOwnPercentComplete(*record, plan, monitors, task)) {
    case OwnPercent::kDone:
      break;
    case OwnPercent::kRollUpParent:
      UpdateParentPercentComplete(records, task);
      break;
    case OwnPercent::kFromChildren:
      UpdateSummaryPercentComplete(records, task);
      break;
  }
  return 0;
}

void UpdateAllPercentComplete(PlanRecords& records, ITaskTypeServices& plan) {
  const int count = records.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    const CTask& current = *std::as_const(records).GetTask(t);
    if (current.TaskType == kTaskMonitor || current.TaskType == kTaskSummary) continue;
    if (current.TaskType == kTaskHammock) {
      UpdateOwnPercentComplete(*records.GetTask(t), plan, nullptr, t);
      continue;
    }
    // Nearly every task's percentages are those of the last update: a
    // record left as it was is not taken writable, so that the next time
    // analysis does not read it again.
    const OwnPercents percents = OwnPercentsOf(current);
    const double held[2] = {current.PercentComplete, current.EnteredPercentComplete};
    const double made[2] = {percents.complete, percents.entered};
    if (std::memcmp(held, made, sizeof made) == 0) continue;
    CTask& record = *records.GetTask(t);
    record.PercentComplete = percents.complete;
    record.EnteredPercentComplete = percents.entered;
  }
  // Each summary once, after every summary below it: walking up from each
  // child in turn would read a large summary's children once per child.
  // Marks stop the walk on a damaged tree that loops.
  // The lists are kept per thread: a module's handler asks for a time
  // analysis in every risk iteration.
  enum : std::uint8_t { kNew, kOpen, kDone };
  thread_local std::vector<std::uint8_t> marks;
  thread_local std::vector<std::pair<int, bool>> stack;  // task, children pushed
  marks.assign(static_cast<std::size_t>(count), kNew);
  stack.clear();
  const auto isNewSummary = [&](int t) {
    return marks[static_cast<std::size_t>(t)] == kNew && std::as_const(records).GetTask(t)->TaskType == kTaskSummary;
  };
  for (int root = 0; root < count; ++root) {
    if (!isNewSummary(root)) continue;
    marks[static_cast<std::size_t>(root)] = kOpen;
    stack.emplace_back(root, false);
    while (!stack.empty()) {
      auto& [summary, expanded] = stack.back();
      if (expanded) {
        const int done = summary;
        stack.pop_back();
        UpdateOneSummary(records, *records.GetTask(done));
        marks[static_cast<std::size_t>(done)] = kDone;
        continue;
      }
      expanded = true;
      const int parent = summary;
      ForEachChildTask(records, *std::as_const(records).GetTask(parent), [&](int child) {
        if (!isNewSummary(child)) return;
        marks[static_cast<std::size_t>(child)] = kOpen;
        stack.emplace_back(child, false);
      });
    }
  }
}

void UpdateOriginalDurationFromTargets(PlanRecords& records, ITaskTypeServices& plan, PlanMonitors* monitors,
                                       int task) {
  CTask* record = records.TryGetTask(task);
  if (record == nullptr || !plan.IsUpdateOdurFromTargetsOn() || IsMilestoneTaskType(record->TaskType)) return;
  const std::int32_t start = record->GetTargetStart();
  const std::int32_t finish = record->GetTargetFinish();
  if (start == 0 || finish == 0) return;
  const std::int32_t duration = plan.CountTaskWorkingSubUnits(*record, start, finish);
  if (duration == record->OriginalDuration) return;
  record->OriginalDuration = duration;
  UpdatePercentComplete(records, plan, monitors, task);
}

}  // namespace quel
