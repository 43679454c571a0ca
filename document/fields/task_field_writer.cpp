// The frame of the task field writer: the checks before any field, the
// routing by field id and the after-change step.
#include "document/fields/task_field_writer.h"

#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/fields/task_field_writer_host.h"
#include "document/monitor_filters.h"
#include "model/filters/filter.h"
#include "document/view_notification.h"
#include "model/resources/resource_list_text.h"
#include "model/summaries/monitor_tasks.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Edit error code of the calendar-range warning.
constexpr int kCalendarRangeWarning = 0;

// Schedules the task provisionally from the data date, as the time
// analysis would place it without logic: used while no analysis runs.
void SetProvisionalDates(TaskFieldWrite& write) {
  CBrenmoDoc& document = write.document;
  CTask& task = *write.task;
  // Summary tasks leave before any of their dates or floats are touched.
  if (task.TaskType == kTaskSummary) return;
  const int start = document.PlanInfo().TimeNow;
  task.EarlyStart = start;
  task.Start = start;
  task.LateStart = start;
  const int lastPlanTime = document.GetTimeAxisLength() - 1;
  // The start sub-unit is itself worked, so the walk adds one less than the duration: 5 sub-units
  // from 100 in unbroken working time finish at 104.
  const int finish = document.AddWorkingPeriods(task, start, task.RemainingDuration - 1, 0, false);
  // A walk that runs off the axis stops at its last sub-unit; reaching it is
  // an overrun unless the task's work really ends there.
  const bool overrun = finish > lastPlanTime ||
                       (finish == lastPlanTime && task.RemainingDuration > 0 &&
                        document.CountTaskWorkingSubUnits(task, start, lastPlanTime, false) < task.RemainingDuration);
  // The warning does not undo the edit; it is recorded and the write goes on.
  if (overrun) {
    write.Warn(kCalendarRangeWarning);
  } else {
    task.EarlyFinish = finish;
  }
  task.Finish = task.EarlyFinish;
  task.LateFinish = task.EarlyFinish;
  task.CalculatedDuration = task.RemainingDuration;
  // The late dates equal the early dates here, so there is no float.
  task.FreeFloat = 0;
  task.TotalFloat = 0;
}

// True when the filter of some monitor task tests the field: the first
// criterion found ends the search.
bool MonitorsDependOnField(TaskFieldWrite& write) {
  const CBrenmoDoc& document = write.document;
  const PlanMonitors& monitors = document.GetMonitors();
  if (monitors.GetMonitorCount() == 0) return false;
  // Empty slots may lie between used ones, so the whole range is searched instead of stopping at
  // the monitor count.
  for (int slot = 0; slot < PlanMonitors::kMaxMonitorTasks; ++slot) {
    const MonitorTaskFilter* entry = monitors.GetMonitorSlot(slot);
    if (entry == nullptr) continue;
    const auto* filter = dynamic_cast<const DocumentMonitorFilter*>(entry->GetFilter());
    // A slot whose filter is of another kind has no criteria to test here and is passed over.
    if (filter == nullptr) continue;
    const CFilter& criteria = filter->Filter();
    for (int i = 0; i < criteria.GetCriteriaCount(); ++i) {
      // Criteria name their field, so the name is resolved to its current id in this plan's
      // definitions before the comparison.
      if (criteria.GetCriterion(i).FieldName.FindCurrentId(document.GetTaskFields()) == write.fieldId) return true;
    }
  }
  return false;
}

// Returns 0 when OnPlanDataChanged does not run, otherwise twice its result. The link ends are
// updated or marked stale first, because the analysis that may follow works on them.
int RunAfterChangeStep(TaskFieldWrite& write) {
  CBrenmoDoc& document = write.document;
  document.SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
  const bool suspended = document.Context().IsTimeAnalysisSuspended();
  if (write.recalculate) {
    // During a risk run the writes of a run's handler are followed by the
    // time analysis it asks for, which brings the link ends up to date once.
    if (suspended || document.IsRiskRunning(false)) document.MarkLinkEndsStale();
    else document.UpdateTaskLinkEnds(-1);
  }
  // Set before the automatic setting is looked at, so the plan stays marked as waiting when no
  // analysis runs now.
  document.GetTimeAnalysis().SetTimeAnalysisPending(true);
  const bool automatic = document.GetTimeAnalysis().GetAutoTimeAnalyse();
  int result = 0;
  bool analysed = false;
  // A write without a task record cannot be given provisional dates, so it takes the branch below
  // even when analysis is suspended or not automatic.
  if (write.recalculate && write.task != nullptr && (suspended || !automatic)) {
    SetProvisionalDates(write);
  } else if (write.recalculate) {
    // Doubling keeps the result even, so it cannot be mistaken for the odd codes 1, 3 and -1. An
    // analysis result of 1 comes back as 2.
    result = 2 * document.OnPlanDataChanged(1, suspended);
    analysed = true;
  }
  // Needed only when OnPlanDataChanged was not called. The edited field can then still change
  // which tasks a monitor's filter selects.
  if (!analysed && MonitorsDependOnField(write)) document.UpdateAllMonitorTasks();
  if (!write.recalculate && !suspended && automatic) document.UpdateViewBases(nullptr, kHintRescheduled);
  if (write.hierarchyHint) document.SendViewHint4();
  return result;
}

}  // namespace

TaskFieldRuleEnd TaskFieldWrite::Refuse(int code) const {
  ShowEditError(document.Context(), code, showMessages);
  return EndWrite(kTaskFieldRefused);
}

