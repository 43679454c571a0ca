/*
 * Gives the risk inputs their access to one open plan document: index lookups into its records,
 * calendars and risk list, text conversions, and messages through the application context. A risk
 * input is tied to the plan value it varies by indexes, and MakeOwnerHandle takes the matching
 * keys, so that OwnerValue and SetOwnerValue can find the value again after records have moved.
 * Lookups that miss answer with -1, an empty string, false or null rather than failing. Writing an
 * owner's value does not announce it; OnPlanDataChanged is a separate call.
 */
#include "document/risk/document_risk_plan.h"

#include <cstddef>
#include <utility>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/dates/number_conversion.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

// The profile values are read here, at construction. The document is reached by reference, so
// const methods of this class would still pick its writable accessors; that is why the reads below
// spell out std::as_const.
DocumentRiskPlan::DocumentRiskPlan(CBrenmoDoc& document)
    : document_(document), profileValues_(ReadRiskProfileValues(document.Context().GetProfile())) {}

namespace {

// The plan value an assignment or sub-resource input stands for, where its
// owner indexes point; null: none.
const double* FindOwnedValue(const PlanRecords& records, const CRisk& risk) {
  // m_nAssignmentIndex is a position within the task's own block, not in the whole assignment
  // table. With FirstAssignment 40 and AssignmentCount 3, index 2 reads record 42, while 3 gives
  // null instead of running into the next task's block.
  if (risk.m_nKind == kRiskKindAssignment) {
    const CTask* task = records.TryGetTask(risk.m_nTaskIndex);
    if (task == nullptr || !records.IsAssignmentBlockInTable(*task) || risk.m_nAssignmentIndex < 0 ||
        risk.m_nAssignmentIndex >= task->AssignmentCount)
      return nullptr;
    return &records.GetAssignment(task->FirstAssignment + risk.m_nAssignmentIndex)->Amount;
  }
  if (risk.m_nKind == kRiskKindSubResource) {
    const CResource* resource = records.TryGetResource(risk.m_nResourceIndex);
    // The sign is tested before the cast to size_t, because a negative index would otherwise turn
    // into a huge unsigned one.
    if (resource == nullptr || risk.m_nSubResourceIndex < 0 ||
        static_cast<std::size_t>(risk.m_nSubResourceIndex) >= resource->SubResources.size())
      return nullptr;
    return &resource->SubResources[static_cast<std::size_t>(risk.m_nSubResourceIndex)].Amount;
  }
  // Duration inputs end here too: their value is an integer field of the task, which a pointer to
  // double cannot stand for, so GetOwnerValue and SetOwnerValue handle that kind before they come
  // to this lookup.
  return nullptr;
}

}  // namespace

const PlanNumberFormat& DocumentRiskPlan::GetNumberFormat() const { return document_.GetNumberFormat(); }

// -1 stands for a task that has no record; the duration parser is then given -1 as its calendar.
int DocumentRiskPlan::TaskCalendar(int task) const {
  const CTask* record = std::as_const(document_).GetRecords().TryGetTask(task);
  return record != nullptr ? record->Calendar : -1;
}

std::string DocumentRiskPlan::FormatTaskDuration(int subUnits, int task) const {
  // Without a task there is no calendar to convert on, so the document's general duration format
  // is used.
  if (std::as_const(document_).GetRecords().TryGetTask(task) == nullptr) {
    return document_.FormatDuration(subUnits, false);
  }
  return document_.FormatDurationOnCalendar(subUnits, kDurationPlanUnit, 0, TaskCalendar(task));
}

bool DocumentRiskPlan::ParseTaskDuration(std::string_view text, int task, int& subUnits) const {
  return document_.ParseDurationOnCalendar(subUnits, text, false, false, TaskCalendar(task));
}

