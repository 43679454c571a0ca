/*
 * Adjusts the task indexes stored in a risk's entries when tasks are deleted, reordered or
 * inserted, and tests whether a risk has its owner. The kind selects the link or the task list,
 * and shared templates do the arithmetic on either, since both entry types have m_nTask. Entries
 * are never removed here: one that loses its task stays in the list with index -1.
 */
#include "risk/inputs/risk_entry_bookkeeping.h"

#include <cstddef>
#include <vector>

#include "risk/risk.h"

namespace quel {

namespace {

// With task 3 deleted, the indexes 2, 3, 5 become 2, -1, 4. Entries already at -1 match neither
// branch and keep their text.
template <typename Entry>
void RenumberAfterDelete(std::vector<Entry>& entries, int deleted, std::string_view deletedId) {
  for (Entry& entry : entries) {
    if (entry.m_nTask == deleted) {
      entry.m_nTask = -1;
      // An empty ID keeps the text cached before the deletion.
      if (!deletedId.empty()) entry.m_strClip = std::string(deletedId);
    } else if (entry.m_nTask > deleted) {
      --entry.m_nTask;
    }
  }
}

template <typename Entry>
void RenumberByTable(std::vector<Entry>& entries, std::span<const int> table) {
  for (Entry& entry : entries) {
    // A negative index would turn into a huge unsigned position, so entries without a task are
    // passed over. With the table 2, 0, 1, index 0 becomes 2 and index 3 becomes -1.
    if (entry.m_nTask < 0) continue;
    const auto at = static_cast<std::size_t>(entry.m_nTask);
    entry.m_nTask = at < table.size() ? table[at] : -1;
  }
}

// An insertion at 2 turns 1, 2, 3 into 1, 3, 4; an entry at -1 stays there because the inserted
// index is not negative.
template <typename Entry>
void RenumberAfterInsert(std::vector<Entry>& entries, int inserted) {
  for (Entry& entry : entries)
    if (entry.m_nTask >= inserted) ++entry.m_nTask;
}

}  // namespace

// The pointer leads into the risk's vector, so adding or removing entries can leave it dangling.
// Of several entries for one task, the first is returned.
CRiskTaskExist* FindTaskExist(CRisk& risk, int task, bool create) {
  for (CRiskTaskExist& entry : risk.m_lstTaskExist)
    if (entry.m_nTask == task) return &entry;
  if (!create) return nullptr;
  return &risk.m_lstTaskExist.emplace_back(task, 100.0);
}

bool HasTaskEntries(const CRisk& risk) {
  return risk.m_nKind == kRiskKindLinks || risk.m_nKind == kRiskKindBranch || risk.m_nKind == kRiskKindExistence;
}

void OnTaskDeleted(CRisk& risk, int deleted, std::string_view deletedId) {
  if (risk.m_nKind == kRiskKindLinks) RenumberAfterDelete(risk.m_lstLinkExist, deleted, deletedId);
  if (risk.m_nKind == kRiskKindBranch || risk.m_nKind == kRiskKindExistence)
    RenumberAfterDelete(risk.m_lstTaskExist, deleted, deletedId);
}

void OnTasksRenumbered(CRisk& risk, std::span<const int> table) {
  if (risk.m_nKind == kRiskKindLinks) RenumberByTable(risk.m_lstLinkExist, table);
  if (risk.m_nKind == kRiskKindBranch || risk.m_nKind == kRiskKindExistence)
    RenumberByTable(risk.m_lstTaskExist, table);
}

void OnTaskInserted(CRisk& risk, int inserted) {
  if (risk.m_nKind == kRiskKindLinks) RenumberAfterInsert(risk.m_lstLinkExist, inserted);
  if (risk.m_nKind == kRiskKindBranch || risk.m_nKind == kRiskKindExistence)
    RenumberAfterInsert(risk.m_lstTaskExist, inserted);
}

// Only the calendar index has an upper limit here; the other indexes are merely required not to be
// negative.
bool IsRiskBound(const CRisk& risk, int calendarCount) {
  switch (risk.m_nKind) {
    case kRiskKindDuration:
    case kRiskKindLinks:
    case kRiskKindBranch: return risk.m_nTaskIndex >= 0;
    case kRiskKindAssignment: return risk.m_nTaskIndex >= 0 && risk.m_nAssignmentIndex >= 0;
    case kRiskKindSubResource: return risk.m_nResourceIndex >= 0 && risk.m_nSubResourceIndex >= 0;
    case kRiskKindCalendar: return risk.m_nCalendarIndex >= 0 && risk.m_nCalendarIndex < calendarCount;
    case kRiskKindExistence: return risk.m_nTaskIndex >= 0 && risk.m_lstTaskExist.size() == 1;
    default: return false;
  }
}

}  // namespace quel
