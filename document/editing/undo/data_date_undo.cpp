/*
 * Records and replays what setting the data date changes in a plan. Each record reads its state
 * when constructed and again in SaveAfterState(), so it must be created before the change and
 * saved after it. Undo and redo then write one of the two states back. CUndoTimeNow owns the task
 * records and replays them together with the date, in an order that matters because both kinds of
 * record write some of the same task values.
 */
#include "document/editing/undo/data_date_undo.h"

#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

namespace tf = task_field;

// The fields a progress record keeps, in the order it writes them back.
constexpr std::array<int, 6> kProgressFields = {tf::kActualStart,  tf::kActualFinish,   tf::kRemainingDuration,
                                                tf::kActualUnits,  tf::kDurationFunction, tf::kResourceFunctions};

}  // namespace

// Read() uses task_, which is declared ahead of before_ and so is already set. Until
// SaveAfterState() is called the after state equals the before state, and a redo would change
// nothing.
CUndoInterimDates::CUndoInterimDates(CBrenmoDoc& document, int task)
    : CUndoPlan(document, LoadResString(kStrInterimTaskUndo)), task_(task), before_(Read()) {
  after_ = before_;
}

CUndoInterimDates::Values CUndoInterimDates::Read() const {
  const CTask* task = GetDocument().GetTask(task_);
  // A task that is not found reads as seven zeros. They do no harm as long as it stays missing,
  // since Write() then leaves without using them.
  if (task == nullptr) return {};
  return {task->RemainingDuration, task->NudgeDate,       task->ActualStart,
          task->ActualFinish,      task->InterimActStart, task->InterimActFinish,
          task->InterimRemainingDuration};
}

// The positions in the array must match the order in Read(): index 0 is the remaining duration and
// index 6 the interim one. A task that no longer exists counts as success.
bool CUndoInterimDates::Write(const Values& values) {
  CBrenmoDoc& document = GetDocument();
  CTask* task = document.GetTask(task_);
  if (task == nullptr) return true;
  task->RemainingDuration = values[0];
  task->NudgeDate = values[1];
  task->ActualStart = values[2];
  task->ActualFinish = values[3];
  task->InterimActStart = values[4];
  task->InterimActFinish = values[5];
  task->InterimRemainingDuration = values[6];
  // Parent dates are derived from the task's, so they are rolled up after all seven values are in
  // place.
  document.RollUpParentDates(task_, false);
  return true;
}

// The values sit in arrays inside the object, so no further heap memory is counted.
int CUndoInterimDates::GetSize() const { return RecordHeapBytes(sizeof(*this), GetDescription()); }

CUndoProgressTasks::CUndoProgressTasks(CBrenmoDoc& document, int task)
    : CUndoPlan(document, LoadResString(kStrProgressTaskUndo)), task_(task), before_(Read()) {
  after_ = before_;
}

CUndoProgressTasks::State CUndoProgressTasks::Read() const {
  State state;
  const CTask* task = GetDocument().GetTask(task_);
  if (task == nullptr) return state;
  for (std::size_t i = 0; i < kProgressFields.size(); ++i)
    state.texts[i] = GetDocument().GetTaskFieldText(kProgressFields[i], *task);
  state.interimStart = task->InterimActStart;
  state.interimFinish = task->InterimActFinish;
  state.nudgeDate = task->NudgeDate;
  state.enteredPercent = task->EnteredPercentComplete;
  // A task's assignments are numbered consecutively from FirstAssignment. One that is not found is
  // skipped, which makes the list shorter than the count and keeps Write() from restoring amounts.
  for (int a = 0; a < task->AssignmentCount; ++a)
    if (const CAssignment* assignment = GetDocument().GetAssignment(task->FirstAssignment + a))
      state.assigned.push_back(assignment->Amount);
  return state;
}