// Takes text the duration parser refuses as well: its leading whole number then counts as days of
// the plan, whatever the task's calendar. If the plan had 480 sub-units per day, a refused text
// starting with 3 would give 3 * 480 = 1440.
int DocumentRiskPlan::DurationTextToSubUnits(std::string_view text, int task) const {
  int subUnits = 0;
  if (ParseTaskDuration(text, task, subUnits)) return subUnits;
  return ParseIntPrefix(text) * document_.GetSubUnitsPerDay();
}

// The three kinds whose input stands for a value in the plan each have their own link setting;
// another kind is never linked.
bool DocumentRiskPlan::IsMostLikelyLinked(int kind) const {
  const PlanRiskSettings& settings = std::as_const(document_).Settings().risk;
  switch (kind) {
    case kRiskKindDuration: return settings.m_bLinkMLtoRemDur;
    case kRiskKindAssignment: return settings.m_bLinkMLtoResAss;
    case kRiskKindSubResource: return settings.m_bLinkMLtoSubRes;
    default: return false;
  }
}

const CTask* DocumentRiskPlan::OwnerTask(const CRisk& risk) const {
  return std::as_const(document_).GetRecords().TryGetTask(risk.m_nTaskIndex);
}

// Finds the writable plan value of an assignment or sub-resource input, null for other kinds. With
// relocate set and a bound handle, the indexes stored in the risk are first rebuilt from the
// handle's keys, and they stay changed even when the search fails. Without it the current indexes
// are used as they are. The pointer leads into the plan's own records, so use it before anything
// adds, removes or moves them.
double* DocumentRiskPlan::OwnerValue(CRisk& risk, bool relocate) {
  PlanRecords& records = document_.GetRecords();
  if (relocate && risk.m_owner.bound) {
    if (risk.m_nKind == kRiskKindAssignment || risk.m_nKind == kRiskKindDuration) {
      risk.m_nTaskIndex = records.GetTaskIndexById(risk.m_owner.taskKey);
    }
    if (risk.m_nKind == kRiskKindAssignment) {
      // Cleared first, so that a failed search leaves an index FindOwnedValue refuses instead of
      // an old one that now points at another assignment. The loop stops at the first match: in a
      // block of resources A, B, B the key B gives 1, not 2.
      risk.m_nAssignmentIndex = -1;
      const CTask* task = records.TryGetTask(risk.m_nTaskIndex);
      if (task != nullptr && records.IsAssignmentBlockInTable(*task)) {
        for (int a = 0; a < task->AssignmentCount && risk.m_nAssignmentIndex < 0; ++a) {
          const CResource* resource = records.TryGetResource(records.GetAssignment(task->FirstAssignment + a)->Resource);
          if (resource != nullptr && resource->ID == risk.m_owner.assignmentKey) risk.m_nAssignmentIndex = a;
        }
      }
    }
    if (risk.m_nKind == kRiskKindSubResource) {
      // The owning resource is taken back by its stored index, not by a key; only the entry inside
      // it is searched for, by the ID of the resource it designates. The first match wins here as
      // well.
      risk.m_nResourceIndex = risk.m_owner.resource;
      risk.m_nSubResourceIndex = -1;
      const CResource* resource = records.TryGetResource(risk.m_nResourceIndex);
      for (std::size_t e = 0; resource != nullptr && e < resource->SubResources.size(); ++e) {
        const CResource* designated = records.TryGetResource(resource->SubResources[e].Resource);
        if (designated != nullptr && designated->ID == risk.m_owner.subResourceName) {
          risk.m_nSubResourceIndex = static_cast<int>(e);
          break;
        }
      }
    }
  }
  // A write through the value counts as one of the owner task's record, as
  // its writable accessor counts it.
  if (risk.m_nKind == kRiskKindAssignment) records.TryGetTask(risk.m_nTaskIndex);
  // The cast only takes off the const added on this line: the records were obtained as writable
  // above.
  return const_cast<double*>(FindOwnedValue(std::as_const(records), risk));
}

