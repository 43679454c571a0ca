// Setting the baseline and resetting starts: values of the current schedule
// copied into other task fields over a chosen set of tasks, then the plan
// change finished (link ends, time analysis, views).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/dates/numbers_dates.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "core/app/choice_prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/editing/tasks/task_nudge_date_undo.h"
#include "document/plan_services/baseline_command.h"
#include "document/fields/task_field_values.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"

namespace quel {

namespace {

constexpr int kScopeEntirePlan = 0;
constexpr int kScopeListTasks = 1;
constexpr int kScopeListRows = 2;

constexpr int kResetToEarliest = 0;
constexpr int kResetToSavedScenario = 1;
constexpr int kResetToLatest = 2;

// The numbered user start and finish date pairs a baseline can fill.
constexpr int kLastUserDatePair = 15;

// The tasks of a scope; none when a row maps to no task and `skipBadRows`
// is off.
std::optional<std::vector<int>> ScopeTasks(const PlanRecords& records, int task, int scopeKind, const CTaskList* list,
                                           std::span<const int> rows, bool skipBadRows) {
  std::vector<int> tasks;
  if (task >= 0) {
    if (records.TryGetTask(task) == nullptr) return std::nullopt;
    tasks.push_back(task);
    return tasks;
  }
  switch (scopeKind) {
    case kScopeEntirePlan:
      for (int t = 0; t < records.GetTaskCount(); ++t) tasks.push_back(t);
      break;
    case kScopeListTasks:
      if (list != nullptr) {
        for (int r = 0; r < list->GetCount(); ++r) tasks.push_back(list->GetTaskAt(r));
      }
      break;
    case kScopeListRows:
      for (const int row : rows) {
        const int t = list != nullptr && row >= 0 && row < list->GetCount() ? list->GetTaskAt(row) : -1;
        if (records.TryGetTask(t) != nullptr) {
          tasks.push_back(t);
        } else if (!skipBadRows) {
          return std::nullopt;
        }
      }
      break;
    default:
      break;
  }
  return tasks;
}

// The Reset question: scope, new start, removing suspends after the data date.
// Without rows to reset (a view other than the Gantt chart) "Selected
// Task(s) Only" cannot be chosen, and the dialog opens with no scope.
ChoicePromptRequest MakeResetRequest(bool rowsAvailable) {
  ChoicePromptRequest request;
  request.dialogId = kResetDialogId;
  request.caption = "Reset";
  request.groups.push_back({"", {"&Entire Project", "&Filtered Tasks Only", "&Selected Task(s) Only"},
                            kScopeListRows});
  if (!rowsAvailable) {
    request.groups.back().selected = -1;
    request.groups.back().optionEnabled = {true, true, false};
  }
  request.groups.push_back({"", {"E&arliest Start", "Last &Saved Scenario", "&Latest Start"}, kResetToEarliest});
  request.checks.push_back({"Remove Suspend and Resume dates after \nthe Data Date", false});
  request.defaultResult = kChoicePromptOk;
  return request;
}

// The task's value of the named date user field (made when the plan has no
// field of that name): the plan time, or none for 0. A field of that name
// that holds no dates is the user's own and is left alone.
void StoreUserDate(CTaskFields& fields, CTask& task, const std::string& name, int type, int date) {
  const CTaskField& field = fields.GetField(fields.FindOrAddUserField(name, type));
  if (field.Type != type) return;
  if (date == 0)
    task.UserFieldValues.erase(field.Guid);
  else
    task.UserFieldValues.SetText(field.Guid, type, IntToText(date));
}

}  // namespace

bool CBrenmoDoc::HasBaselineData(int task, int scopeKind, bool dates, int /*datesMode*/, bool duration,
                                 bool /*budgetCost*/, bool units, const CTaskList* list, std::span<const int> rows) {
  const PlanRecords& records = parts_->records_;
  const std::optional<std::vector<int>> tasks = ScopeTasks(records, task, scopeKind, list, rows, false);
  if (!tasks) return false;
  for (const int t : *tasks) {
    const CTask& record = *records.GetTask(t);
    if (dates && (record.TargetStart != 0 || record.TargetFinish != 0)) return true;
    if (duration && record.OriginalDuration != 0) return true;
    if (units && records.IsAssignmentBlockInTable(record)) {
      for (int a = 0; a < record.AssignmentCount; ++a) {
        if (records.GetAssignment(record.FirstAssignment + a)->Budget != 0.0) return true;
      }
    }
  }
  return false;
}

void CBrenmoDoc::SetTaskBaselineDates(int task, int datesMode) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr || datesMode < 0 || datesMode > kLastUserDatePair) return;
  const int start = record->ActualStart != 0 ? record->ActualStart : record->Start;
  const int finish = record->ActualFinish != 0 ? record->ActualFinish : record->Finish;
  if (datesMode == 0) {
    record->TargetStart = start;
    record->TargetFinish = finish;
    return;
  }
  // Modes 1 to 15 keep the dates in that numbered user date pair.
  StoreUserDate(parts_->taskFields_, *record, Format(LoadResString(kStrUserStartDateNumbered), datesMode), kFieldTypeStartDate, start);
  StoreUserDate(parts_->taskFields_, *record, Format(LoadResString(kStrUserFinishDateNumbered), datesMode), kFieldTypeFinishDate, finish);
}