bool CUndoProgressTasks::Write(const State& state) {
  CBrenmoDoc& document = GetDocument();
  // The analysis waits until all six are written; the user's own setting
  // comes back afterwards.
  const TimeAnalysisSuspension suspension(document.Context());
  for (std::size_t i = 0; i < kProgressFields.size(); ++i) {
    // The task is looked up afresh for each field, so no pointer is kept across a call of the
    // field writer.
    CTask* task = document.GetTask(task_);
    if (task == nullptr) return true;
    // Compared with the text as it is now, after the earlier writes, so a field that one of them
    // moved is also put right, and a field that already matches is not written.
    if (document.GetTaskFieldText(kProgressFields[i], *task) != state.texts[i])
      document.SetTaskField(task_, kProgressFields[i], task, state.texts[i], false);
  }
  CTask* task = document.GetTask(task_);
  if (task == nullptr) return true;
  task->InterimActStart = state.interimStart;
  task->InterimActFinish = state.interimFinish;
  task->NudgeDate = state.nudgeDate;
  task->EnteredPercentComplete = state.enteredPercent;
  // Amounts are matched by position. With 3 assignments now and 2 recorded, the positions could
  // belong to different assignments, so none is written.
  if (static_cast<std::size_t>(task->AssignmentCount) == state.assigned.size()) {
    for (int a = 0; a < task->AssignmentCount; ++a)
      if (CAssignment* assignment = document.GetAssignment(task->FirstAssignment + a))
        assignment->Amount = state.assigned[static_cast<std::size_t>(a)];
  }
  return true;
}

// Both states own strings and a vector outside the object, so each is counted besides the record
// itself.
int CUndoProgressTasks::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription());
  for (const std::string& text : before_.texts) size += TextHeapBytes(text);
  for (const std::string& text : after_.texts) size += TextHeapBytes(text);
  size += VectorHeapBytes(before_.assigned) + VectorHeapBytes(after_.assigned);
  return size;
}

// The caller passes the former date, so the record may be made after the plan's date has changed.
// The date after is the same until SaveAfterState() reads it.
CUndoTimeNow::CUndoTimeNow(CBrenmoDoc& document, int dataDateBefore)
    : CUndoPlan(document, LoadResString(kStrSetDataDateUndo)), dateBefore_(dataDateBefore), dateAfter_(dataDateBefore) {}

CUndoTimeNow::~CUndoTimeNow() = default;

void CUndoTimeNow::SaveAfterState() { dateAfter_ = GetDocument().PlanInfo().TimeNow; }

// Takes ownership; null is ignored. Records must be added in the order they were made, because
// replay depends on it.
void CUndoTimeNow::AddProgressRecord(std::unique_ptr<CUndoProgressTasks> record) {
  if (record != nullptr) progress_.push_back(std::move(record));
}

void CUndoTimeNow::AddInterimRecord(std::unique_ptr<CUndoInterimDates> record) {
  if (record != nullptr) interim_.push_back(std::move(record));
}

int CUndoTimeNow::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(progress_) + SizeOfAll(interim_);
}

bool CUndoTimeNow::Undo() {
  CBrenmoDoc& document = GetDocument();
  // The interim records were taken after the progress was applied: they go
  // back first, so the progress records end on the state before either.
  ReplayUnderOneAnalysis(document, [&] {
    UndoAll(interim_, true);
    SetPlanDataDate(document, dateBefore_);
    UndoAll(progress_, true);
  });
  return true;
}

// The interim records come last because they hold the final values. If progress took a task's
// remaining duration from 10 to 5 and the interim dates took it to 3, this order ends on 3; the
// other way round it would end on 5.
bool CUndoTimeNow::Redo() {
  CBrenmoDoc& document = GetDocument();
  ReplayUnderOneAnalysis(document, [&] {
    SetPlanDataDate(document, dateAfter_);
    RedoAll(progress_, false);
    RedoAll(interim_, false);
  });
  return true;
}

}  // namespace quel