// On false the caller's value is left untouched.
bool DocumentRiskPlan::GetOwnerValue(const CRisk& risk, double& value) const {
  if (risk.m_nKind == kRiskKindDuration) {
    const CTask* task = OwnerTask(risk);
    if (task == nullptr) return false;
    value = task->RemainingDuration;
    return true;
  }
  // Read through the const accessors: the inputs are checked on several
  // threads at once.
  const double* owned = FindOwnedValue(std::as_const(document_).GetRecords(), risk);
  if (owned == nullptr) return false;
  value = *owned;
  return true;
}

// Writes the value to the input's owner, false when the owner cannot be found. Durations are
// handled apart because they are relocated by task key alone and stored as integers.
bool DocumentRiskPlan::SetOwnerValue(CRisk& risk, double value, bool relocate) {
  if (risk.m_nKind == kRiskKindDuration) {
    if (relocate && risk.m_owner.bound) risk.m_nTaskIndex = document_.GetTaskIndexById(risk.m_owner.taskKey);
    CTask* task = document_.GetRecords().TryGetTask(risk.m_nTaskIndex);
    if (task == nullptr) return false;
    // The fraction is dropped toward zero: 12.9 is stored as 12, and GetOwnerValue then reads back
    // 12.
    task->RemainingDuration = static_cast<std::int32_t>(value);
    return true;
  }
  double* owned = OwnerValue(risk, relocate);
  if (owned == nullptr) return false;
  *owned = value;
  return true;
}

void DocumentRiskPlan::OnPlanDataChanged() {
  document_.OnPlanDataChanged(0, false);
}

// Records where the input's owner is now (indexes) and how to recognise it later (IDs). OwnerValue
// compares the same IDs when it relocates, so the two must change together. bound is set only once
// a task or resource record was found.
RiskOwnerHandle DocumentRiskPlan::MakeOwnerHandle(const CRisk& risk) const {
  const PlanRecords& records = std::as_const(document_).GetRecords();
  RiskOwnerHandle handle;
  if (const CTask* task = OwnerTask(risk)) {
    handle.bound = true;
    handle.task = risk.m_nTaskIndex;
    handle.taskKey = task->ID;
    if (risk.m_nKind == kRiskKindAssignment && records.IsAssignmentBlockInTable(*task) &&
        risk.m_nAssignmentIndex >= 0 && risk.m_nAssignmentIndex < task->AssignmentCount) {
      handle.assignment = risk.m_nAssignmentIndex;
      const CResource* resource =
          records.TryGetResource(records.GetAssignment(task->FirstAssignment + risk.m_nAssignmentIndex)->Resource);
      // The key is the ID of the assigned resource, since a position in the block no longer fits
      // once assignments are inserted or removed before it.
      if (resource != nullptr) handle.assignmentKey = resource->ID;
    }
  }
  if (risk.m_nKind == kRiskKindSubResource) {
    if (const CResource* resource = records.TryGetResource(risk.m_nResourceIndex)) {
      handle.bound = true;
      handle.resource = risk.m_nResourceIndex;
      if (risk.m_nSubResourceIndex >= 0 &&
          static_cast<std::size_t>(risk.m_nSubResourceIndex) < resource->SubResources.size()) {
        const CResource* designated =
            records.TryGetResource(resource->SubResources[static_cast<std::size_t>(risk.m_nSubResourceIndex)].Resource);
        if (designated != nullptr) handle.subResourceName = designated->ID;
      }
    }
  }
  return handle;
}

int DocumentRiskPlan::GetRiskCount() const { return std::as_const(document_).GetRiskList().GetCount(); }

const CRisk* DocumentRiskPlan::GetRisk(int index) const {
  return std::as_const(document_).GetRiskList().GetRisk(index);
}

