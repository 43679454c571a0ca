// Making risks: quick risks that derive a three-point estimate from a plan
// value, risks with explicit multipliers or values, and the empty structural
// risks (probabilistic links, branch, existence, calendar). A new risk's
// slot takes the list count, so it names the risk's position once appended.
#include <memory>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "model/records/link_record.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "risk/inputs/quick_risk_values.h"
#include "risk/risk.h"
#include "risk/inputs/risk_entry_bookkeeping.h"

namespace quel {

namespace {

// The range test relies on the four logic kinds being numbered without a gap from start-to-start
// to finish-to-finish; a kind placed between them would count as logic too.
bool IsLogicKind(std::int32_t kind) { return kind >= kLinkStartToStart && kind <= kLinkFinishToFinish; }

// The task as the risk's owner: its index and a handle that finds it again
// by ID.
void BindToTask(CRisk& risk, int task, const CTask& record) {
  risk.m_nTaskIndex = task;
  // A fresh handle drops whatever an earlier binding left, which matters when an existing risk is
  // bound again. Fields beyond the task must therefore be set after this call, as BindToAssignment
  // does.
  risk.m_owner = RiskOwnerHandle{};
  risk.m_owner.bound = true;
  risk.m_owner.task = task;
  risk.m_owner.taskKey = record.ID;
}

// The mean parameter takes the most likely value, not the average of the three: 8, 10 and 15 store
// a mean of 10, not 11.
void SetTriple(CRisk& risk, const QuickRiskTriple& triple) {
  risk.SetParam(kRiskParamMin, triple.minimum);
  risk.SetParam(kRiskParamMostLikely, triple.mostLikely);
  risk.SetParam(kRiskParamMean, triple.mostLikely);
  risk.SetParam(kRiskParamMax, triple.maximum);
}

// Reads the stored most likely value, so SetTriple must come first. Callers add it only to a risk
// they have just made; on an existing one it would append a further point.
void AddMostLikelyPoint(CRisk& risk) { risk.m_lstPoints.emplace_back(risk.Param(kRiskParamMostLikely), 50.0); }

// The month must be 1 to 12, since it indexes the table directly. Century years are leap only when
// divisible by 400: February has 29 days in 2000 but 28 in 1900.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// Returns 1 when the task has a duration risk afterwards, including one it already had, which
// stays untouched. That test comes before the task type test, so 0 means no such task, or a task
// without a risk that is not a normal one.
int CBrenmoDoc::AddQuickTaskRisk(int task) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr) return 0;
  if (record->DurationRisk != -1) return 1;
  if (record->TaskType != kTaskNormal) return 0;
  std::unique_ptr<CRisk> risk = parts_->risks_.MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
  const Profile* profile = context_.GetProfile();
  SetTriple(*risk, QuickRiskFromPercents(record->RemainingDuration,
                                         ReadQuickRiskPercents(profile, QuickRiskElement::TaskDuration),
                                         ReadAutoComplete3Pt(profile), true, false));
  AddMostLikelyPoint(*risk);
  int byId = -1;
  parts_->records_.LookupFirstTaskIndex(record->ID, byId);
  // A negative index after the lookup means the ID was not found; the index the caller gave is
  // used then.
  BindToTask(*risk, byId >= 0 ? byId : task, *record);
  // Append takes the risk over and returns its slot, so the local pointer is empty from here on
  // and everything must be set on the risk before.
  record->DurationRisk = parts_->risks_.Append(std::move(risk));
  return 1;
}

// Without `force`, a most likely value of 0 stands for the remaining duration, and the three must
// be in ascending order. With 40 remaining, (30, 0, 60) becomes (30, 40, 60), while (0, 0, 0)
// becomes (0, 40, 0) and is refused because the maximum lies below 40.
void CBrenmoDoc::SetTaskDurationRisk(int minimum, int mostLikely, int maximum, int task, bool force) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr) return;
  if (!force) {
    if (mostLikely == 0) mostLikely = record->RemainingDuration;
    if (mostLikely < minimum || maximum < mostLikely) return;
    // Reached with three zeros only when the remaining duration is 0 as well: a risk without any
    // spread is not made.
    if (minimum == 0 && mostLikely == 0 && maximum == 0) return;
  }
  // Used only to make sure a risk exists: the percentage estimate it gives a new one is replaced
  // below, and an existing risk turns into a triangle with the new values.
  if (AddQuickTaskRisk(task) == 0) return;
  CRisk* risk = parts_->risks_.GetRisk(parts_->records_.GetTask(task)->DurationRisk);
  if (risk == nullptr) return;
  risk->m_nType = kRiskTypeTriangle;
  SetTriple(*risk, QuickRiskTriple{static_cast<double>(minimum), static_cast<double>(mostLikely),
                                   static_cast<double>(maximum)});
}

