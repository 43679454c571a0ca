// The network and the outline: each predecessor relationship becomes a
// preceding link of its activity's task, and each task becomes the child of
// the task of its parent activity, the parent read from the dotted id.
#include "companions/common/placeholders.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/openplan_bridge/import_warnings.h"
#include "modules/openplan_bridge/open_plan_activity_values.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_import.h"
#include "modules/openplan_bridge/open_plan_links.h"

namespace quel::openplan {
namespace {

// Throws for an unknown id, so that a missing task takes the same path as a failed automation call
// and ends as a warning in the caller. The returned reference points into the index and is valid
// only while that entry exists.
const std::string& IndexedTask(const OpenPlanModule& m, const std::string& activityId) {
  const auto found = m.ActivityTaskIndex.find(activityId);
  if (found == m.ActivityTaskIndex.end())
    throw AutomationFailure(E_INVALIDARG, kOpenPlanModuleTitle,
                            "Invalid procedure call or argument: no task for the activity " + activityId);
  return found->second;
}

Ref<Dispatch> TaskById(Dispatch& tasks, const std::string& id) {
  return GetObjectValue(tasks, "Item", {Variant::Text(id)});
}

}  // namespace

// The comparison is exact, including case. An empty or unfamiliar text falls through to 2, the
// finish to start link.
int LinkTypeOfRelationship(const std::string& relationshipType) {
  if (relationshipType == "Start to Start") return 0;
  if (relationshipType == "Start to Finish") return 1;
  if (relationshipType == "Finish to Finish") return 3;
  return 2;
}

// "1.2.3" gives "1.2" and "1.2" gives "1". An id such as "A" or ".5" has no parent, and its task
// stays at the top level.
std::string ParentActivityId(const std::string& activityId) {
  const std::size_t last = activityId.rfind('.');
  if (last == std::string::npos || last == 0) return {};
  return activityId.substr(0, last);
}

// Walks the activities by number from 1 and adds each one's predecessors to its task's preceding
// links. A failure costs only the link or activity concerned: it becomes a warning and the loop
// goes on. The tasks must already be in the plan and in ActivityTaskIndex.
void ImportRelationships(OpenPlanModule& m) {
  const Ref<Dispatch> activities = OpObject(*m.OpenPlanProject, 40);
  const Ref<Dispatch> tasks = GetObjectValue(*m.ImportedPlan, "Tasks");
  const std::int32_t count = OpLong(*activities, 65537);
  long made = 0;
  const DurationUnits units = ImportDurationUnits(m);
  for (std::int32_t i = 1; i <= count; ++i) {
    // These are declared outside the try block because the handler needs whatever was read before
    // the failure, both to list the links and to name the activity.
    Ref<Dispatch> activity;
    std::string activityId;
    Ref<Dispatch> preceding;
    try {
      activity = OpObject(*activities, 65539, {Variant::I4(i)});
      activityId = OpText(*activity, 2);
      const Ref<Dispatch> task = TaskById(*tasks, IndexedTask(m, activityId));
      preceding = GetObjectValue(*GetObjectValue(*task, "Links"), "Preceding");
    } catch (const AutomationFailure& failure) {
      // Without the activity's task none of its links can be made.
      Ref<Dispatch> relationships;
      std::int32_t links = 0;
      try {
        relationships = OpObject(*activity, 75);
        links = OpLong(*relationships, 65537);
      } catch (const AutomationFailure&) {
        // Not even the number of links is known here, so one general warning stands for all of
        // them.
        AddImportWarning(m, FillPlaceholders("%x an undetermined link could not be added", {FailureText(failure)}));
        continue;
      }
      // Writes one warning for each lost link, so the log names every relationship that has to be
      // restored by hand. All of them carry the failure that stopped the activity.
      for (std::int32_t r = 1; r <= links; ++r) {
        // Stays empty when the relationship cannot be read; the warning is written all the same.
        std::string predecessor;
        try {
          predecessor = OpText(*OpObject(*relationships, 65539, {Variant::I4(r)}), 3);
        } catch (const AutomationFailure&) {
        }
        AddImportWarning(m, FillPlaceholders("%x : Link %x to %x could not be added.",
                                             {FailureText(failure), predecessor, activityId}));
      }
      continue;
    }
    Ref<Dispatch> relationships;
    std::int32_t links = 0;
    try {
      relationships = OpObject(*activity, 75);
      links = OpLong(*relationships, 65537);
    } catch (const AutomationFailure& failure) {
      AddImportWarning(m, FillPlaceholders("%x an undetermined link could not be added", {FailureText(failure)}));
      continue;
    }
    for (std::int32_t r = 1; r <= links; ++r) {
      std::string predecessor;
      try {
        const Ref<Dispatch> relationship = OpObject(*relationships, 65539, {Variant::I4(r)});
        predecessor = OpText(*relationship, 3);
        // Looks the predecessor up before the link is added. A predecessor with no task in the
        // index throws here, and the link is reported instead of being made.
        const std::string predecessorTask = IndexedTask(m, predecessor);
        const int type = LinkTypeOfRelationship(OpText(*relationship, 5));
        // A lag that cannot be converted raises DurationError rather than AutomationFailure, which
        // is why this block has two handlers with the same warning.
        const std::int32_t lag = ConvertImportDuration(m, units, OpText(*relationship, 4), predecessor, "Lag");
        CallMethod(*preceding, "Add",
                   {Variant::Text(predecessorTask), Variant::I4(type), Variant::I4(lag), Variant::I4(0), Variant::I4(0)});
      } catch (const AutomationFailure& failure) {
        AddImportWarning(m, FillPlaceholders("%x : Link %x to %x could not be added.",
                                             {FailureText(failure), predecessor, activityId}));
      } catch (const DurationError& failure) {
        AddImportWarning(m, FillPlaceholders("%x : Link %x to %x could not be added.",
                                             {failure.what(), predecessor, activityId}));
      }
      // Counts attempts across all activities, failed ones included, and processes messages at
      // every tenth to keep the window responsive without doing so for each link.
      if (++made % 10 == 0) ProcessModuleMessages();
    }
  }
}

void BuildSummaryStructure(OpenPlanModule& m) {
  const Ref<Dispatch> tasks = GetObjectValue(*m.ImportedPlan, "Tasks");
  // The tasks are collected first because the loop changes their parents. Moving tasks while the
  // collection is being enumerated could skip or repeat some of them.
  std::vector<Ref<Dispatch>> all;
  ForEachMember(*tasks, [&all](Dispatch& task) { all.emplace_back(&task); });
  for (const Ref<Dispatch>& task : all) {
    std::string activityId;
    std::string parentId;
    try {
      activityId = StoredActivityId(*task, "OrigTaskID", GetText(*task, "ID"));
      parentId = ParentActivityId(activityId);
      ProcessModuleMessages();
      // A task without a parent id is already in its place and is no error.
      if (parentId.empty()) continue;
      // The parent must itself have been imported. If "1.2" has no task, "1.2.3" stays where it is
      // and a warning names both ids.
      const Ref<Dispatch> parent = TaskById(*tasks, IndexedTask(m, parentId));
      const InvokeResult placed = CallMember(*task, "ParentTask", InvokeKind::PropertyPutRef,
                                             {Variant::Bool(false), Variant::Object(parent)});
      // CallMember reports failure in its result instead of throwing. Turning it into an exception
      // sends it to the same warning as a failed lookup; the error details may be absent, and the
      // description is then empty.
      if (Failed(placed.hr))
        throw AutomationFailure(placed.hr, kOpenPlanModuleTitle, placed.error ? placed.error->description : "");
    } catch (const AutomationFailure& failure) {
      AddImportWarning(m, FillPlaceholders("%x Could not create summary structure between %x and %x",
                                           {FailureText(failure), activityId, parentId}));
    }
  }
}

}  // namespace quel::openplan
