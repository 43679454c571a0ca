#pragma once
// Keeping the task indexes inside a risk's entries in step with the plan's
// tasks, and the owner check of a risk. Links risks (kind 6) refer to tasks
// through their link entries, branch and existence risks (kinds 7 and 9)
// through their task entries; an entry whose task is gone keeps the task's
// ID as its text (m_strClip) with index -1, so an undo can find it again.
#include <span>
#include <string>
#include <string_view>

namespace quel {

class CRisk;
class CRiskTaskExist;

// The risk's task entry for the task; with `create`, a new entry at 100 %
// is appended when there is none. Null otherwise.
CRiskTaskExist* FindTaskExist(CRisk& risk, int task, bool create);

// Whether the kind keeps task indexes in its entries (6, 7 and 9).
bool HasTaskEntries(const CRisk& risk);

// Task d was deleted: entries that named it take its ID text (an empty ID
// keeps the text cached before) and index -1; entries above move down by one.
void OnTaskDeleted(CRisk& risk, int deleted, std::string_view deletedId);
// Every entry with a task takes that task's ID as its text (before tasks
// are deleted or moved). `idOf` gives a task's ID.
template <typename IdOf>
void CacheEntryTexts(CRisk& risk, IdOf idOf);

// Tasks were reordered: every index of 0 or more becomes table[index]; an
// index outside the table becomes -1.
void OnTasksRenumbered(CRisk& risk, std::span<const int> table);
// A task was inserted at index a: every entry index >= a moves up by one.
void OnTaskInserted(CRisk& risk, int inserted);

// The owner check: kind 0 needs its task; kind 1 its task and assignment;
// kind 2 its resource and sub-resource entry; kinds 6 and 7 a task; kind 8 a
// calendar index below the calendar count; kind 9 a task and exactly one
// task entry. Any other kind is never bound.
bool IsRiskBound(const CRisk& risk, int calendarCount);

}  // namespace quel

#include "risk/risk.h"

namespace quel {

template <typename IdOf>
void CacheEntryTexts(CRisk& risk, IdOf idOf) {
  // Entries whose task is gone keep the ID they hold.
  for (CRiskLinkExist& entry : risk.m_lstLinkExist)
    if (entry.m_nTask >= 0) entry.m_strClip = std::string(idOf(entry.m_nTask));
  for (CRiskTaskExist& entry : risk.m_lstTaskExist)
    if (entry.m_nTask >= 0) entry.m_strClip = std::string(idOf(entry.m_nTask));
}

}  // namespace quel
