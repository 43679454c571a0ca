// Hammocks placed again, working-period offsets, and the removal of marked
// tasks with the plan's side of it (DocumentPurgeServices).
#include <algorithm>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "model/links/link_ends.h"
#include "model/records/link_record.h"
#include "risk/risk.h"
#include "scheduling/task_purge.h"
#include "scheduling/calendars/working_period_offsets.h"

namespace quel {

namespace {

// True when a live predecessor entry of the task (other task not marked
// removed) names `predecessor` with that link kind.
bool HasLivePredecessorLink(const PlanRecords& records, const CTask& task, int predecessor, int kind) {
  // The loop below dereferences each link without a null check, so the block has to lie in the
  // table; a task whose block does not counts as having no such link.
  if (!records.IsLinkBlockInTable(task)) return false;
  // Predecessors fill the front of the task's block: with FirstLink 10 and PredecessorCount 3,
  // entries 10, 11 and 12 are checked.
  for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
    const CLink& entry = *records.GetLink(i);
    if (entry.Task == predecessor && entry.Kind == kind) return true;
  }
  return false;
}

}  // namespace

// ---- DocumentPurgeServices ----

bool DocumentPurgeServices::IsRiskRunning(bool showMessage) { return document_.IsRiskRunning(showMessage); }

void DocumentPurgeServices::UpdateRiskCache() {
  document_.GetRiskList().CacheEntryTexts();
  document_.UpdateRiskCache();
}

// Works from the tasks, reaching each risk through the task's LinksRisk, because an entry can only
// be judged against the predecessors of the task that owns the risk.
void DocumentPurgeServices::DropDeletedLinks(const PlanRecords& records) {
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    CRisk* risk = document_.GetRisk(task.LinksRisk);
    if (risk == nullptr || !risk->IsProbabilisticKind()) continue;
    // Predecessor and kind must both match: an entry for task 7 with link type 1 goes when only a
    // kind 0 link from 7 remains. Entries with a negative task are kept.
    std::erase_if(risk->m_lstLinkExist, [&](const CRiskLinkExist& entry) {
      return entry.m_nTask >= 0 && !HasLivePredecessorLink(records, task, entry.m_nTask, entry.m_nLinkType);
    });
  }
}

std::vector<int> DocumentPurgeServices::RemoveRisks(std::span<const int> risks) {
  document_.GetRiskList().DeleteRisks(std::vector<int>(risks.begin(), risks.end()));
  return {};
}

int DocumentPurgeServices::NormalPercentCompleteMethod() const {
  return document_.Settings().defaultTask.TaskPCNorm;
}

void DocumentPurgeServices::SetTimeAnalysisPending() { document_.GetTimeAnalysis().SetTimeAnalysisPending(true); }

void DocumentPurgeServices::UpdateViewTaskLists(int code) { document_.UpdateViewTaskLists(nullptr, -1, -1, code); }

void DocumentPurgeServices::RunTimeAnalysis(int showWarnings, int notifyViews) {
  document_.RunTimeAnalysis(showWarnings, notifyViews);
}

// ---- Hammocks and working periods ----

int CBrenmoDoc::CalculateHammocks() {
  // The calculation below is called on the analysis component directly, so the plan's settings are
  // brought over first.
  SyncTimeAnalysisSettings();
  return parts_->timeAnalysis_.CalculateHammocks();
}

// Can be const although the working-time component caches calendar sets as it answers, since that
// member is mutable.
int CBrenmoDoc::AddWorkingPeriods(const CTask& task, int t, int n, int /*reserved*/, bool backwards) const {
  return quel::AddWorkingPeriods(parts_->workingTime_, TaskWorkingTimeSources{parts_->records_, parts_->calendars_, parts_->splits_}, task, t, n,
                             backwards);
}

// ---- Removing marked tasks ----

int CBrenmoDoc::PurgeDeletedTasks(int updateViews, std::vector<int>* outMap) {
  TaskPurge purge(parts_->records_, parts_->splits_);
  // Gives the purge its way back to the risk list, the analysis and the views; it must be set
  // before the purge runs.
  purge.SetServices(&parts_->purgeServices_);
  LinkEndOptions options;
  // Read from the settings on each call, so a changed option takes effect with the next purge.
  options.retainedLogic = parts_->settings_.options.RetainedLogic;
  options.canStretchDefault = parts_->settings_.options.MinimiseStretch;
  // Percentages given up on the way are not reported: one sweep, no boxes.
  purge.SetLinkEndOptions(options);
  return purge.PurgeDeletedTasks(updateViews, outMap);
}

// Uses a short-lived purge with neither services nor link end options set. The result is 0 whether
// or not a link matched.
int CBrenmoDoc::RemoveLinkBothEnds(int predecessor, int successor, int lag, int kind) {
  TaskPurge(parts_->records_, parts_->splits_).RemoveLinkBothEnds(predecessor, successor, lag, kind);
  return 0;
}

// Takes the link off one task only, on the side successorSide selects; the result is a constant 1.
int CBrenmoDoc::RemoveLinkEnd(int task, int other, int lag, int kind, bool successorSide) {
  TaskPurge(parts_->records_, parts_->splits_).RemoveLinkEnd(task, other, lag, kind, successorSide);
  return 1;
}

}  // namespace quel
