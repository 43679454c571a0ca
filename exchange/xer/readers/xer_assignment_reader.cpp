// Tables "TASKRSRC" and "PROJCOST": resource, role and expense assignments
// of the imported tasks, placed in one pass through an assignment batch.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/pending_assignments.h"
#include "exchange/string_ids.h"
#include "exchange/xer/readers/xer_cost_and_risk_readers.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_table_access.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/assignment_batch.h"
#include "model/resources/plan_resources.h"

namespace quel {
namespace {

constexpr int kHourPlan = 24;
constexpr int kQuarterHourPlan = 96;
constexpr int kRateDecimals = 2;
constexpr int kNumberStyle = 3;

// Reads the named numbers of the current row (an empty value is 0); false,
// with the row's line and the text in a warning, when one is no number.
bool ReadRowNumbers(XerImport& xer, std::initializer_list<std::pair<std::string_view, double*>> fields) {
  XerTableAccess& file = xer.Tables();
  for (const auto& [name, value] : fields) {
    const std::string_view text = file.GetRawXERValue(name);
    *value = 0.0;
    if (TrimView(text).empty()) continue;
    if (!ReadXerNumber(text, *value)) {
      xer.Run().AddWarning(Format(LoadResString(kStrNotANumber), file.GetCurrentLine(), file.GetCurrentTable(),
                                  file.GetXERValue(name)));
      return false;
    }
  }
  return true;
}

// The first task whose Comment is the text (the WBS summaries carry their
// "wbs_id", the project summaries their "proj_id"), indexed on first use.
class TasksByComment {
 public:
  int Find(const CBrenmoDoc& plan, const std::string& comment) {
    if (!built_) {
      for (int i = 0; i < plan.GetTaskCount(); ++i) taskOfComment_.try_emplace(plan.GetTask(i)->Comment, i);
      built_ = true;
    }
    const auto found = taskOfComment_.find(comment);
    return found == taskOfComment_.end() ? -1 : found->second;
  }

 private:
  bool built_ = false;
  std::unordered_map<std::string, int> taskOfComment_;
};

// The task of a row's "task_id": the imported task, or for an activity not
// imported because the plan is organised by WBS, its WBS summary, else its
// project's summary. -1 when there is none.
int TaskOfRow(XerImport& xer, int taskId, TasksByComment& byComment) {
  const int task = xer.FindTaskByExternalId(taskId);
  if (task >= 0 || !xer.ProjectChoice().organiseByWbs) return task;
  const auto skipped = xer.SkippedWbsActivities().find(taskId);
  if (skipped == xer.SkippedWbsActivities().end()) return -1;
  const XerImport::SkippedWbsActivity& activity = skipped->second;
  const std::string& key = activity.wbsId.empty() ? activity.projectId : activity.wbsId;
  if (key.empty()) return -1;
  const int summary = byComment.Find(xer.Plan(), key);
  return summary >= 0 ? summary : byComment.Find(xer.Plan(), activity.projectId);
}

// The quantity the schedule loads: under Normal loading a quantity per
// working sub-unit (the file's remaining total spread over the remaining
// duration, or for a hammock or a task with no duration left the file's
// rate per hour), otherwise the total.
double LoadedQuantity(const CBrenmoDoc& plan, const CTask& task, int loading, double total, double perHour) {
  if (loading != kLoadingNormal) return total;
  if (task.TaskType == kTaskHammock || task.RemainingDuration == 0) {
    const int unitsPerDay = plan.GetSubUnitsPerDay();
    if (unitsPerDay == kHourPlan) return perHour;
    if (unitsPerDay == kQuarterHourPlan) return perHour / 4.0;
    return perHour * plan.GetDates().Settings().m_dHoursPerDay;
  }
  return total / task.RemainingDuration;
}

// The loaded quantity and the remaining total the time analysis keeps in
// step with it (a Normal loading's remaining quantity is its rate times the
// duration): a remaining quantity alone would be reset from an empty rate.
void SetRemaining(const CBrenmoDoc& plan, const CTask& task, CAssignment& assignment, double total, double perHour) {
  assignment.Amount = LoadedQuantity(plan, task, assignment.Loading, total, perHour);
  assignment.Remaining =
      assignment.Loading == kLoadingNormal ? assignment.Amount * task.RemainingDuration : assignment.Amount;
}

// The rates the role rows give each role resource: the largest wins, as
// for the rate tables, whatever the order of the rows.
struct RoleRates {
  double lowest = 0.0;
  double highest = 0.0;
};

void ApplyRoleRates(XerImport& xer, const std::map<int, RoleRates>& rates) {
  CBrenmoDoc& plan = xer.Plan();
  for (const auto& [resource, rate] : rates) {
    CResource* record = plan.GetResource(resource);
    if (record == nullptr || record->SubResources.empty()) continue;
    record->SubResources.front().Amount = rate.highest;
    if (rate.lowest != rate.highest)
      xer.Run().AddWarning(Format(LoadResString(kStrRoleRatesDiffer), record->ID,
                                  plan.FormatNumber(rate.lowest, kNumberStyle, kRateDecimals),
                                  plan.FormatNumber(rate.highest, kNumberStyle, kRateDecimals)));
  }
}

// The plan's resource IDs (upper case) and its new-resource defaults, taken
// once: an expense resource must not share the ID of a resource read from
// the file ("EXP_TRAVEL" may be an ordinary resource's short name there).
class ExpenseResourceIds {
 public:
  explicit ExpenseResourceIds(const CBrenmoDoc& plan) {
    for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) ids_.insert(MakeUpper(plan.GetResource(r)->ID));
  }
  // "EXP_NAME", or "EXP_NAME-1", "EXP_NAME-2" ... when taken (message 3041).
  std::string Unique(XerImport& xer, const std::string& id) const {
    std::string candidate = id;
    for (int n = 1; ids_.contains(MakeUpper(candidate)); ++n) candidate = Format("%s-%d", id, n);
    if (candidate != id) xer.Run().AddWarning(Format(LoadResString(kStrResourceRenamed), id, candidate));
    return candidate;
  }
  void Add(const std::string& id) { ids_.insert(MakeUpper(id)); }
  const CResource& Defaults(const CBrenmoDoc& plan, const std::string& id) {
    if (!haveDefaults_) {
      plan.GetResourceOrDefaults(id, defaults_);
      haveDefaults_ = true;
    }
    return defaults_;
  }

