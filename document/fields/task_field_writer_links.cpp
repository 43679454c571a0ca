#include "document/fields/task_field_writer_links.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/dates/duration_text.h"
#include "model/links/link_list_text.h"
#include "model/links/percentage_lags.h"
#include "model/records/link_record.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/fields/task_schedule_fields.h"

namespace quel {

namespace {

// Edit error codes.
constexpr int kErrorItemNotAllowed = 15;
constexpr int kErrorLinkFormat = 17;

// The entries of the text with their tasks found (or created) and their
// lags read; false when the write ends at once with `end`.
bool ReadListedLinks(TaskFieldWrite& write, bool successorSide, std::vector<LinkListEntry>& entries,
                     TaskFieldRuleEnd& end) {
  CBrenmoDoc& document = write.document;
  if (write.task != nullptr && write.task->TaskType == kTaskMonitor) {
    end = write.Refuse(kErrorItemNotAllowed);
    return false;
  }
  // Links join stored tasks only.
  if (document.GetRecords().TryGetTask(write.taskIndex) == nullptr) {
    end = write.Refuse(kErrorItemNotAllowed);
    return false;
  }
  if (document.ParseLinkListText(write.text, entries, kMaxLinkListEntries) != 0) {
    end = write.Refuse(kErrorLinkFormat);
    return false;
  }

  for (LinkListEntry& entry : entries) {
    int index = -1;
    // The ID index first (a list names tasks of the plan as a rule); a miss
    // still scans the records before a task is made.
    const bool listed = document.GetRecords().LookupFirstTaskIndex(entry.taskId, index) ||
                        document.FindTaskIndexById(entry.taskId, index);
    if (!listed && !document.AddTaskById(entry.taskId, index)) {
      // Tasks created for earlier entries stay.
      if (write.strict != 0) {
        end = EndWrite(kTaskFieldRefused);
        return false;
      }
      index = -1;
    }
    entry.taskIndex = index;
  }

  // Each lag is counted in its link's lag calendar; a text that does not
  // read as a duration leaves the lag 0.
  const CTask& self = *document.GetTask(write.taskIndex);
  for (LinkListEntry& entry : entries) {
    if (entry.taskIndex < 0 || entry.lagText.empty()) continue;
    const CTask& other = *document.GetTask(entry.taskIndex);
    const CTask& predecessor = successorSide ? self : other;
    const CTask& successor = successorSide ? other : self;
    const int calendar = document.ResolveLagCalendar(entry.lagCalendar, entry.linkType, predecessor, successor);
    int lag = 0;
    if (document.ParseDurationOnCalendar(lag, entry.lagText, true, false, calendar, kDurationPlanUnit))
      entry.lag = lag;
  }
  return true;
}

// What a removed logic link held that no text names: the numbers each half
// carries at offset 28, which the link should keep when the text adds it
// again.
struct RemovedLink {
  int other = -1;
  int kind = 0;
  std::int32_t ownReserved = -1;
  std::int32_t otherReserved = -1;
  bool restored = false;
};

// Removes every logic link of the task's side; hierarchy entries stay.
std::vector<RemovedLink> RemoveLogicLinks(CBrenmoDoc& document, int task, bool successorSide) {
  PlanRecords& records = document.GetRecords();
  const CTask& owner = *document.GetTask(task);
  const int first = successorSide ? owner.FirstLink + owner.PredecessorCount : owner.FirstLink;
  const int count = successorSide ? owner.SuccessorCount : owner.PredecessorCount;
  std::vector<CLink> old;
  std::vector<RemovedLink> removed;
  for (int at = first; at < first + count; ++at) {
    CLink link;
    if (!document.GetLinkCopy(at, link) || IsHierarchyLinkKind(link.Kind)) continue;
    old.push_back(link);
    const CLink* other = FindOtherLinkHalf(records, task, link, successorSide);
    removed.push_back({link.Task, link.Kind, link.Reserved28, other != nullptr ? other->Reserved28 : -1});
  }
  for (const CLink& link : old) {
    if (successorSide) document.RemoveLink(task, link.Task, link.Lag, link.Kind);
    else document.RemoveLink(link.Task, task, link.Lag, link.Kind);
  }
  return removed;
}

// The side's links added again take back the numbers of the removed link to
// the same task: of the same type first, else of any.
void RestoreRemovedLinkNumbers(CBrenmoDoc& document, int task, bool successorSide,
                               std::vector<RemovedLink>& removed) {
  PlanRecords& records = document.GetRecords();
  const CTask& owner = *records.GetTask(task);
  const int first = successorSide ? owner.FirstLink + owner.PredecessorCount : owner.FirstLink;
  const int count = successorSide ? owner.SuccessorCount : owner.PredecessorCount;
  for (int at = first; at < first + count; ++at) {
    CLink* link = records.GetLink(at);
    if (IsHierarchyLinkKind(link->Kind)) continue;
    const auto matches = [&](const RemovedLink& entry, bool sameKind) {
      return !entry.restored && entry.other == link->Task && (!sameKind || entry.kind == link->Kind);
    };
    auto found = std::find_if(removed.begin(), removed.end(), [&](const RemovedLink& e) { return matches(e, true); });
    if (found == removed.end())
      found = std::find_if(removed.begin(), removed.end(), [&](const RemovedLink& e) { return matches(e, false); });
    if (found == removed.end()) continue;
    found->restored = true;
    link->Reserved28 = found->ownReserved;
    if (CLink* other = FindOtherLinkHalf(records, task, *link, successorSide)) other->Reserved28 = found->otherReserved;
  }
}

// When the entries name the side's logic links one for one and in order,
// with the same ignore marks, the text changes only values that leave the
// network as it is (lag, percentage, lag calendar, category): they are
// written into both halves where they stand. The links keep their places in
// the other tasks' lists, and no link is removed and added again (which
// costs a loop check and a shift of the link table each). False, with
// nothing changed, otherwise.
bool WriteLinkValuesInPlace(CBrenmoDoc& document, int task, bool successorSide,
                            const std::vector<LinkListEntry>& entries) {
  PlanRecords& records = document.GetRecords();
  const CTask& owner = *records.GetTask(task);
  if (!records.IsLinkBlockInTable(owner)) return false;
  const int first = successorSide ? owner.FirstLink + owner.PredecessorCount : owner.FirstLink;
  const int count = successorSide ? owner.SuccessorCount : owner.PredecessorCount;
  std::vector<std::pair<CLink*, CLink*>> halves;
  for (int at = first; at < first + count; ++at) {
    CLink* link = records.GetLink(at);
    if (IsHierarchyLinkKind(link->Kind)) continue;
    const std::size_t position = halves.size();
    if (position >= entries.size()) return false;
    const LinkListEntry& entry = entries[position];
    if (entry.taskIndex != link->Task || entry.linkType != link->Kind || entry.ignore != link->Ignore) return false;
    CLink* other = FindOtherLinkHalf(records, task, *link, successorSide);
    if (other == nullptr) return false;
    halves.emplace_back(link, other);
  }
  if (halves.size() != entries.size()) return false;
  LinkValues values;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LinkListEntry& entry = entries[i];
    values.lag = entry.lag;
    values.kind = entry.linkType;
    values.lagType = entry.percentFlag;
    values.lagPercent = entry.lagPercent;
    values.lagCalendar = entry.lagCalendar;
    values.category = entry.category;
    values.ignore = entry.ignore;
    if (!LinkValuesFitRecord(values)) return false;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LinkListEntry& entry = entries[i];
    for (CLink* half : {halves[i].first, halves[i].second}) {
      half->Lag = entry.lag;
      half->LagType = static_cast<std::uint8_t>(entry.percentFlag);
      half->LagPercent = entry.lagPercent;
      half->LagCalendar = entry.lagCalendar;
      half->Category = static_cast<std::uint8_t>(entry.category);
    }
  }
  return true;
}

bool AddListedLink(TaskFieldWrite& write, const LinkListEntry& entry, bool successorSide) {
  const int from = successorSide ? write.taskIndex : entry.taskIndex;
  const int to = successorSide ? entry.taskIndex : write.taskIndex;
  return write.document.AddLink(from, to, entry.lag, entry.linkType, write.showMessages, entry.percentFlag,
                                entry.lagPercent, entry.lagCalendar, entry.category, entry.ignore);
}

PlannedLink PlannedLinkOf(const LinkListEntry& entry) {
  PlannedLink link;
  link.other = entry.taskIndex;
  link.values.lag = entry.lag;
  link.values.kind = entry.linkType;
  link.values.lagType = entry.percentFlag;
  link.values.lagPercent = entry.lagPercent;
  link.values.lagCalendar = entry.lagCalendar;
  link.values.category = entry.category;
  link.values.ignore = entry.ignore;
  return link;
}

// Percentage lags of the side follow the new links; a percentage given up
// makes a strict write report -1.
TaskFieldRuleEnd UpdatePercentLags(TaskFieldWrite& write, bool successorSide) {
  CBrenmoDoc& document = write.document;
  const bool changed = successorSide ? document.UpdateSuccessorPercentLags(write.taskIndex, write.showMessages)
                                     : document.UpdatePredecessorPercentLags(write.taskIndex, write.showMessages);
  if (changed && write.strict != 0) return EndWrite(kTaskFieldLinkLagsChanged);
  return GoOnAfterChange();
}

}  // namespace