int CBrenmoDoc::ApplyQuickTaskRisk(const QuickTaskRiskRequest& request) {
  CTask* record = parts_->records_.TryGetTask(request.task);
  if (record == nullptr || record->TaskType != kTaskNormal) return 0;
  std::unique_ptr<CRisk> fresh;
  CRisk* risk = nullptr;
  // `fresh` owns a new risk until it is appended, while `risk` points at the one to fill in either
  // case. Whether `fresh` is set later tells a new risk from an overwritten one.
  if (record->DurationRisk == -1) {
    fresh = parts_->risks_.MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    risk = fresh.get();
  } else {
    if (!request.overwrite) return 0;
    risk = parts_->risks_.GetRisk(record->DurationRisk);
    if (risk == nullptr) return 0;
  }
  // Only these four types are accepted. Any other value leaves the type alone: triangle on a new
  // risk, the previous type on an overwritten one.
  switch (request.type) {
    case kRiskTypeTriangle:
    case kRiskTypeUniform:
    case kRiskTypeBetaPert:
    case kRiskTypeEnhanced: risk->m_nType = request.type; break;
    default: break;
  }
  SetTriple(*risk, ScaleQuickRisk(record->RemainingDuration, request.minimum, request.mostLikely, request.maximum,
                                  true, false));
  // An overwritten risk that was switched off takes part again.
  risk->m_bRiskOn = 1;
  int byId = -1;
  parts_->records_.LookupFirstTaskIndex(record->ID, byId);
  BindToTask(*risk, byId >= 0 ? byId : request.task, *record);
  // Empty notes keep those an overwritten risk already has.
  if (!request.notes.empty()) risk->SetNotes(request.notes);
  if (fresh != nullptr) {
    AddMostLikelyPoint(*risk);
    record->DurationRisk = parts_->risks_.Append(std::move(fresh));
  }
  return 1;
}

namespace {

// The task owning the assignment record: the task named by the ID when its
// block holds the record, otherwise the task whose block does. -1 when none.
int AssignmentOwner(PlanRecords& records, std::string_view taskId, int assignment) {
  // The block is half open: with a first assignment of 10 and a count of 3 it holds 10, 11 and 12,
  // but not 13.
  const auto holds = [&](int task) {
    const CTask* record = records.TryGetTask(task);
    return record != nullptr && records.IsAssignmentBlockInTable(*record) && assignment >= record->FirstAssignment &&
           assignment < record->FirstAssignment + record->AssignmentCount;
  };
  int byId = -1;
  records.LookupFirstTaskIndex(taskId, byId);
  if (holds(byId)) return byId;
  // A damaged or renamed owner: the task whose block holds the record.
  for (int task = 0; task < records.GetTaskCount(); ++task)
    if (holds(task)) return task;
  return -1;
}

void BindToAssignment(CRisk& risk, const PlanRecords& records, int task, int assignment) {
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr) return;
  BindToTask(risk, task, *record);
  // The position inside the task's block is stored, not the index in the plan's table: assignment
  // 12 in a block starting at 10 is kept as 2.
  risk.m_nAssignmentIndex = assignment - record->FirstAssignment;
  risk.m_owner.assignment = risk.m_nAssignmentIndex;
  const CResource* resource = records.TryGetResource(records.GetAssignment(assignment)->Resource);
  if (resource != nullptr) risk.m_owner.assignmentKey = resource->ID;
}

}  // namespace

// Unlike AddQuickTaskRisk, an assignment that already has a risk gives 0. When no owning task is
// found the risk is still appended and linked from the assignment, only without an owner.
int CBrenmoDoc::AddQuickAssignmentRisk(std::string_view taskId, int assignment) {
  CAssignment* record = parts_->records_.TryGetAssignment(assignment);
  if (record == nullptr || record->Risk != -1) return 0;
  std::unique_ptr<CRisk> risk = parts_->risks_.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  const Profile* profile = context_.GetProfile();
  SetTriple(*risk, QuickRiskFromPercents(record->Amount, ReadQuickRiskPercents(profile, QuickRiskElement::Assignment),
                                         ReadAutoComplete3Pt(profile), false, true));
  AddMostLikelyPoint(*risk);
  BindToAssignment(*risk, parts_->records_, AssignmentOwner(parts_->records_, taskId, assignment), assignment);
  record->Risk = parts_->risks_.Append(std::move(risk));
  return 1;
}