// Hands out a copy, so the caller's bitmap does not follow later calendar changes. For an index
// out of range or a calendar without a bitmap it returns false and leaves the copy as it was.
bool DocumentRiskPlan::CopyCalendarBitmap(int calendar, CalendarBitmap& copy) const {
  const PlanCalendars& calendars = std::as_const(document_).GetCalendars();
  if (calendar < 0 || calendar >= calendars.GetCalendarCount()) return false;
  const CalendarBitmap* bitmap = calendars.GetBitmap(calendar);
  if (bitmap == nullptr) return false;
  copy = *bitmap;
  return true;
}

void DocumentRiskPlan::ShowRiskMessage(const std::string& text) {
  ApplicationContext& context = document_.Context();
  // Stored before the prompt is asked, so the last error already holds the text while the message
  // is being shown.
  context.m_strLastError = text;
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  request.defaultResult = PromptResult::Ok;
  context.Prompt().Ask(request);
}

int DocumentRiskPlan::GetTaskCount() const { return document_.GetTaskCount(); }

std::string DocumentRiskPlan::GetTaskId(int task) const {
  const CTask* record = std::as_const(document_).GetRecords().TryGetTask(task);
  return record != nullptr ? record->ID : std::string();
}

std::string DocumentRiskPlan::GetTaskDescription(int task) const {
  const CTask* record = std::as_const(document_).GetRecords().TryGetTask(task);
  return record != nullptr ? record->Description : std::string();
}

bool DocumentRiskPlan::FindTaskIndexById(std::string_view id, int& index) const {
  // Hashed: risk texts name their tasks by ID, and a scan per name made
  // reading many of them quadratic.
  return document_.GetRecords().LookupFirstTaskIndex(id, index);
}

// A task without a record counts as not ignored; IsBranchTarget relies on this for links whose
// other end is missing.
bool DocumentRiskPlan::IsTaskIgnored(int task) const {
  const CTask* record = std::as_const(document_).GetRecords().TryGetTask(task);
  return record != nullptr && record->IgnoreTask;
}

// -1 has two meanings: no such task, or a kind that has no index on the task record, such as
// assignment and sub-resource inputs.
int DocumentRiskPlan::GetTaskRiskIndex(int task, int kind) const {
  const CTask* record = std::as_const(document_).GetRecords().TryGetTask(task);
  if (record == nullptr) return -1;
  switch (kind) {
    case kRiskKindDuration: return record->DurationRisk;
    case kRiskKindLinks: return record->LinksRisk;
    case kRiskKindBranch: return record->BranchRisk;
    case kRiskKindExistence: return record->ExistenceRisk;
    default: return -1;
  }
}

bool DocumentRiskPlan::HasPredecessorLink(int task, int predecessor, int linkType) const {
  const PlanRecords& records = std::as_const(document_).GetRecords();
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr || !records.IsLinkBlockInTable(*record)) return false;
  // A task's predecessor links stand first in its link block, so counting to PredecessorCount
  // leaves out its other links. With FirstLink 10 and PredecessorCount 2, records 10 and 11 are
  // read.
  for (int i = 0; i < record->PredecessorCount; ++i) {
    const CLink& link = *records.GetLink(record->FirstLink + i);
    if (link.Task == predecessor && link.Kind == linkType) return true;
  }
  return false;
}

bool DocumentRiskPlan::FindLinkPair(int task, int other, int linkType) const {
  // Every link is stored on both of its tasks; the predecessor half of
  // either direction stands for the pair.
  return HasPredecessorLink(task, other, linkType) || HasPredecessorLink(other, task, linkType);
}

