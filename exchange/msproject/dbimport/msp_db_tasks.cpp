// CImport::ReadMSPTasks: one plan task per row of MSP_TASKS, in table
// order, then the summary structure from the outline numbers.
#include <optional>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/msproject/dbimport/msp_db_frame.h"
#include "exchange/msproject/dbimport/msp_db_task_costs.h"
#include "exchange/msproject/dbimport/msp_db_task_values.h"
#include "exchange/msproject/dbimport/msp_mapped_fields.h"
#include "exchange/string_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// The table is opened with this list, so a column that the code below reads by name has to stand
// here too.
constexpr const char* kMspTaskColumns =
    "TASK_UID, TASK_ID, TASK_OUTLINE_NUM, TASK_IS_MILESTONE, TASK_EARLY_FINISH, TASK_LATE_START,TASK_DUR_FMT, "
    "TASK_REM_DUR, TASK_BASE_DUR, TASK_CONSTRAINT_TYPE, TASK_START_DATE, TASK_FINISH_DATE, TASK_ACT_START, "
    "TASK_ACT_FINISH, TASK_BASE_START, TASK_BASE_FINISH, TASK_CAL_UID, TASK_CONSTRAINT_DATE, TASK_TYPE, "
    "TASK_EARLY_START, TASK_LATE_FINISH, TASK_BASE_COST, TASK_WBS, TASK_NAME, TASK_FIXED_COST, TASK_REM_COST, "
    "TASK_IS_SUMMARY";
// User field type codes. Codes 1, 2 and 3 are declared again in msp_db_value_fields.cpp, so a
// change has to be made in both places.
constexpr int kTextField = 1;
constexpr int kStartDateField = 2;
constexpr int kFinishDateField = 3;
constexpr int kIntegerField = 5;

// Microsoft Project's scheduled dates, kept in the six "Imported ..." user
// fields. A finish names the last period worked, so in a plan of hours or
// quarter hours it is one period before the stored finish time.
void KeepMspScheduledDates(CBrenmoDoc& plan, const Recordset& rows, CTask& task) {
  // The test reads TaskType, so the caller has to set the type first. Milestones and plans of
  // whole days keep the finish as it was read.
  const bool lower = plan.GetSubUnitsPerDay() > 1 && !IsMilestoneTaskType(task.TaskType);
  const auto finish = [&](const char* column) {
    // Zero stands for no date and stays zero, where taking one off would turn it into -1. With
    // eight sub-units a day, a finish of 80 is kept as 79.
    const int date = GetDateColumn(rows, column, plan);
    return lower && date != 0 ? date - 1 : date;
  };
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedEarlyStart), kStartDateField,
                                 GetDateColumn(rows, "TASK_EARLY_START", plan));
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedLateStart), kStartDateField,
                                 GetDateColumn(rows, "TASK_LATE_START", plan));
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedStart), kStartDateField,
                                 GetDateColumn(rows, "TASK_START_DATE", plan));
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedEarlyFinish), kFinishDateField,
                                 finish("TASK_EARLY_FINISH"));
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedLateFinish), kFinishDateField,
                                 finish("TASK_LATE_FINISH"));
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedFinish), kFinishDateField,
                                 finish("TASK_FINISH_DATE"));
}

}  // namespace

