// Tables RSRC, RSRCRATE and TASKRSRC: the plan's resources, one cost rate
// each, and the tasks' assignments. Resource ids are table indexes from 0.
#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/export/xer_export_columns.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"

namespace quel {

// Rows are keyed by the loop index, so a null or system resource leaves a gap in "rsrc_id" rather
// than shifting the ids after it. WriteResourceRates repeats the same index and WriteAssignments
// writes the index held by the assignment, so renumbering here would break both references.
void CXERExport::WriteResources() {
  table_.Begin(fileText_, "RSRC", kXerRsrcColumns);
  const int count = plan_.GetRecords().GetResourceCount();
  for (int r = 0; r < count; ++r) {
    const CResource* resource = plan_.GetResource(r);
    if (resource == nullptr || resource->IsSystemResource) continue;
    // A calendar index outside 0 to NoCalendarId() - 1 is replaced by NoCalendarId() itself: if
    // that is 5, calendar 4 is kept, while -1 and 7 both give 5.
    const bool planCalendar = resource->Calendar >= 0 && resource->Calendar < NoCalendarId();
    table_.Set("rsrc_id", IntToText(r));
    table_.Set("clndr_id", IntToText(planCalendar ? resource->Calendar : NoCalendarId()));
    table_.Set("rsrc_short_name", resource->ID);
    table_.Set("rsrc_name", resource->Description.empty() ? resource->ID : resource->Description);
    table_.Set("active_flag", "Y");
    // A loading other than Normal counts as material. The other two tables test for Normal loading
    // too, to decide whether amounts are turned into hours.
    table_.Set("rsrc_type", resource->DefaultLoading == kLoadingNormal ? "RT_Labor" : "RT_Mat");
    table_.Set("rsrc_seq_num", "10");
    table_.Set("def_qty_per_hr", "1");
    table_.Set("cost_qty_type", QuantityType());
    table_.Set("auto_compute_act_flag", "Y");
    table_.Set("def_cost_qty_link_flag", "Y");
    table_.Set("ot_flag", "N");
    table_.Set("timesheet_flag", "N");
    table_.Set("xfer_complete_day_cnt", "60");
    table_.Set("xfer_notstart_day_cnt", "60");
    table_.Set("curr_id", "1");
    AppendRow(table_);
  }
}

// One row at most per resource, which is why the resource index can serve as the rate's id as
// well. A negative cost gives no row, while a cost of zero is written as a rate of zero.
void CXERExport::WriteResourceRates() {
  table_.Begin(fileText_, "RSRCRATE", kXerRsrcRateColumns);
  // The day's length in hours, fractions kept (a 7.5-hour day is 7.5).
  const double dayHours = plan_.GetDates().GetMinutesPerSubUnit() * plan_.GetSubUnitsPerDay() / 60.0;
  const int count = plan_.GetRecords().GetResourceCount();
  for (int r = 0; r < count; ++r) {
    const CResource* resource = plan_.GetResource(r);
    if (resource == nullptr || resource->IsSystemResource || resource->Cost < 0.0) continue;
    // A Normal loading costs per hour; a day shorter than an hour keeps the
    // cost per unit rather than divide by zero.
    const bool perHour = resource->DefaultLoading == kLoadingNormal && dayHours >= 1.0;
    table_.Set("rsrc_rate_id", IntToText(r));
    table_.Set("rsrc_id", IntToText(r));
    table_.Set("max_qty_per_hr", "1");
    // With a 7.5-hour day, a Normal resource costing 600 is written as 80 per hour; with another
    // loading the 600 is written as it stands.
    table_.Set("cost_per_qty", FormatHours(perHour ? resource->Cost / dayHours : resource->Cost));
    AppendRow(table_);
  }
}

// Takes each non-summary task's assignments from the contiguous run that starts at
// FirstAssignment. The counter moves on only for a row that is written, so "taskrsrc_id" has no
// gaps, unlike "rsrc_id".
void CXERExport::WriteAssignments() {
  table_.Begin(fileText_, "TASKRSRC", kXerTaskRsrcColumns);
  int counter = 0;
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    const CTask& task = *plan_.GetTask(t);
    if (task.TaskType == kTaskSummary) continue;
    for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
      const CAssignment* assignment = plan_.GetAssignment(a);
      if (assignment == nullptr) continue;
      // The assignment's own loading decides here, not the resource's default. With 8 hours per
      // sub-unit, a Normal budget of 5 becomes 40 hours; with another loading it stays 5.
      const double scale = assignment->Loading == kLoadingNormal ? hoursPerSubUnit_ : 1.0;
      const double budget = assignment->Budget * scale;
      const double remaining = assignment->Remaining * scale;
      const double actual = assignment->Actual * scale;
      const double remainingHours = task.RemainingDuration * hoursPerSubUnit_;
      table_.Set("taskrsrc_id", IntToText(counter++));
      table_.Set("task_id", TaskIdText(t));
      table_.Set("proj_id", "1");
      table_.Set("rsrc_id", IntToText(assignment->Resource));
      table_.Set("remain_qty", FormatHours(remaining));
      // For 40 hours remaining over 5 sub-units of 8 hours the rate is 40 / 40 = 1. A task with no
      // remaining duration gets the remaining quantity itself, which avoids dividing by zero.
      table_.Set("remain_qty_per_hr", FormatHours(remainingHours != 0.0 ? remaining / remainingHours : remaining));
      table_.Set("target_qty", FormatHours(budget));
      table_.Set("act_reg_qty", FormatHours(actual));
      AppendRow(table_);
    }
  }
}

}  // namespace quel