int CBrenmoDoc::ApplyQuickAssignmentRisk(std::string_view taskId, int assignment, int type, double minimumFactor,
                                         double mostLikelyFactor, double maximumFactor) {
  CAssignment* record = parts_->records_.TryGetAssignment(assignment);
  if (record == nullptr) return 0;
  CRisk* risk = parts_->risks_.GetRisk(record->Risk);
  const bool isNew = risk == nullptr;
  if (isNew) {
    // The list takes ownership first and the pointer is fetched back through the new slot, so this
    // risk is filled in while already in the list.
    record->Risk = parts_->risks_.Append(parts_->risks_.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle));
    risk = parts_->risks_.GetRisk(record->Risk);
  }
  risk->m_nType = type;
  SetTriple(*risk, ScaleQuickRisk(record->Amount, minimumFactor, mostLikelyFactor, maximumFactor, false, true));
  if (isNew) AddMostLikelyPoint(*risk);
  BindToAssignment(*risk, parts_->records_, AssignmentOwner(parts_->records_, taskId, assignment), assignment);
  return 1;
}

int CBrenmoDoc::AddQuickResourceRisk(int resource, int entry) {
  CResource* record = parts_->records_.TryGetResource(resource);
  if (record == nullptr || entry < 0 || static_cast<std::size_t>(entry) >= record->SubResources.size()) return 0;
  CSubResourceEntry& subResource = record->SubResources[static_cast<std::size_t>(entry)];
  // One field serves two purposes: zero or above is the slot of a risk, while negative codes
  // describe the amount itself. An entry that has a risk is left as it is.
  if (subResource.Code >= 0) return 0;
  // A risk varies a constant amount: a profiled one becomes constant first.
  if (IsProfiledSubResourceCode(subResource.Code)) RemoveSubResourceProfile(subResource);
  std::unique_ptr<CRisk> risk = parts_->risks_.MakeRisk(kRiskKindSubResource, kRiskTypeTriangle);
  // These percentages apply whatever AutoComplete3Pt says.
  SetTriple(*risk, QuickRiskFromPercents(subResource.Amount,
                                         ReadQuickRiskPercents(context_.GetProfile(), QuickRiskElement::SubResource),
                                         true, false, false));
  AddMostLikelyPoint(*risk);
  risk->m_nResourceIndex = resource;
  risk->m_nSubResourceIndex = entry;
  risk->m_owner.bound = true;
  risk->m_owner.resource = resource;
  const CResource* designated = parts_->records_.TryGetResource(subResource.Resource);
  if (designated != nullptr) risk->m_owner.subResourceName = designated->ID;
  // The slot replaces the negative code, which is what makes the entry count as having a risk from
  // now on.
  subResource.Code = parts_->risks_.Append(std::move(risk));
  return 1;
}

// Returns the existing risk unchanged, or a new one listing each predecessor link of a logic kind
// at 100. The list keeps ownership of what the pointer refers to.
CRisk* CBrenmoDoc::AddLinkRisk(int task) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr) return nullptr;
  if (CRisk* existing = parts_->risks_.GetRisk(record->LinksRisk)) return existing;
  std::unique_ptr<CRisk> risk = parts_->risks_.MakeRisk(kRiskKindLinks, kRiskTypeTriangle);
  BindToTask(*risk, task, *record);
  if (parts_->records_.IsLinkBlockInTable(*record)) {
    for (int i = 0; i < record->PredecessorCount; ++i) {
      const CLink& link = *parts_->records_.GetLink(record->FirstLink + i);
      if (IsLogicKind(link.Kind)) risk->m_lstLinkExist.emplace_back(link.Task, link.Kind, 100.0);
    }
  }
  record->LinksRisk = parts_->risks_.Append(std::move(risk));
  return parts_->risks_.GetRisk(record->LinksRisk);
}

