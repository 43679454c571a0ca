// Tables TASK and TASKPRED: every task that is not a summary (summaries are
// WBS nodes) and the logic links between them.
#include <array>

#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/export/xer_export_columns.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// Indexed by a task's ConstraintType, so the order must follow the numbers of the constraint
// constants. Entry 0 stands for no constraint and is never written, as WriteTasks asks for a type
// above 0.
constexpr std::array<std::string_view, 10> kConstraintTypes = {
    "",         "CS_MSO",  "CS_MSOB", "CS_MSOA",    "CS_MANDSTART",
    "CS_MEO",   "CS_MEOB", "CS_MEOA", "CS_MANDFIN", "CS_ALAP"};
// Indexed by a link's Kind, so the order is fixed: 0 gives "PR_SS" and 2 gives "PR_FS".
constexpr std::array<std::string_view, 4> kLinkTypes = {"PR_SS", "PR_SF", "PR_FS", "PR_FF"};

// The activity reader turns the three special codes back into the same task types, so a change
// here needs its match there.
std::string_view TaskTypeText(int type) {
  switch (type) {
    case kTaskStartMilestone:
      return "TT_Mile";
    case kTaskFinishMilestone:
      return "TT_FinMile";
    case kTaskHammock:
      return "TT_LOE";
    default:
      return "TT_Task";
  }
}

// A finish without a start fits none of the three states and leaves the status empty.
std::string_view StatusText(const CTask& task) {
  if (task.ActualStart != 0) return task.ActualFinish != 0 ? "TK_Complete" : "TK_Active";
  return task.ActualFinish != 0 ? "" : "TK_NotStart";
}

}  // namespace

// Writes TASK, then UDFVALUE and TASKACTV. All three append to fileText_ and a record belongs to
// the header above it, so one table has to be finished before the next begins.
void CXERExport::WriteTasks() {
  table_.Begin(fileText_, "TASK", kXerTaskColumns);
  const std::string noCalendar = IntToText(NoCalendarId());
  bool taskWritten = false;
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    const CTask& task = *plan_.GetTask(t);
    if (task.TaskType == kTaskSummary) continue;
    table_.Set("proj_id", "1");
    table_.Set("wbs_id", ParentWbsId(t));
    table_.Set("task_id", TaskIdText(t));
    table_.Set("task_code", task.ID);
    table_.Set("task_name", task.Description);
    table_.Set("phys_complete_pct", FormatHours(task.PercentComplete));
    table_.Set("complete_pct_type", "CP_Drtn");
    table_.Set("status_code", StatusText(task));
    table_.Set("remain_drtn_hr_cnt", Hours(task.RemainingDuration));
    // An original duration of 0 is taken as not set: with 0 original and 5 remaining, both columns
    // carry the hours of 5 sub-units.
    table_.Set("target_drtn_hr_cnt", Hours(task.OriginalDuration != 0 ? task.OriginalDuration : task.RemainingDuration));
    const bool planCalendar = task.Calendar >= 0 && task.Calendar < NoCalendarId();
    table_.Set("clndr_id", planCalendar ? IntToText(task.Calendar) : noCalendar);
    table_.Set("task_type", TaskTypeText(task.TaskType));
    table_.Set("act_start_date", FormatXERDate(task.ActualStart, false));
    table_.Set("act_end_date", FormatXERDate(task.ActualFinish, true));
    const std::string targetStart = FormatXERDate(task.TargetStart, false);
    const std::string targetFinish = FormatXERDate(task.TargetFinish, true);
    const std::string start = FormatXERDate(task.Start, false);
    const std::string finish = FormatXERDate(task.Finish, true);
    // The scheduled dates stand in for missing target dates, start and finish separately, so a
    // task with only a target start still gets its scheduled finish.
    table_.Set("target_start_date", targetStart.empty() ? start : targetStart);
    table_.Set("target_end_date", targetFinish.empty() ? finish : targetFinish);
    table_.Set("restart_date", start);
    table_.Set("reend_date", finish);
    table_.Set("duration_type", "DT_FixedDUR2");
    // The nudge date goes out as a start-on-or-after constraint. It is set before the task's own
    // constraint, which overwrites both columns when there is one; swapping the two blocks would
    // let the nudge win.
    if (task.NudgeDate != 0) {
      table_.Set("cstr_type", "CS_MSOA");
      table_.Set("cstr_date", FormatXERDate(task.NudgeDate, false));
    }
    if (task.ConstraintType > 0 && task.ConstraintType < static_cast<int>(kConstraintTypes.size())) {
      table_.Set("cstr_type", kConstraintTypes[static_cast<std::size_t>(task.ConstraintType)]);
      // A finish constraint's date is the end of its period, as it is read back.
      const bool finishSense =
          task.ConstraintType >= kConstraintFinishOn && task.ConstraintType <= kConstraintMustFinishOn;
      table_.Set("cstr_date", FormatXERDate(task.ConstraintDate, finishSense));
    }
    table_.Set("est_wt", "1");
    table_.Set("rev_fdbk_flag", "N");
    table_.Set("lock_plan_flag", "N");
    table_.Set("auto_compute_act_flag", "N");
    table_.Set("review_type", "RV_OK");
    AppendRow(table_);
    taskWritten = true;
  }
  // With no task written, neither of the next two tables is begun, and the WBS node and lag
  // calendar values are left out with them.
  if (!taskWritten) return;
  // The written tasks' user-field values, then their codes: two more passes
  // rather than two tables held back in memory.
  values_.Begin(fileText_, "UDFVALUE", kXerUdfValueColumns);
  // The same summary test as in the first pass, so values are written only for tasks that have a
  // TASK row. The last argument of WriteTaskUserValues is false in this pass and true in the one
  // for TASKACTV.
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    if (plan_.GetTask(t)->TaskType == kTaskSummary) continue;
    WriteTaskUserValues(*plan_.GetTask(t), t, false);
    WriteFilledTaskValues(*plan_.GetTask(t), t);
  }
  // Called before TASKACTV begins, so that what these two append falls under the UDFVALUE header.
  WriteWbsNodeValues();
  WriteLagCalendarsValue();
  fileText_ += "\r\n";
  taskCodes_.Begin(fileText_, "TASKACTV", kXerTaskActvColumns);
  for (int t = 0; t < plan_.GetTaskCount(); ++t)
    if (plan_.GetTask(t)->TaskType != kTaskSummary) WriteTaskUserValues(*plan_.GetTask(t), t, true);
  fileText_ += "\r\n";
}

