// The rules of the assignment fields: a task's resource assignments typed
// as one list "R1[2];R2[Spread]" per quantity, loading, risk function or
// summary resource. Every entry is checked before anything changes, so a
// refused text leaves the assignments as they were.
#include "document/fields/task_field_writer_assignments.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/resources/assignment_progress.h"
#include "model/resources/plan_resources.h"
#include "model/resources/resource_list_text.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

// Turns a typed resource list into changes on a task's assignments. ReadEntries parses and checks
// the whole list first; the two public functions then hand its entries to helpers or apply them
// directly, and each of these finds, updates, adds or removes assignment records through the
// document. The records form one run per task: the ordinary assignments start at FirstAssignment,
// and the summary group follows them. Because adding and removing records changes that run, the
// helpers gather resources or indexes first and read the task's range again afterwards.
constexpr int kMonitorRefused = 15;
constexpr int kFormatError = 96;
constexpr int kUnknownResource = 97;
constexpr int kResourceTwice = 98;
// Entries a list may hold.
constexpr std::size_t kMaxAssignmentEntries = 255;
constexpr std::size_t kMaxSummaryResourceEntries = 10000;

// Parses and checks the list; entries get their resource indexes. Ends the
// write when refused.
bool ReadEntries(TaskFieldWrite& write, std::vector<ResourceListEntry>& entries, bool textMode,
                 std::size_t maxEntries, TaskFieldRuleEnd& end) {
  CBrenmoDoc& document = write.document;
  if (document.ParseResourceListText(write.text, entries, textMode, maxEntries) != 0) {
    end = write.Refuse(kFormatError);
    return false;
  }
  // The checks run in list order, so the first bad entry decides which refusal the user gets.
  // Entries before it already have their index, which does no harm because only the local list has
  // been touched.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ResourceListEntry& entry = entries[i];
    int index = -1;
    if (!document.FindResourceIndexById(entry.resourceId, index)) {
      // Risk functions report an unknown resource with their own message, which names the id, and
      // only when messages are shown. The other fields use the numbered refusal.
      if (write.fieldId == task_field::kResourceFunctions) {
        if (write.showMessages)
          ShowDocumentMessage(document.Context(), Format(LoadResString(kStrUnknownRiskResource), entry.resourceId));
        end = EndWrite(kTaskFieldRefused);
      } else {
        end = write.Refuse(kUnknownResource);
      }
      return false;
    }
    // Must be stored before the duplicate test, which compares entries by resourceIndex and not by
    // the typed id.
    entry.resourceIndex = index;
    if (!IsAssignmentResourceNew(std::span<const ResourceListEntry>(entries), static_cast<int>(i),
                                 [](const ResourceListEntry& e) { return e.resourceIndex; })) {
      end = write.Refuse(kResourceTwice);
      return false;
    }
  }
  return true;
}

// The indexes of the task's group-0 assignments of the resource.
std::vector<int> OwnAssignmentsOf(const PlanRecords& records, const CTask& task, int resource) {
  // The result is a snapshot of indexes. It holds only until an assignment is inserted or removed,
  // so callers fetch it anew for each entry.
  std::vector<int> found;
  for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a)
    if (records.IsAssignmentIndex(a) && records.GetAssignment(a)->Resource == resource) found.push_back(a);
  return found;
}

// Stores one quantity in the member that belongs to the field. It works on a record in the table
// as well as on a new one not yet inserted; an id outside the five cases changes nothing.
void SetQuantity(int fieldId, const CTask& task, CAssignment& assignment, double quantity) {
  switch (fieldId) {
    case task_field::kAssignedUnits: assignment.Amount = quantity; break;
    case task_field::kBudgetUnits: assignment.Budget = quantity; break;
    case task_field::kRemainingUnits:
      // Remaining has to be set first, because the amount is then brought up to date from the
      // assignment passed in.
      assignment.Remaining = quantity;
      UpdateAssignmentAmount(task, assignment);
      break;
    case task_field::kEarnedUnits: assignment.Earned = quantity; break;
    case task_field::kActualUnits: assignment.Actual = quantity; break;
    default: break;
  }
}