// Tells whether nothing but `task` still holds `target`: each live logic link into it must come
// from `task`, from an ignored task or from one that is a branch cut. With live predecessors A and
// B, the answer for A is false while B takes part and true once B is ignored. A true answer does
// not by itself prove a link from `task`.
bool DocumentRiskPlan::IsBranchTarget(int task, int target) const {
  const PlanRecords& records = std::as_const(document_).GetRecords();
  const CTask* record = records.TryGetTask(target);
  if (record == nullptr || !records.IsLinkBlockInTable(*record)) return false;
  int live = 0;
  for (int i = 0; i < record->PredecessorCount; ++i) {
    const CLink& link = *records.GetLink(record->FirstLink + i);
    if (!IsLiveLogicLink(link)) continue;
    ++live;
    const CTask* other = records.TryGetTask(link.Task);
    // A live link whose other task has no record counts as a foreign predecessor and makes the
    // answer false.
    if (link.Task != task && !IsTaskIgnored(link.Task) && (other == nullptr || !IsBranchCut(*other))) return false;
  }
  // A target without live predecessor links is no branch target, though the loop found nothing
  // against it.
  return live > 0;
}

int DocumentRiskPlan::GetResourceCount() const { return std::as_const(document_).GetRecords().GetResourceCount(); }

std::string DocumentRiskPlan::GetResourceId(int resource) const {
  const CResource* record = std::as_const(document_).GetRecords().TryGetResource(resource);
  return record != nullptr ? record->ID : std::string();
}

std::string DocumentRiskPlan::GetResourceDescription(int resource) const {
  const CResource* record = std::as_const(document_).GetRecords().TryGetResource(resource);
  return record != nullptr ? record->Description : std::string();
}

// `position` counts within the task's block, as m_nAssignmentIndex does. Both outputs are set only
// when the result is true.
bool DocumentRiskPlan::GetAssignmentEntry(int task, int position, int& resource, double& quantity) const {
  const PlanRecords& records = std::as_const(document_).GetRecords();
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr || !records.IsAssignmentBlockInTable(*record) || position < 0 ||
      position >= record->AssignmentCount)
    return false;
  const CAssignment& assignment = *records.GetAssignment(record->FirstAssignment + position);
  resource = assignment.Resource;
  quantity = assignment.Amount;
  return true;
}

bool DocumentRiskPlan::GetSubResourceEntry(int resource, int position, int& subResource, double& amount) const {
  const CResource* record = std::as_const(document_).GetRecords().TryGetResource(resource);
  if (record == nullptr || position < 0 || static_cast<std::size_t>(position) >= record->SubResources.size())
    return false;
  const CSubResourceEntry& entry = record->SubResources[static_cast<std::size_t>(position)];
  subResource = entry.Resource;
  amount = entry.Amount;
  return true;
}

int DocumentRiskPlan::GetCalendarCount() const { return std::as_const(document_).GetCalendars().GetCalendarCount(); }

std::string DocumentRiskPlan::GetCalendarName(int calendar) const {
  // The range is tested before the calendar is fetched, so the -1 that TaskCalendar can return
  // gives an empty name.
  const CalendarRecord* record =
      calendar >= 0 && calendar < GetCalendarCount() ? std::as_const(document_).GetCalendars().GetCalendar(calendar)
                                                     : nullptr;
  return record != nullptr ? record->Name : std::string();
}

bool DocumentRiskPlan::ParseDate(std::string_view text, int& planTime) const {
  return document_.ParseDate(text, planTime);
}

int DocumentRiskPlan::FindRisk(std::string_view key) const {
  return std::as_const(document_).GetRiskList().FindRisk(key);
}

// Goes through the writable risk list, unlike GetRisk, so changes made through the pointer reach
// the plan's own entry.
CRisk* DocumentRiskPlan::GetRiskToEdit(int index) { return document_.GetRiskList().GetRisk(index); }

void DocumentRiskPlan::UpdateRiskCache() { document_.UpdateRiskCache(); }

void DocumentRiskPlan::ShowRiskEditError(int code, bool show) { ShowEditError(document_.Context(), code, show); }

// Records the text without a prompt; ShowRiskMessage does both.
void DocumentRiskPlan::SetRiskLastError(const std::string& text) { document_.Context().m_strLastError = text; }

}  // namespace quel
