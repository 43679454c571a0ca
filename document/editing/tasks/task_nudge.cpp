// Nudging a task: moving its start (or a finish-like task's finish) by an
// amount of sub-units to a working sub-unit, which the time analysis then
// keeps as the earliest date of the task; or changing its remaining duration
// by the amount.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/editing/tasks/task_add_steps.h"
#include "model/summaries/summary_children.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr int kNudgeDate = 0;
constexpr int kNudgeRemainingDuration = 1;

// A finish milestone, or a Normal task without remaining duration: its
// finish is the date the nudge moves.
bool IsFinishLike(const CTask& task) {
  return task.TaskType == kTaskFinishMilestone || (task.TaskType == kTaskNormal && task.RemainingDuration == 0);
}

// date + amount held inside 0 .. last (a nudge never leaves the time axis).
int MoveOnAxis(int date, int amount, int last) {
  const long long moved = static_cast<long long>(date) + amount;
  return static_cast<int>(std::clamp<long long>(moved, 0, std::max(last, 0)));
}

}  // namespace

void CBrenmoDoc::NudgeTask(int task, int mode, int amount, bool update) {
  if (IsRiskRunning()) return;
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr || record->TaskType == kTaskMonitor || record->TaskType == kTaskHammock) return;
  if (mode != kNudgeDate && mode != kNudgeRemainingDuration) return;
  if (mode == kNudgeRemainingDuration && record->ActualFinish != 0) return;

  if (mode == kNudgeRemainingDuration) {
    if (record->TaskType == kTaskSummary || IsMilestoneTaskType(record->TaskType)) return;
    const long long grown = static_cast<long long>(record->RemainingDuration) + amount;
    record->RemainingDuration = static_cast<std::int32_t>(std::clamp<long long>(grown, 0, INT32_MAX));
  } else if (record->TaskType == kTaskSummary) {
    // The children that start with the summary move with it. They are chosen
    // before any moves, since a nudged child summary reschedules the plan.
    std::vector<int> children;
    ForEachChildTask(parts_->records_, *record, [&](int child) {
      if (GetTask(child)->Start <= record->Start) children.push_back(child);
    });
    for (const int child : children) NudgeTask(child, kNudgeDate, amount, false);
    ReportPlanChange(*this);
    UpdateViewBases(nullptr, kHintGeneral);
    return;
  } else {
    const bool finishLike = IsFinishLike(*record);
    const int from = finishLike ? record->Finish : record->Start;
    const int last = GetTimeAxisLength() - 1;
    int nudge = 0;
    if (amount < 0) {
      nudge = record->NudgeDate > 0 ? MoveOnAxis(from, amount, last) : std::clamp(from, 0, std::max(last, 0));
      while (nudge > 0 && IsTaskNonWorkingSubUnit(*record, nudge)) --nudge;
    } else {
      nudge = MoveOnAxis(from, amount, last);
      while (nudge < last && IsTaskNonWorkingSubUnit(*record, nudge)) ++nudge;
    }
    // A nudge that does not hold the task later than it would start anyway
    // means no nudge.
    const int earliest = finishLike ? record->EarlyStart - 1 : record->EarlyStart;
    record->NudgeDate = nudge <= earliest ? 0 : nudge;
  }

  UpdatePercentLags(task, true);
  if (update) {
    ReportPlanChange(*this);
    UpdateViewBases(nullptr, kHintGeneral);
  }
}

}  // namespace quel