CRisk* CBrenmoDoc::AddBranchRisk(int task) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr) return nullptr;
  if (CRisk* existing = parts_->risks_.GetRisk(record->BranchRisk)) return existing;
  std::unique_ptr<CRisk> risk = parts_->risks_.MakeRisk(kRiskKindBranch, kRiskTypeTriangle);
  BindToTask(*risk, task, *record);
  // A successor qualifies as a branch target only when no live logic link reaches it from another
  // task. If A and B both lead to C, C is no target of A's branch.
  const auto onlyFromTask = [&](int target) {
    const CTask* successor = parts_->records_.TryGetTask(target);
    if (successor == nullptr || !parts_->records_.IsLinkBlockInTable(*successor)) return false;
    for (int i = 0; i < successor->PredecessorCount; ++i) {
      const CLink& link = *parts_->records_.GetLink(successor->FirstLink + i);
      if (IsLiveLogicLink(link) && link.Task != task) return false;
    }
    return true;
  };
  if (parts_->records_.IsLinkBlockInTable(*record)) {
    for (int i = 0; i < record->SuccessorCount; ++i) {
      // A task's link block holds its predecessors first, then its successors: with a first link
      // of 20 and 3 predecessors, the successors start at 23.
      const CLink& link = *parts_->records_.GetLink(record->FirstLink + record->PredecessorCount + i);
      if (IsLiveLogicLink(link) && onlyFromTask(link.Task)) FindTaskExist(*risk, link.Task, true);
    }
  }
  record->BranchRisk = parts_->risks_.Append(std::move(risk));
  return parts_->risks_.GetRisk(record->BranchRisk);
}

CRisk* CBrenmoDoc::AddExistenceRisk(int task) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr) return nullptr;
  if (CRisk* existing = parts_->risks_.GetRisk(record->ExistenceRisk)) return existing;
  std::unique_ptr<CRisk> risk = parts_->risks_.MakeRisk(kRiskKindExistence, kRiskTypeTriangle);
  BindToTask(*risk, task, *record);
  risk->m_nProbabilityType = kRiskKeepLinksToOtherTasks;
  // The only entry is the task itself at 100, so the new risk lists it as certain until the user
  // lowers the figure.
  risk->m_lstTaskExist.emplace_back(task, 100.0);
  record->ExistenceRisk = parts_->risks_.Append(std::move(risk));
  return parts_->risks_.GetRisk(record->ExistenceRisk);
}

// The list is searched first, so a calendar gets no second risk here. The index is checked against
// the plan's calendars only when a risk is to be made.
CRisk* CBrenmoDoc::GetCalendarRisk(int calendar, bool create) {
  for (int i = 0; i < parts_->risks_.GetCount(); ++i) {
    CRisk* risk = parts_->risks_.GetRisk(i);
    if (risk->m_nKind == kRiskKindCalendar && risk->m_nCalendarIndex == calendar) return risk;
  }
  if (!create || calendar < 0 || calendar >= parts_->calendars_.GetCalendarCount()) return nullptr;
  std::unique_ptr<CRisk> risk = parts_->risks_.MakeRisk(kRiskKindCalendar, kRiskTypeTriangle);
  risk->m_nCalendarIndex = calendar;
  int year = parts_->dates_.GetYearOfDate(parts_->planInfo_.TimeNow);
  int month = parts_->dates_.GetMonthOfDate(parts_->planInfo_.TimeNow);
  const int unitsPerDay = parts_->dates_.GetUnitsPerDay();
  // Twelve whole months starting with the one that holds the time now, each from unit 0 of its
  // first day to the last unit count of its last day. From November 2024 they run to October 2025.
  for (int n = 0; n < 12; ++n) {
    int from = 0;
    int to = 0;
    // Near the end of the plan's time axis fewer months fit; a month cut off
    // would be a range without dates.
    if (!parts_->dates_.PartsToDateChecked(year, month, 1, 0, from) ||
        !parts_->dates_.PartsToDateChecked(year, month, DaysInMonth(year, month), unitsPerDay, to))
      break;
    risk->m_lstCalendar.emplace_back(FormatDate(from, false), FormatDate(to, false), 0.0, 1, 1);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  const int index = parts_->risks_.Append(std::move(risk));
  return parts_->risks_.GetRisk(index);
}

// Elapsed durations count round the clock: a week is 7 times 24, or 168 hours, against 40 for a
// plan with 8-hour days and 5-day weeks.
int CBrenmoDoc::ParseDurationText(std::string_view text, bool elapsed) const {
  const double hoursPerDay = elapsed ? 24.0 : parts_->dates_.Settings().m_dHoursPerDay;
  const double daysPerWeek = elapsed ? 7.0 : parts_->settings_.display.m_dDaysPerWeek;
  // Stays 0 if ParseDuration writes nothing to it, so such a text reads as no duration.
  int periods = 0;
  ParseDuration(periods, text, false, true, hoursPerDay, daysPerWeek);
  return periods;
}

}  // namespace quel