void CBrenmoDoc::SetTaskBaseline(int task, bool dates, int datesMode, bool duration, bool units) {
  PlanRecords& records = parts_->records_;
  CTask* record = records.TryGetTask(task);
  if (record == nullptr) return;
  if (dates) SetTaskBaselineDates(task, datesMode);
  if (duration) {
    record->OriginalDuration = TruncateFieldNumber(GetTaskNumericField(kCalculatedDurationValueId, *record) +
                                                   GetTaskNumericField(kActualDurationValueId, *record));
  }
  if (units && records.IsAssignmentBlockInTable(*record)) {
    for (int a = 0; a < record->AssignmentCount; ++a) {
      CAssignment& assignment = *records.GetAssignment(record->FirstAssignment + a);
      assignment.Budget = assignment.Remaining + assignment.Actual;
    }
  }
}

bool CBrenmoDoc::SetBaseline(int task, int scopeKind, bool dates, int datesMode, bool duration, bool budgetCost,
                             bool units, const CTaskList* list, std::span<const int> rows) {
  const std::optional<std::vector<int>> tasks = ScopeTasks(parts_->records_, task, scopeKind, list, rows, false);
  if (!tasks || (tasks->empty() && task < 0 && scopeKind != kScopeListRows)) return false;
  // The budget cost option has no copy of its own: it runs the copy and the
  // plan change a second time.
  for (int pass = 0; pass < (budgetCost ? 2 : 1); ++pass) {
    for (const int t : *tasks) SetTaskBaseline(t, dates, datesMode, duration, units);
    FinishPlanWideChange();
  }
  return true;
}

void CBrenmoDoc::ResetNudgedStarts(const CTaskList* list, std::span<const int> rows) {
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context_, MakeResetRequest(list != nullptr));
  if (answer.result != kChoicePromptOk || answer.selections.size() < 2 || answer.selections[0] < 0) return;
  const int scope = answer.selections[0];
  const int newStart = answer.selections[1];
  const bool removeSuspends = !answer.checks.empty() && answer.checks[0];

  auto undo = std::make_unique<CUndoTaskPS>(*this, LoadResString(kStrResetUndo));
  PlanRecords& records = parts_->records_;
  const std::vector<int> tasks = ScopeTasks(records, -1, scope, list, rows, true).value_or(std::vector<int>());
  const int dataDate = parts_->planInfo_.TimeNow;
  for (const int t : tasks) {
    CTask& task = *records.GetTask(t);
    if (newStart == kResetToEarliest) task.NudgeDate = 0;
    if (newStart == kResetToSavedScenario) task.NudgeDate = task.SavedNudgeDate;
    if (newStart == kResetToLatest) task.NudgeDate = task.LateStart;
    if (removeSuspends) RemoveSplitsAfterDate(t, dataDate);
  }
  undo->SaveAfterState();
  if (undo->HasChanged()) AddUndo(std::move(undo));
  FinishPlanWideChange();
}

void CBrenmoDoc::FinishPlanWideChange() {
  UpdateTaskLinkEnds(-1);
  OnPlanDataChanged(1, context_.IsTimeAnalysisSuspended());
  SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
}

}  // namespace quel
