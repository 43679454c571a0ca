/*
 * Records the nudge date and suspend periods of every task around a plan-wide edit and replays
 * just the differences. The constructor takes the full list, SaveAfterState reduces it to the
 * changed tasks, and Write puts back one side of each. Tasks are known by their index, not their
 * ID, which is why a replay first compares the task count.
 */
#include "document/editing/tasks/task_nudge_date_undo.h"

#include <algorithm>
#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

CUndoTaskPS::CUndoTaskPS(CBrenmoDoc& document, std::string description)
    : CUndoPlan(document, std::move(description)), m_taskCount(document.GetTaskCount()), m_before(Read()) {}

std::vector<CUndoTaskPS::TaskState> CUndoTaskPS::Read() const {
  std::vector<TaskState> states;
  const CBrenmoDoc& document = GetDocument();
  const PlanRecords& records = document.GetRecords();
  states.reserve(static_cast<std::size_t>(records.GetTaskCount()));
  // A state's position in this list later serves as its task index.
  records.Tasks().ForEach([&](const CTask& task) {
    states.push_back({task.NudgeDate, document.GetTaskFieldText(task_field::kSuspendDates, task)});
  });
  return states;
}

// Meant for one call per record: it uses up m_before, so a second call would compare nothing and
// leave m_changes empty.
void CUndoTaskPS::SaveAfterState() {
  std::vector<TaskState> after = Read();
  m_changes.clear();
  // With 10 tasks before and 12 after, only the first 10 are compared.
  const std::size_t count = std::min(after.size(), m_before.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (after[i].nudgeDate == m_before[i].nudgeDate && after[i].periods == m_before[i].periods) continue;
    m_changes.push_back({static_cast<int>(i), std::move(m_before[i]), std::move(after[i])});
  }
  m_changes.shrink_to_fit();
  m_before.clear();
  m_before.shrink_to_fit();
}

// Both lists are counted, since the texts sit in m_before until SaveAfterState moves the changed
// ones to m_changes.
int CUndoTaskPS::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + VectorHeapBytes(m_before) + VectorHeapBytes(m_changes);
  for (const TaskState& state : m_before) size += TextHeapBytes(state.periods);
  for (const TaskChange& change : m_changes)
    size += TextHeapBytes(change.before.periods) + TextHeapBytes(change.after.periods);
  return size;
}

bool CUndoTaskPS::Write(bool before) {
  CBrenmoDoc& document = GetDocument();
  if (document.GetTaskCount() != m_taskCount) return false;
  ReplayUnderOneAnalysis(document, [&] {
    for (const TaskChange& change : m_changes) {
      const TaskState& state = before ? change.before : change.after;
      CTask* task = document.GetTask(change.task);
      if (task == nullptr) continue;
      // The periods first: writing them may move the task, the nudge date
      // then holds it where it stood.
      if (document.GetTaskFieldText(task_field::kSuspendDates, *task) != state.periods)
        document.SetTaskField(change.task, task_field::kSuspendDates, task, state.periods, false);
      task->NudgeDate = state.nudgeDate;
    }
  });
  return true;
}

}  // namespace quel
