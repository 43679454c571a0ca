#include "document/editing/tasks/keyboard_nudge_undo.h"

#include <memory>
#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// NudgeTask's mode that moves the date.
constexpr int kNudgeDateMode = 0;

std::vector<int> ReadNudgeDates(const CBrenmoDoc& document) {
  std::vector<int> dates;
  dates.reserve(static_cast<std::size_t>(document.GetTaskCount()));
  document.GetRecords().Tasks().ForEach([&](const CTask& task) { dates.push_back(task.NudgeDate); });
  return dates;
}

}  // namespace

CUndoNudge::CUndoNudge(CBrenmoDoc& document, int task, int direction, int startBefore, int startAfter,
                       std::vector<NudgeDateChange> changes)
    : CUndoPlan(document, LoadResString(direction < 0 ? kStrNudgeLeftUndo : kStrNudgeRightUndo)),
      startBefore_(startBefore),
      startAfter_(startAfter),
      direction_(direction),
      task_(task),
      changes_(std::move(changes)) {}

int CUndoNudge::GetSize() const { return RecordHeapBytes(sizeof(*this), GetDescription()) + VectorHeapBytes(changes_); }

bool CUndoNudge::Write(bool before) {
  CBrenmoDoc& document = GetDocument();
  for (const NudgeDateChange& change : changes_) {
    if (!document.GetRecords().IsTaskIndex(change.task)) return false;
  }
  // The dates go straight into the tasks: a nudge date written as a field is
  // measured from the task's start, which only the analysis after all of
  // them puts right.
  ReplayUnderOneAnalysis(document, [&] {
    for (const NudgeDateChange& change : changes_) {
      document.GetTask(change.task)->NudgeDate = before ? change.before : change.after;
      document.UpdatePercentLags(change.task, false);
    }
  });
  return true;
}

bool NudgeTaskWithUndo(CBrenmoDoc& document, int task, int amount) {
  const CTask* record = document.GetTask(task);
  if (record == nullptr || amount == 0) return false;
  const int startBefore = record->Start;
  const std::vector<int> datesBefore = ReadNudgeDates(document);
  document.NudgeTask(task, kNudgeDateMode, amount, true);
  const int startAfter = document.GetTask(task)->Start;
  const std::vector<int> datesAfter = ReadNudgeDates(document);
  std::vector<CUndoNudge::NudgeDateChange> changes;
  for (std::size_t i = 0; i < datesBefore.size() && i < datesAfter.size(); ++i) {
    if (datesBefore[i] != datesAfter[i]) changes.push_back({static_cast<int>(i), datesBefore[i], datesAfter[i]});
  }
  // In manual calculation the task stays where it was until the next
  // analysis, but its nudge date changed all the same: that is the step.
  if (startAfter == startBefore && changes.empty()) return false;
  document.AddUndo(std::make_unique<CUndoNudge>(document, task, amount, startBefore, startAfter, std::move(changes)));
  return true;
}

}  // namespace quel