 private:
  std::unordered_set<std::string> ids_;
  CResource defaults_;
  bool haveDefaults_ = false;
};

// Appends the Spread expense resource of an upper-cased cost name, costing
// 1 per unit through "_EXPENSES"; its index, -1 when the plan refuses it.
int AppendExpenseResource(XerImport& xer, ExpenseResourceIds& ids, const std::string& name, int expenses) {
  CBrenmoDoc& plan = xer.Plan();
  const std::string id = ids.Unique(xer, "EXP_" + name);
  CResource resource = ids.Defaults(plan, id);
  resource.ID = id;
  resource.Description = name;
  resource.Calendar = plan.Settings().defaultTask.Calendar;
  resource.WorkCalendar = resource.Calendar;
  resource.DefaultLoading = kLoadingSpread;
  resource.Number = plan.GetRecords().MakeResourceNumber();
  resource.SubResources.clear();
  if (!plan.AppendResource(resource)) return -1;
  ids.Add(id);
  const int index = plan.GetRecords().GetResourceCount() - 1;
  if (expenses >= 0) plan.AddSubResource(index, expenses, 1.0, kSubResourceConstant);
  return index;
}

// What the assignment reader keeps between its rows.
struct AssignmentReading {
  PendingAssignments pending;
  TasksByComment byComment;
  std::map<int, RoleRates> roleRates;
};

// One "TASKRSRC" row; a row that names no resource or role, no imported
// task or no resource read from the file is skipped.
void ReadAssignmentRow(XerImport& xer, AssignmentReading& reading) {
  CBrenmoDoc& plan = xer.Plan();
  XerTableAccess& file = xer.Tables();
  const int taskId = XerIdentifier(file.GetRawXERValue("task_id"));
  std::string resourceId = Trim(file.GetRawXERValue("rsrc_id"));
  const bool roleRow = resourceId.empty();
  if (roleRow) resourceId = Trim(file.GetRawXERValue("role_id"));
  if (resourceId.empty()) return;
  double rate = 0.0;
  double actual = 0.0;
  double remaining = 0.0;
  double remainingPerHour = 0.0;
  double budget = 0.0;
  if (!ReadRowNumbers(xer, {{"cost_per_qty", &rate},
                            {"act_reg_qty", &actual},
                            {"remain_qty", &remaining},
                            {"remain_qty_per_hr", &remainingPerHour},
                            {"target_qty", &budget}}))
    return;
  const int task = TaskOfRow(xer, taskId, reading.byComment);
  if (task < 0) return;
  const int number = XerIdentifier(resourceId);
  // Resources and roles are numbered apart: a resource row never takes a role.
  const int resource = roleRow ? xer.FindRoleByXERId(number) : xer.FindResourceOnlyByXERId(number);
  if (resource < 0) return;

  if (roleRow && !TrimView(file.GetRawXERValue("cost_per_qty")).empty()) {
    const auto [found, added] = reading.roleRates.try_emplace(resource, RoleRates{rate, rate});
    found->second.lowest = std::min(found->second.lowest, rate);
    found->second.highest = std::max(found->second.highest, rate);
  }
  CAssignment assignment;
  plan.NewAssignmentFromDefaults(assignment, resource);
  assignment.Actual = actual;
  const CTask& record = *plan.GetTask(task);
  SetRemaining(plan, record, assignment, remaining, remainingPerHour);
  // A rate near the largest number overflows once scaled to the plan's unit:
  // an endless quantity would poison every cost and total of the plan.
  if (!std::isfinite(assignment.Amount) || !std::isfinite(assignment.Remaining)) {
    const bool perHour = record.TaskType == kTaskHammock || record.RemainingDuration == 0;
    xer.Run().AddWarning(Format(LoadResString(kStrNotANumber), file.GetCurrentLine(), file.GetCurrentTable(),
                                file.GetXERValue(perHour ? "remain_qty_per_hr" : "remain_qty")));
    return;
  }
  assignment.Budget = budget;
  const std::string taskName = xer.GetTaskIDText(task);
  const std::string resourceName = plan.GetResource(resource)->ID;
  const PendingRow row = reading.pending.AddOrAccumulate(plan, task, assignment);
  if (row == PendingRow::kMergeOverflows) {
    // The rows merged so far stay as they were.
    xer.Run().AddWarning(Format(LoadResString(kStrMergedAssignmentOverflows), file.GetCurrentLine(),
                                file.GetCurrentTable(), resourceName, taskName));
    return;
  }
  if (row == PendingRow::kMerged)
    xer.Run().AddWarning(Format(LoadResString(kStrMergedAssignment), taskName, resourceName));
  if (file.GetRawXERValue("cost_qty_link_flag") == "N")
    xer.Run().AddWarning(Format(LoadResString(kStrCostNotLinked), taskName, resourceName));
  if (!TrimView(file.GetRawXERValue("curv_id")).empty())
    xer.Run().AddWarning(Format(LoadResString(kStrResourceCurve), taskName, resourceName));
}

}  // namespace