// Works in two passes over the same rows. The first appends the tasks and records them in
// state.tasks; the second looks up parents there, so it has to wait until the index is complete.
// The calendar index and the project calendar in the state must be filled beforehand. Returns 0
// when the table does not open or a task cannot be appended, and 1 when both passes run through.
int CImport::ReadMSPTasks(RecordConnection& connection, MspDatabaseState& state) {
  std::optional<Recordset> rows = OpenMspTable(*this, connection, state, "MSP_TASKS", kMspTaskColumns);
  if (!rows) return 0;
  CBrenmoDoc& plan = *document_;
  const std::string outlineField = LoadResString(kStrMspOutlineNumber);
  plan.GetTaskFields().FindOrAddUserField(outlineField, kTextField);
  const std::string idField = "MSP ID";
  const std::string uidField = "MSP " + LoadResString(kStrMspUniqueId);
  const int perDay = plan.GetSubUnitsPerDay();
  const int elapsedCalendar = plan.FindCalendar(kMspElapsedCalendar);
  // Both helpers live for the whole pass. The reader keeps the rows it has loaded, so making one
  // per task would query the same tables again for each task.
  MspMappedFieldReader mapped(connection, state, plan);
  MspTaskCosts costs(plan, state.mappings);
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    const long uid = GetLongColumn(*rows, "TASK_UID", 0);
    if (!IsMspItemUid(uid)) continue;
    // Starts from the plan's default task, so what the row does not set keeps its default.
    CTask task = plan.GetRecords().GetDefaultTask();
    // MspMappedFieldReader and MspTaskIndex::Rebuild identify the task by this id.
    task.ExternalUnique = static_cast<std::int32_t>(uid);
    task.FirstLink = kStagedFirstLink;
    task.ID = GetStringColumn(*rows, "TASK_UID");
    // The mapping decides whether the final task id is made from the unique id or from the row
    // number. It goes into Comment before the rounding warnings below, which pass it on to say
    // which task they mean.
    const long number = GetLongColumn(*rows, state.mappings.uniqueIdAsTaskName ? "TASK_UID" : "TASK_ID", 0);
    task.Comment = MspFinalTaskId(number);
    plan.SetTaskUserFieldTextByName(task, idField, kIntegerField, std::to_string(GetLongColumn(*rows, "TASK_ID", 0)),
                                    false);
    plan.SetTaskUserFieldTextByName(task, uidField, kIntegerField, std::to_string(uid), false);
    const std::string outline = GetStringColumn(*rows, "TASK_OUTLINE_NUM");
    plan.SetTaskUserFieldTextByName(task, outlineField, kTextField, outline, false);
    task.WBS = GetStringColumn(*rows, "TASK_WBS");
    if (task.WBS.empty()) task.WBS = outline;
    if (GetShortColumn(*rows, "TASK_IS_MILESTONE", 0) != 0) {
      task.TaskType = kTaskStartMilestone;
      task.PercentComplete = 0.0;
      task.EnteredPercentComplete = 0.0;
      task.PercentCompleteDefinition = plan.GetRecords().GetDefaultTask().PercentCompleteDefinition;
    }
    // Durations are stored in tenths of a minute: a day of 480 working minutes is 4800. An hour,
    // 600, can therefore come out as 0 in a day plan, and the remaining duration is then raised to
    // 1.
    const long rawRemaining = GetLongColumn(*rows, "TASK_REM_DUR", 0);
    const bool elapsed = IsMspElapsedFormat(GetLongColumn(*rows, "TASK_DUR_FMT", 0));
    int remaining = ConvertMSPDuration(rawRemaining, state.minutesPerDay, perDay, elapsed);
    // A duration that was not zero never becomes zero.
    if (rawRemaining != 0 && remaining == 0) remaining = 1;
    task.RemainingDuration = remaining;
    // The flag just silences the rounding warnings. Whether a task becomes a summary is settled by
    // the outline numbers in the second pass.
    const bool summary = GetShortColumn(*rows, "TASK_IS_SUMMARY", 0) != 0;
    if (!summary)
      WarnMspRounding(*this, plan, state, kStrMspDurationChanged, task.Comment, rawRemaining, remaining, elapsed);
    const long rawOriginal = GetLongColumn(*rows, "TASK_BASE_DUR", 0);
    task.OriginalDuration = ConvertMSPDuration(rawOriginal, state.minutesPerDay, perDay, elapsed);
    if (!summary)
      WarnMspRounding(*this, plan, state, kStrMspDbOriginalDurationChanged, task.Comment, rawOriginal,
                      task.OriginalDuration, elapsed);
    task.ActualStart = GetDateColumn(*rows, "TASK_ACT_START", plan);
    task.ActualFinish = GetDateColumn(*rows, "TASK_ACT_FINISH", plan);
    // A finished task needs a start, so a missing one is counted back from the finish: finish 20
    // with an original duration of 5 gives 15. OriginalDuration has to be converted before this
    // line.
    if (task.ActualFinish != 0 && task.ActualStart == 0) task.ActualStart = task.ActualFinish - task.OriginalDuration;
    task.TargetStart = GetDateColumn(*rows, "TASK_BASE_START", plan);
    task.TargetFinish = GetDateColumn(*rows, "TASK_BASE_FINISH", plan);
    // ReadMSPDurationFields and MspMappedFieldReader later compare the task's calendar with the
    // elapsed calendar to decide how to scale its values, so this choice reaches beyond
    // scheduling.
    if (elapsed) {
      task.Calendar = elapsedCalendar;
    } else {
      const auto calendar = state.calendarIndex.find(GetLongColumn(*rows, "TASK_CAL_UID", 0));
      task.Calendar = calendar == state.calendarIndex.end() ? state.projectCalendar : calendar->second;
    }
    task.Description = GetStringColumn(*rows, "TASK_NAME");
    const MspConstraint constraint = ConvertMspConstraint(GetShortColumn(*rows, "TASK_CONSTRAINT_TYPE", 0),
                                                          GetDateColumn(*rows, "TASK_CONSTRAINT_DATE", plan));
    // With a missing date or a negative type the task keeps the constraint of the default task.
    // The message names the task by Description, which is why the name is read first.
    if (constraint.dateMissing) {
      ReportProgress(GetProgressWindow(), -1, LoadResString(kStrMspInvalidConstraintDate), task.Description);
    } else if (constraint.type >= 0) {
      task.ConstraintType = constraint.type;
      task.ConstraintDate = constraint.date;
    }
    // Costs are stored in hundredths: 123450 becomes 1234.50. The fixed and remaining costs below
    // are divided in the same way.
    task.BaselineBudgetCost = GetDoubleColumn(*rows, "TASK_BASE_COST", 0.0) / 100.0;
    KeepMspScheduledDates(plan, *rows, task);
    // A refused task ends the import of tasks at once: the flag tells the caller why, and the
    // summary pass does not run.
    if (!plan.AppendTask(task, false)) {
      state.taskTableFull = true;
      return 0;
    }
    // The new task is the last one, so its index is the count less one. The index and the costs
    // both refer to the task by this position.
    const int index = plan.GetTaskCount() - 1;
    state.tasks.Add(index, uid, outline);
    costs.Add(index, GetDoubleColumn(*rows, "TASK_FIXED_COST", 0.0) / 100.0,
              GetDoubleColumn(*rows, "TASK_REM_COST", 0.0) / 100.0, mapped);
  }
  // The outline numbers give the summaries, staged in bulk: the first task
  // of a number is its tasks' parent.
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    const long uid = GetLongColumn(*rows, "TASK_UID", 0);
    if (!IsMspItemUid(uid)) continue;
    int child = 0;
    int parent = 0;
    // A top-level number such as "1" has no parent and is passed over. Child and parent can be the
    // same task when a unique id is repeated: if id 7 has the rows "1" and "1.1", both find the
    // first task, and a task must not become its own parent.
    if (!state.tasks.FindTaskByUid(uid, child) ||
        !state.tasks.FindParentByOutline(GetStringColumn(*rows, "TASK_OUTLINE_NUM"), parent) || child == parent)
      continue;
    // A parent and child pair takes four halves: a child entry and a parent entry with the flag
    // false, then the same two with the tasks swapped and the flag true. They belong together, so
    // a change to one has to be carried through the others.
    plan.AddImportedLinkHalf(parent, child, 0, kLinkChildEntry, false, 0.0);
    plan.AddImportedLinkHalf(child, parent, 0, kLinkParentEntry, false, 0.0);
    plan.AddImportedLinkHalf(child, parent, 0, kLinkChildEntry, true, 0.0);
    plan.AddImportedLinkHalf(parent, child, 0, kLinkParentEntry, true, 0.0);
    CTask* summary = plan.GetTask(parent);
    // Overrides the type and remaining duration from the first pass, even for a milestone. Doing
    // it again for a further child changes nothing.
    summary->TaskType = kTaskSummary;
    summary->RemainingDuration = 0;
  }
  // Runs once, after the last half has been added.
  plan.FinishImportedLinks(true);
  return 1;
}

}  // namespace quel
