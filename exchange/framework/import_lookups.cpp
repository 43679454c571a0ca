/*
 * Lookups an import uses to turn a file's own task IDs, risk numbers and calendar numbers into
 * positions in the plan. Each copes with a missing document by finding nothing there.
 */
#include <algorithm>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
void CImport::SortTasksById() {
  SetStatusBarText(LoadResString(kStrSortingTasks));
  taskIndex_.Clear();
  if (document_ != nullptr) taskIndex_.Build(*document_);
}

bool CImport::FindTaskIndex(std::string_view id, int& index) const {
  // The index holds the tasks present when SortTasksById last ran; the document's own search
  // covers those it does not find.
  if (taskIndex_.Find(id, index)) return true;
  return document_ != nullptr && document_->FindTaskIndexById(id, index);
}

// When nothing matches, position ends at the risk count, or at 0 without a document.
CRisk* CImport::FindRiskByNumber(int number, int& position) const {
  position = 0;
  if (document_ == nullptr) return nullptr;
  PlanRiskList& risks = document_->GetRiskList();
  for (; position < risks.GetCount(); ++position) {
    CRisk* risk = risks.GetRisk(position);
    if (risk != nullptr && risk->m_nOwnIndex == number) return risk;
  }
  return nullptr;
}

int CImport::FindReadCalendar(int fileCalendar) const {
  const int calendars = document_ != nullptr ? document_->GetCalendars().GetCalendarCount() : 0;
  // Bounded by both sizes, so an index returned is valid in the number list and in the plan.
  const int known = std::min(calendars, static_cast<int>(calendarNumbers_.size()));
  for (int i = 0; i < known; ++i)
    if (calendarNumbers_[static_cast<std::size_t>(i)] == fileCalendar) return i;
  return -1;
}

// Three outcomes: the position of a calendar that was read, -1 for the file's default calendar
// when it was not read, and 0 with a warning for any other number.
int CImport::FindImportedCalendar(int fileCalendar) {
  if (const int read = FindReadCalendar(fileCalendar); read >= 0) return read;
  if (fileCalendar == defaultCalendarNumber_) return -1;
  calendarWarningRaised_ = true;
  ReportProgress(progressWindow_.get(), progressStep_, LoadResString(kStrCalendarNotFound), "");
  return 0;
}

}  // namespace quel