void ReadXERAssignments(XerImport& xer) {
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrAssigningResources));
  AssignmentReading reading;
  if (file.SeekXERTable(kXerTableTaskRsrc)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      ReadAssignmentRow(xer, reading);
      // Values of one row must not stand in for a missing value of the next.
      file.ClearXERRecord();
    }
  }
  reading.pending.Insert(xer.Plan());
  ApplyRoleRates(xer, reading.roleRates);
  xer.ReportProgress(LoadResString(kStrAssignmentsComplete));
}

void ReadXERExpenses(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrAssigningExpenses));
  // Upper-cased cost name -> its expense resource.
  std::unordered_map<std::string, int> resourceOfName;
  int expenses = plan.GetDefaultCostResource(kExpensesResource);
  if (expenses < 0) plan.FindResourceIndexById(kDefaultCostResourceIds[kExpensesResource], expenses);
  ExpenseResourceIds ids(plan);
  AssignmentBatch batch(plan.GetRecords(), plan.GetPlanResources());
  if (file.SeekXERTable(kXerTableProjCost)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      double actual = 0.0;
      double remaining = 0.0;
      double budget = 0.0;
      const bool numbers =
          ReadRowNumbers(xer, {{"act_cost", &actual}, {"remain_cost", &remaining}, {"target_cost", &budget}});
      // Only a row of an imported task makes an expense resource: costs of
      // projects not chosen leave no trace in the plan.
      const int task = xer.FindTaskByExternalId(XerIdentifier(file.GetRawXERValue("task_id")));
      const std::string name = MakeUpper(file.GetXERValue("cost_name"));
      file.ClearXERRecord();
      if (!numbers || task < 0) continue;
      auto found = resourceOfName.find(name);
      if (found == resourceOfName.end()) {
        const int index = AppendExpenseResource(xer, ids, name, expenses);
        // A refused resource is tried again by a later row of the name.
        if (index < 0) continue;
        found = resourceOfName.emplace(name, index).first;
      }
      CAssignment assignment;
      plan.NewAssignmentFromDefaults(assignment, found->second);
      assignment.Actual = actual;
      SetRemaining(plan, *plan.GetTask(task), assignment, remaining, 0.0);
      assignment.Budget = budget;
      batch.InsertAssignment(task, assignment, kAssignmentGroupResources);
    }
  }
  batch.Commit();
  xer.ReportProgress(LoadResString(kStrExpensesComplete));
}

}  // namespace quel