// Fields 32 and 53-56: the listed assignments take the quantity; a resource
// the task lacks gets a new assignment from the defaults.
void WriteQuantities(TaskFieldWrite& write, const std::vector<ResourceListEntry>& entries) {
  CBrenmoDoc& document = write.document;
  PlanRecords& records = document.GetRecords();
  for (const ResourceListEntry& entry : entries) {
    const std::vector<int> own = OwnAssignmentsOf(records, *write.task, entry.resourceIndex);
    for (const int a : own) SetQuantity(write.fieldId, *write.task, *records.GetAssignment(a), entry.quantity);
    // Existing assignments were updated in place; only a resource without one goes on to the
    // insertion below. With R1 assigned, "R1[2];R2[3]" gives R1 the quantity 2 and inserts R2 with
    // 3.
    if (!own.empty()) continue;
    CAssignment assignment;
    document.NewAssignmentFromDefaults(assignment, entry.resourceIndex);
    SetQuantity(write.fieldId, *write.task, assignment, entry.quantity);
    document.InsertAssignment(write.taskIndex, assignment, kAssignmentGroupResources);
  }
}

// Field 32 first removes the assignments of resources the list no longer
// names, asking for each when messages are shown.
void RemoveUnlisted(TaskFieldWrite& write, const std::vector<ResourceListEntry>& entries) {
  CBrenmoDoc& document = write.document;
  const PlanRecords& records = document.GetRecords();
  // Collects resources rather than assignment indexes, since each removal below changes the range
  // this loop walks.
  std::vector<int> unlisted;
  for (int a = write.task->FirstAssignment; a < write.task->FirstAssignment + write.task->AssignmentCount; ++a) {
    const int resource = records.GetAssignment(a)->Resource;
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const ResourceListEntry& e) { return e.resourceIndex == resource; }))
      unlisted.push_back(resource);
  }
  for (const int resource : unlisted) {
    if (write.showMessages) {
      const CResource* record = document.GetRecords().TryGetResource(resource);
      const std::string id = record != nullptr ? record->ID : std::string();
      const DocumentMessage answer =
          ShowDocumentMessage(document.Context(), Format(LoadResString(kStrRemoveAssignmentQuestion), id),
                              PromptButtons::YesNo, PromptIcon::Question, PromptResult::No);
      // A declined removal keeps that assignment with its quantities, because WriteQuantities
      // touches listed resources only. The remaining questions are still asked.
      if (answer.result != PromptResult::Yes) continue;
    }
    document.RemoveAssignment(write.taskIndex, resource, kAssignmentGroupResources);
  }
}

void WriteLoadings(TaskFieldWrite& write, const std::vector<ResourceListEntry>& entries) {
  CBrenmoDoc& document = write.document;
  PlanRecords& records = document.GetRecords();
  const CTask& task = *write.task;
  for (const ResourceListEntry& entry : entries) {
    // A negative loading marks an entry that sets none. It is skipped completely, so it does not
    // create an assignment either.
    if (entry.loading < 0) continue;
    const std::vector<int> own = OwnAssignmentsOf(records, task, entry.resourceIndex);
    for (const int a : own) {
      CAssignment& assignment = *records.GetAssignment(a);
      // An unchanged loading must not recompute the amount below.
      if (assignment.Loading == entry.loading) continue;
      assignment.Loading = entry.loading;
      // With less than one sub-unit remaining, the new loading is kept but the amount stays as it
      // was.
      if (task.RemainingDuration < 1) continue;
      // No calculated duration yet (a hammock or summary): amount 0 rather
      // than a division by zero.
      assignment.Amount = entry.loading == kLoadingNormal ? AmountPerSubUnit(task, assignment.Remaining)
                                                          : assignment.Remaining;
    }
    if (!own.empty()) continue;
    CAssignment assignment;
    document.NewAssignmentFromDefaults(assignment, entry.resourceIndex);
    assignment.Loading = entry.loading;
    document.InsertAssignment(write.taskIndex, assignment, kAssignmentGroupResources);
  }
}