void TaskFieldWrite::Warn(int code) const { ShowEditError(document.Context(), code, showMessages); }

// The nested call is a complete write: it clears the last error text, checks again for a risk run
// and may run its own after-change step before control returns to the calling rule. It passes on
// the same task pointer, so records outside the task table work too.
int TaskFieldWrite::WriteOtherField(int otherFieldId, std::string value, bool show,
                                    const TaskFieldColumn* otherColumn) const {
  return document.SetTaskField(taskIndex, otherFieldId, task, std::move(value), show, strict, otherColumn, false);
}

TaskFieldRuleEnd RefuseUnavailableField(TaskFieldWrite& write) {
  // "Item cannot be entered on this task."
  return write.Refuse(15);
}

TaskFieldRuleEnd WriteUserFieldValue(TaskFieldWrite& write) {
  const int result = write.host.SetTaskUserFieldValue(*write.task, write.fieldId, write.text, 1, write.durationUnit,
                                                      write.showMessages, write.column);
  // Any non-zero result ends the write at once, so link ends, analysis and views are left alone.
  return result != 0 ? EndWrite(result) : GoOnAfterChange();
}

int DocumentTaskFieldWriterHost::SetTaskUserFieldValue(CTask& task, int fieldId, const std::string& text,
                                                       int codeCheck, int durationUnit, bool showMessages,
                                                       const TaskFieldColumn* column) {
  return document_.SetTaskUserFieldValue(task, fieldId, text, codeCheck != 0, durationUnit, showMessages, column);
}

int CBrenmoDoc::SetTaskField(int index, int fieldId, CTask* task, std::string value, bool showMessages, int strict,
                             const TaskFieldColumn* column, bool skipRiskCheck) {
  // The empty optional tells the rule that the value is still text and has to be read.
  return WriteTaskField(index, fieldId, task, std::move(value), std::nullopt, showMessages, strict, column,
                        skipRiskCheck);
}

// Takes a duration that is already a number, so the text stays empty. No task pointer is passed,
// so the index must name a stored record. The risk-run check is skipped and no messages are shown.
int CBrenmoDoc::SetTaskDurationField(int index, int fieldId, int readSubUnits) {
  return WriteTaskField(index, fieldId, nullptr, std::string(), readSubUnits, false, 0, nullptr, true);
}

int CBrenmoDoc::WriteTaskField(int index, int fieldId, CTask* task, std::string value, std::optional<int> readDuration,
                               bool showMessages, int strict, const TaskFieldColumn* column, bool skipRiskCheck) {
  // Cleared before any check, so an error text found after the call comes from this write and not
  // from an earlier one.
  context_.m_strLastError.clear();
  // Field id -1 writes no field. It needs no task and goes straight to the after-change step.
  if (task == nullptr && fieldId != -1) {
    task = parts_->records_.TryGetTask(index);
    // No record to write: nothing can change.
    if (task == nullptr) return kTaskFieldRefused;
  }
  // Refused before the plan is marked modified, and without an edit error code.
  if (!skipRiskCheck && IsRiskRunning(true)) return kTaskFieldRefused;

  // Built even when another host is installed. It must stay in scope as long as the write, which
  // holds a reference to the chosen host.
  DocumentTaskFieldWriterHost builtInHost(*this);
  ITaskFieldWriterHost& host = fieldWriterHost_ != nullptr ? *fieldWriterHost_ : builtInHost;
  TaskFieldWrite write{.document = *this,
                       .host = host,
                       .taskIndex = index,
                       .fieldId = fieldId,
                       .task = task,
                       .text = std::move(value),
                       .showMessages = showMessages,
                       .strict = strict,
                       .column = column,
                       .durationUnit = column != nullptr ? column->durationUnit : 0,
                       .recalculate = true,
                       .hierarchyHint = false,
                       .readDuration = readDuration};
  SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);

  if (fieldId != -1) {
    const TaskFieldRoute& route = GetTaskFieldRoute(fieldId);
    // Applied before the rule runs, so the rule already sees the final setting and may still
    // change it.
    if (route.recalculateOff) write.recalculate = false;
    const TaskFieldRuleEnd end = route.rule(write);
    // The rule has settled the result itself, by a refusal or because nothing changed, so the
    // common step is skipped.
    if (!end.afterChange) return end.result;
  }
  return RunAfterChangeStep(write);
}

int CBrenmoDoc::SetTaskFieldByTaskId(std::string_view id, int fieldId, std::string value, bool showMessages,
                                     int strict, const TaskFieldColumn* column) {
  int index = -1;
  // An unknown id returns before SetTaskField is entered, so the last error text stays as it was.
  if (!parts_->records_.FindTaskIndexById(id, index)) return -1;
  return SetTaskField(index, fieldId, parts_->records_.GetTask(index), std::move(value), showMessages, strict, column, false);
}

int CBrenmoDoc::ParseLinkListText(std::string_view text, std::vector<LinkListEntry>& entries,
                                  std::size_t maxEntries) const {
  const std::vector<std::string> calendars = GetCalendarNames();
  // The namespace is needed: inside this member the plain name would find the member itself, not
  // the free function. The calendar names are fetched first and live in a local until the parse
  // ends.
  return quel::ParseLinkListText(text, entries, parts_->numberFormat_, calendars, maxEntries);
}

int CBrenmoDoc::ParseResourceListText(std::string_view text, std::vector<ResourceListEntry>& entries, bool textMode,
                                      std::size_t maxEntries) const {
  return quel::ParseResourceListText(text, entries, textMode, parts_->numberFormat_, maxEntries);
}

}  // namespace quel