TaskFieldRuleEnd WritePredecessorListField(TaskFieldWrite& write) {
  std::vector<LinkListEntry> entries;
  TaskFieldRuleEnd end;
  if (!ReadListedLinks(write, false, entries, end)) return end;

  if (WriteLinkValuesInPlace(write.document, write.taskIndex, false, entries)) return UpdatePercentLags(write, false);
  std::vector<RemovedLink> removed = RemoveLogicLinks(write.document, write.taskIndex, false);
  // Each link goes to the front of its list, so adding from the last entry
  // leaves the list in the order of the text. A refused link is left out.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->taskIndex >= 0) AddListedLink(write, *entry, false);
  }
  RestoreRemovedLinkNumbers(write.document, write.taskIndex, false, removed);
  return UpdatePercentLags(write, false);
}

TaskFieldRuleEnd WriteSuccessorListField(TaskFieldWrite& write) {
  std::vector<LinkListEntry> entries;
  TaskFieldRuleEnd end;
  if (!ReadListedLinks(write, true, entries, end)) return end;
  if (WriteLinkValuesInPlace(write.document, write.taskIndex, true, entries)) return UpdatePercentLags(write, true);

  // The links in the order they are added (from the last entry).
  std::vector<const LinkListEntry*> added;
  std::vector<PlannedLink> planned;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->taskIndex < 0) continue;
    added.push_back(&*entry);
    planned.push_back(PlannedLinkOf(*entry));
  }
  // Every new link is tried before the old ones go, so a list that cannot
  // be written whole leaves the task's successors as they were.
  if (write.document.GetNetwork().FindRefusedSuccessorLink(write.taskIndex, planned, write.showMessages) >= 0)
    return EndWrite(kTaskFieldRefused);

  std::vector<RemovedLink> removed = RemoveLogicLinks(write.document, write.taskIndex, true);
  for (const LinkListEntry* entry : added) {
    // Not expected after the trial; the links added so far stay.
    if (!AddListedLink(write, *entry, true)) {
      RestoreRemovedLinkNumbers(write.document, write.taskIndex, true, removed);
      return EndWrite(kTaskFieldLinkLagsChanged);
    }
  }
  RestoreRemovedLinkNumbers(write.document, write.taskIndex, true, removed);
  return UpdatePercentLags(write, true);
}

}  // namespace quel
