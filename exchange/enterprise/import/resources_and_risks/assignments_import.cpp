// The resource and role assignments of one enterprise project as plan
// assignments on the tasks of their activities, loaded by the import's
// cost-type settings, with warnings for what the plan models otherwise.
#include <optional>
#include <string>
#include <unordered_set>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/resources_and_risks/assignment_amounts.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/framework/pending_assignments.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"

namespace quel::enterprise {
namespace {

// Turns the reader's absent marker into none, so that a real 0 in the answer can overwrite a
// default while a missing value cannot.
std::optional<double> PresentNumber(const AnswerRecord& node, std::string_view child) {
  const double value = ReadChildDouble(node, child);
  return value == kAbsentDouble ? std::nullopt : std::optional<double>(value);
}

}  // namespace

// Gives the index of the task that takes an activity's assignments, or -1 for none. The fallback
// to summary tasks applies only when the WBS is imported, since the summaries are found by the key
// in their comment.
int CVantryJImport::FindAssignmentTask(int activityObjectId) {
  const int task = FindTaskIndex(activityObjectId);
  if (task >= 0 || !importWbs_) return task;
  // A WBS summary activity left out: its assignments go to the summary of
  // its WBS element, else of its project.
  const auto wbs = wbsSummaryWbsIds_.find(activityObjectId);
  const auto project = wbsSummaryProjectIds_.find(activityObjectId);
  // The WBS element is preferred to the project as key. An activity recorded in neither map, or a
  // key of "0", has no summary to go to.
  const std::string* key = wbs != wbsSummaryWbsIds_.end() ? &wbs->second
                           : project != wbsSummaryProjectIds_.end() ? &project->second
                                                                    : nullptr;
  if (key == nullptr || *key == "0") return -1;
  int index = -1;
  if (FindTaskByComment(0, *key, index)) return index;
  // Reached when no task carries the WBS key; the project's summary is the last resort.
  if (project != wbsSummaryProjectIds_.end() && FindTaskByComment(0, project->second, index)) return index;
  return -1;
}

// Only saves waiting time: it creates nothing in the plan, and the loop of
// ImportResourceAssignments decides by itself what to make. It does nothing for other interface
// versions or when no questions are sent ahead.
void CVantryJImport::SendResourceRatesAhead(const AnswerRecords& assignments) {
  if (version_ != ImporterVersion::V6 || !answersAhead_) return;
  // The resources the loop below creates, each once: one rate query for
  // each, as it makes them, but without waiting for each answer.
  std::unordered_set<int> asked;
  for (std::size_t i = 0; i < assignments.Count(); ++i) {
    const AnswerRecord element = assignments[i];
    const int resourceObjectId = ReadChildInt(element, "ResourceObjectId");
    // Leaves out resources the plan already has, those without an element to create them from,
    // repeats, and assignments whose activity has no task.
    if (resourceOfObjectId_.contains(resourceObjectId) || !resourceElements_.contains(resourceObjectId) ||
        !asked.insert(resourceObjectId).second || FindAssignmentTask(ReadChildInt(element, "ActivityObjectId")) < 0)
      continue;
    const std::string text = std::to_string(resourceObjectId);
    // Only fills the call's output argument; the rate is not used here.
    double ignored = 0.0;
    answersAhead_->Send("GetResourceRate " + text, {}, &IVantryJLinkInterface::GetResourceRate, text, &ignored);
  }
}

// Fetches one project's assignments into an answer file, reads them, and turns each into a plan
// assignment built from the defaults and overwritten only by values the answer holds. The rows are
// gathered in `pending` and enter the plan together at the end, so the task indexes found in the
// loop stay usable throughout.
void CVantryJImport::ImportResourceAssignments(const std::string& projectObjectId) {
  LogProgress(kProgressLeaveBar, LoadResString(kStrAssigningResources));
  // The same key names the answer file, the answer sent ahead and the records read below; all of
  // them must agree, or an answer already received would not be found.
  const std::string key = "GetResourceAssignments " + projectObjectId;
  const std::filesystem::path file = AnswerFileFor(key, "ASS");
  const std::string method =
      Format("Method CVantryJLink::GetResourceAssignments(%s, %s) Failed", projectObjectId, file.string());
  LogTimedText(false, " - Starting to Get Resource Assignments");
  try {
    std::string result;
    // The bridge is called only if this answer was not already requested ahead.
    if (!TakeAnswerAhead(key))
      bridge_->Call(&IVantryJLinkInterface::GetResourceAssignments, projectObjectId, file.string(), &result);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  LogTimedText(false, " - Completed Get Resource Assignments");
  // `elements` is a reference that may point at this object, so it has to live until the loop is
  // done.
  AnswerRecords readNow("ResourceAssignment");
  const AnswerRecords& elements = ReadAnswerSentAhead(key, file, method, readNow);
  // Stands before the loop because the loop creates the resources whose rates are requested here.
  SendResourceRatesAhead(elements);

  CBrenmoDoc& plan = *newPlan_;
  const AmountBasis basis{plan.GetSubUnitsPerDay(), plan.GetDates().Settings().m_dHoursPerDay,
                          version_ == ImporterVersion::V4};
  // Placed in one pass once the project's assignments are read: inserting
  // each into the middle of the table would move every later one.
  PendingAssignments pending;
  for (std::size_t i = 0; i < elements.Count(); ++i) {
    const AnswerRecord element = elements[i];
    const int activity = ReadChildInt(element, "ActivityObjectId");
    const int resourceObjectId = ReadChildInt(element, "ResourceObjectId");
    const int task = FindAssignmentTask(activity);
    // Checked before the resource and role lookups, so an assignment without a task does not bring
    // a resource into the plan.
    if (task < 0) continue;
    const int resource = FindResourceIndex(resourceObjectId);

    const int roleObjectId = ReadChildInt(element, "RoleObjectId");
    const std::optional<double> remainingCost = PresentNumber(element, "RemainingCost");
    const AssignmentUnits units{PresentNumber(element, "RemainingUnits"), PresentNumber(element, "RemainingUnitsPerTime")};
    // A remaining cost of 500 for 20 units gives a rate of 25; if either number is missing the
    // rate is 0.
    const double costPerUnit = RoleCostPerUnit(remainingCost, units.remaining);
    // The role is looked up even if a resource was found, so roles named only beside a resource
    // are handled too.
    const int role = FindRoleResourceIndex(roleObjectId, ReadChildText(element, "RoleId"),
                                           ReadChildText(element, "RoleName"), costPerUnit);
    if (resource < 0 && role < 0) {
      if (resourceObjectId != kAbsentInt && roleObjectId != kAbsentInt)
        LogProgress(kProgressLeaveBar, Format(LoadResString(kStrVantryAssignmentNotFound), activity, resourceObjectId));
      continue;
    }

    CAssignment assignment;
    // A resource takes precedence over a role. The defaults have to be filled in first, since the
    // steps below replace only what the answer provides.
    plan.NewAssignmentFromDefaults(assignment, resource >= 0 ? resource : role);
    if (const std::optional<double> actual = PresentNumber(element, "ActualUnits")) assignment.Actual = *actual;
    const std::string taskId = GetTaskIdText(task);
    if (const std::optional<int> loading =
            AssignmentLoading(settings_, ReadChildInt(element, "ResourceType"), taskId, activityDurationTypes_))
      assignment.Loading = *loading;
    // Uses the loading as it stands now, whether set above or kept from the defaults, so the
    // amount always has the form its loading expects. Setting the loading afterwards could leave a
    // total where a quantity per period belongs.
    if (const std::optional<double> amount = AssignmentAmount(*plan.GetTask(task), assignment.Loading, units, basis))
      assignment.Amount = *amount;
    if (const std::optional<double> budget = PresentNumber(element, "PlannedUnits")) assignment.Budget = *budget;

    // Taken through the assignment, so the messages name the role's resource when the role was
    // used.
    const std::string resourceId = plan.GetResource(assignment.Resource)->ID;
    // A row that falls together with one already pending is combined with it, and the log says so.
    if (pending.AddOrAccumulate(plan, task, assignment) == PendingRow::kMerged)
      LogProgress(kProgressLeaveBar, Format(LoadResString(kStrMergedAssignment), taskId, resourceId), {}, false);
    if (ReadChildInt(element, "IsCostUnitsLinked") == 0)
      LogProgress(kProgressLeaveBar, Format(LoadResString(kStrCostNotLinked), taskId, resourceId), {}, true);
    // The curve is only reported; the assignment stays in the plan with the loading chosen above.
    if (ReadChildInt(element, "ResourceCurveObjectId") != kAbsentInt)
      LogProgress(kProgressLeaveBar, Format(LoadResString(kStrVantryResourceCurve), taskId, resourceId), {}, true);
  }
  // The gathered rows reach the plan only here, so leaving the method earlier would drop the
  // project's assignments.
  pending.Insert(plan);
}

}  // namespace quel::enterprise