// Works in three passes: add missing assignments, set the risks of the listed ones, then drop the
// risks of the others. All insertions come first so that the assignment index passed to
// AddQuickAssignmentRisk is not shifted by a later entry. Unlisted assignments lose their risk but
// stay on the task.
void WriteRiskFunctions(TaskFieldWrite& write, const std::vector<ResourceListEntry>& entries) {
  CBrenmoDoc& document = write.document;
  PlanRecords& records = document.GetRecords();
  for (const ResourceListEntry& entry : entries) {
    if (!OwnAssignmentsOf(records, *write.task, entry.resourceIndex).empty()) continue;
    CAssignment assignment;
    document.NewAssignmentFromDefaults(assignment, entry.resourceIndex);
    assignment.Amount = 1.0;
    document.InsertAssignment(write.taskIndex, assignment, kAssignmentGroupResources);
  }
  for (const ResourceListEntry& entry : entries) {
    const std::vector<int> own = OwnAssignmentsOf(records, *write.task, entry.resourceIndex);
    if (own.empty()) continue;
    const int a = own.front();
    // A negative Risk means the assignment has none yet. The index is read again on the next line
    // because the call may just have set it.
    if (records.GetAssignment(a)->Risk < 0) document.AddQuickAssignmentRisk(write.task->ID, a);
    CRisk* risk = document.GetRisk(records.GetAssignment(a)->Risk);
    if (risk == nullptr) continue;
    risk->m_bRiskOn = 1;
    SetFromText(*risk, entry.bracketText, write.showMessages);
  }
  // Risks of assignments the list no longer names go.
  for (int a = write.task->FirstAssignment; a < write.task->FirstAssignment + write.task->AssignmentCount; ++a) {
    CAssignment& assignment = *records.GetAssignment(a);
    if (assignment.Risk < 0) continue;
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const ResourceListEntry& e) { return e.resourceIndex == assignment.Resource; }))
      continue;
    // The index is copied because the assignment's link is cleared before the risk itself is
    // deleted.
    const int risk = assignment.Risk;
    assignment.Risk = -1;
    document.DeleteRisk(risk);
  }
}

}  // namespace

TaskFieldRuleEnd WriteAssignmentListField(TaskFieldWrite& write) {
  TaskFieldRuleEnd end;
  if (write.task->TaskType == kTaskMonitor && write.showMessages) return write.Refuse(kMonitorRefused);
  std::vector<ResourceListEntry> entries;
  // Only risk functions need the bracket content as text, which WriteRiskFunctions passes on to
  // the risk. The other fields use the parsed quantity or loading.
  const bool textMode = write.fieldId == task_field::kResourceFunctions;
  if (!ReadEntries(write, entries, textMode, kMaxAssignmentEntries, end)) return end;
  switch (write.fieldId) {
    case task_field::kAssignedUnits:
      // Only assigned units treat the list as complete. For a task with R1 and R2, "R1[2];R3[1]"
      // removes R2, sets R1 to 2 and adds R3 with 1; the other quantity fields would leave R2
      // alone.
      RemoveUnlisted(write, entries);
      WriteQuantities(write, entries);
      break;
    case task_field::kResourceLoading:
      WriteLoadings(write, entries);
      break;
    case task_field::kResourceFunctions:
      WriteRiskFunctions(write, entries);
      break;
    default:
      WriteQuantities(write, entries);
      break;
  }
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteSummaryResourceField(TaskFieldWrite& write) {
  const CTask& task = *write.task;
  if (task.TaskType != kTaskSummary && task.TaskType != kTaskMonitor) return write.Refuse(kMonitorRefused);
  TaskFieldRuleEnd end;
  std::vector<ResourceListEntry> entries;
  if (!ReadEntries(write, entries, false, kMaxSummaryResourceEntries, end)) return end;
  CBrenmoDoc& document = write.document;
  const PlanRecords& records = document.GetRecords();
  const auto groupResources = [&] {
    std::vector<int> resources;
    // The summary group begins right after the ordinary assignments. With FirstAssignment 10,
    // AssignmentCount 3 and SummaryAssignmentCount 2, it covers indexes 13 and 14.
    const int first = write.task->FirstAssignment + write.task->AssignmentCount;
    for (int a = first; a < first + write.task->SummaryAssignmentCount; ++a)
      if (records.IsAssignmentIndex(a)) resources.push_back(records.GetAssignment(a)->Resource);
    return resources;
  };
  for (const int resource : groupResources())
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const ResourceListEntry& e) { return e.resourceIndex == resource; }))
      document.RemoveAssignment(write.taskIndex, resource, kAssignmentGroupSummary);
  // Read again after the removals. Resources already present are left untouched, so quantities
  // typed in brackets have no effect on this field.
  const std::vector<int> present = groupResources();
  for (const ResourceListEntry& entry : entries) {
    if (std::find(present.begin(), present.end(), entry.resourceIndex) != present.end()) continue;
    CAssignment assignment;
    document.NewAssignmentFromDefaults(assignment, entry.resourceIndex);
    assignment.Actual = 0.0;
    document.InsertAssignment(write.taskIndex, assignment, kAssignmentGroupSummary);
  }
  return GoOnAfterChange();
}

}  // namespace quel
