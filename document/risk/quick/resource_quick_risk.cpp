/*
 * Gives risks to the resource assignments of chosen tasks and supports the dialog that asks for
 * them. Settings are read from the profile, checked against the typed texts, and stored again by a
 * separate call; applying does not touch the profile. ApplyResourceQuickRisk works through the
 * tasks in the order given, changes the plan directly and hands it one undo record for the whole
 * pass.
 */
#include "document/risk/quick/resource_quick_risk.h"

#include <algorithm>
#include <memory>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/risk/quick/quick_risk_texts.h"
#include "document/risk/quick/quick_risk_undo.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "risk/inputs/quick_risk_values.h"

namespace quel {

namespace {

constexpr const char* kSection = "Risk";

// The task's resource assignments as indexes in the assignment table;
// empty when its block is damaged.
std::vector<int> ResourceAssignments(const PlanRecords& records, const CTask& task) {
  // A task's assignments lie side by side in the table: a first index of 10 and a count of 3 give
  // 10, 11 and 12.
  std::vector<int> assignments;
  if (task.AssignmentCount <= 0 || !records.IsAssignmentBlockInTable(task)) return assignments;
  for (int i = 0; i < task.AssignmentCount; ++i) assignments.push_back(task.FirstAssignment + i);
  return assignments;
}

// True as soon as one assignment, or the resource it points to, cannot be found.
bool NamesMissingResource(const PlanRecords& records, const std::vector<int>& assignments) {
  return std::any_of(assignments.begin(), assignments.end(), [&](int index) {
    const CAssignment* assignment = records.TryGetAssignment(index);
    return assignment == nullptr || records.TryGetResource(assignment->Resource) == nullptr;
  });
}

}  // namespace

// Fractions of the stored percentages are cut off, since the dialog works in whole numbers.
// Without a profile the distribution keeps the default of the settings type.
ResourceQuickRiskSettings ReadResourceQuickRiskSettings(const Profile* profile) {
  ResourceQuickRiskSettings settings;
  const QuickRiskPercents percents = ReadQuickRiskPercents(profile, QuickRiskElement::Assignment);
  settings.minimumPercent = static_cast<int>(percents.minimum);
  settings.mostLikelyPercent = static_cast<int>(percents.mostLikely);
  settings.maximumPercent = static_cast<int>(percents.maximum);
  if (profile != nullptr)
    settings.distribution = profile->GetProfileInt(kSection, "QuickRiskResDistribution", settings.distribution);
  return settings;
}

void StoreResourceQuickRiskSettings(Profile* profile, const ResourceQuickRiskSettings& settings) {
  if (profile == nullptr) return;
  profile->WriteProfileInt(kSection, "QuickRiskResMinPercent", settings.minimumPercent);
  profile->WriteProfileInt(kSection, "QuickRiskResMLPercent", settings.mostLikelyPercent);
  profile->WriteProfileInt(kSection, "QuickRiskResMaxPercent", settings.maximumPercent);
  profile->WriteProfileInt(kSection, "QuickRiskResDistribution", settings.distribution);
}

std::vector<QuickRiskResourceChoice> QuickRiskResourceChoices(const CBrenmoDoc& plan) {
  const PlanRecords& records = plan.GetRecords();
  std::vector<QuickRiskResourceChoice> choices;
  for (int index = 0; index < records.GetResourceCount(); ++index) {
    const CResource* resource = records.TryGetResource(index);
    if (resource == nullptr || !resource->IsSystemAssignable) continue;
    // The table index travels with the text, because sorting separates an entry's place in the
    // list from its place in the table.
    choices.push_back({Format("%s, %s", resource->ID, resource->Description), index});
  }
  // Ignores case; entries with equal texts stay in table order.
  std::stable_sort(choices.begin(), choices.end(), [](const QuickRiskResourceChoice& a, const QuickRiskResourceChoice& b) {
    return CompareNoCase(a.text, b.text) < 0;
  });
  // Added after sorting, so that the entry for all assigned resources stays at the top whatever
  // its text.
  choices.insert(choices.begin(), {LoadResString(kStrAllAssignedResources), kAllAssignedResources});
  return choices;
}

// Returns the first problem found, or an empty message. Each percentage goes into `settings` as
// soon as it passes: if the maximum fails, the minimum and most likely value are already the new
// ones.
std::string CheckResourceQuickRisk(bool resourceChosen, bool distributionChosen, const QuickRiskPercentTexts& texts,
                                   ResourceQuickRiskSettings& settings) {
  if (!resourceChosen) return LoadResString(kStrQuickRiskNoResource);
  if (!distributionChosen) return LoadResString(kStrQuickResourceRiskNoDistribution);
  std::string message = ReadDialogInteger(texts.minimum, 0, kResourceQuickRiskPercentMaximum, settings.minimumPercent);
  if (message.empty())
    message = ReadDialogInteger(texts.mostLikely, 0, kResourceQuickRiskPercentMaximum, settings.mostLikelyPercent);
  if (message.empty())
    message = ReadDialogInteger(texts.maximum, 0, kResourceQuickRiskPercentMaximum, settings.maximumPercent);
  return message;
}

// The distribution comes from `type`; the one in `settings` is not looked at. The result counts
// tasks whose text changed, not assignments.
int ApplyResourceQuickRisk(CBrenmoDoc& plan, const std::vector<int>& tasks, int resource, int type,
                           const ResourceQuickRiskSettings& settings) {
  // Percentages become factors: 125 gives 1.25.
  const double minimum = settings.minimumPercent / 100.0;
  const double mostLikely = settings.mostLikelyPercent / 100.0;
  const double maximum = settings.maximumPercent / 100.0;
  const PlanRecords& records = plan.GetRecords();
  auto record = std::make_unique<CUndoRiskQuickRes>(plan);
  int changed = 0;
  for (const int index : tasks) {
    const CTask* task = records.TryGetTask(index);
    if (task == nullptr) continue;
    const std::vector<int> assignments = ResourceAssignments(records, *task);
    // One missing resource rules out the whole task, even when the chosen resource is a different
    // one that exists.
    if (assignments.empty() || NamesMissingResource(records, assignments)) continue;
    // One edit per task, from its text before its first change to the text
    // after its last: edits per assignment of one task would replay the
    // texts between them out of turn.
    auto edit = BeginQuickRiskEdit(plan, *task, task_field::kResourceFunctions);
    for (const int assignment : assignments) {
      // A task without the chosen resource passes through with no change, and its edit is then
      // dropped because the text is the same.
      if (resource != kAllAssignedResources && records.GetAssignment(assignment)->Resource != resource) continue;
      plan.ApplyQuickAssignmentRisk(task->ID, assignment, type, minimum, mostLikely, maximum);
    }
    if (KeepChangedQuickRiskEdit(*record, plan, *task, task_field::kResourceFunctions, std::move(edit))) ++changed;
  }
  // A pass that changed no text leaves no empty step in the undo list.
  if (!record->IsEmpty()) plan.AddUndo(std::move(record));
  return changed;
}

}  // namespace quel