// A task's links are its predecessors, held as a contiguous run from FirstLink: the task of the
// outer loop is the successor and link->Task the predecessor.
void CXERExport::WriteRelationships() {
  table_.Begin(fileText_, "TASKPRED", kXerTaskPredColumns);
  int counter = 1;
  const int taskCount = plan_.GetTaskCount();
  for (int t = 0; t < taskCount; ++t) {
    const CTask& task = *plan_.GetTask(t);
    if (task.TaskType == kTaskSummary) continue;
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
      const CLink* link = plan_.GetLink(l);
      // The range check also guards the kLinkTypes lookup below.
      if (link == nullptr || link->Kind < 0 || link->Kind >= static_cast<int>(kLinkTypes.size())) continue;
      // The predecessor must have a TASK row of its own, so a link from a summary or from an index
      // outside the plan is dropped.
      if (link->Task < 0 || link->Task >= taskCount || plan_.GetTask(link->Task)->TaskType == kTaskSummary) continue;
      // Counted after the checks, so dropped links leave no gaps and the ids run 1, 2, 3.
      table_.Set("task_pred_id", IntToText(counter++));
      table_.Set("task_id", TaskIdText(t));
      table_.Set("pred_task_id", TaskIdText(link->Task));
      table_.Set("proj_id", "1");
      table_.Set("pred_proj_id", "1");
      table_.Set("pred_type", kLinkTypes[static_cast<std::size_t>(link->Kind)]);
      // A zero lag leaves the field empty; a negative lag is written like a positive one.
      if (link->Lag != 0) table_.Set("lag_hr_cnt", Hours(link->Lag));
      AppendRow(table_);
    }
  }
}

}  // namespace quel
