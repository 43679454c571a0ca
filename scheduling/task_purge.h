#pragma once
// Removing every task that carries the removal mark (its Bookmark flag) in
// one sweep, linear in the plan's tasks, links, assignments and splits:
// plan organising, multi-task delete and paste, and automation use it. A
// caller that wants to keep the user's bookmarks saves them, clears every
// flag, marks the tasks to remove, purges, and puts the saved flags back on
// the survivors through the returned index map.
//
// After a purge no task, link, assignment or split refers to a removed task:
// the links of removed tasks are gone from both ends (hierarchy entries
// too), their assignments and splits with them; a summary left without
// children becomes a normal task and loses its summary-resource
// assignments; the risks of removed tasks and of removed assignments go
// (through the plan's risk list, which also drops their correlations) and
// every risk index held in the records is renumbered; links between
// survivors keep their lag, kind, lag calendar, category and flags. Outline
// levels, percentage lags, the summaries' actual dates and the link-end
// flags are recomputed, then the time analysis runs.
//
// The records are rebuilt in place (task, link and assignment tables keep
// their storage). No per-record notice is raised for this bulk change: the
// store's observers (monitors, the risk list, views' task lists, automation
// objects, ...) hear of it once per table, through
// PlanRecords::NotifyRecordsRenumbered with the whole map, after the risks
// were removed; ITaskPurgeServices::RenumberTasks then serves holders of
// task indexes that do not observe the store.
#include <cstdint>
#include <span>
#include <vector>

#include "model/links/link_ends.h"
#include "model/links/percentage_lags.h"

namespace quel {

class PlanRecords;
class TaskSplitTable;

// What the purge needs of the plan beyond its records and split table; each
// member does nothing (or answers the neutral value) unless overridden.
class ITaskPurgeServices {
 public:
  virtual ~ITaskPurgeServices() = default;
  // True while a risk analysis runs (the purge is then refused and changes
  // nothing); with showMessage the user is told first (message 6640).
  virtual bool IsRiskRunning(bool /*showMessage*/) { return false; }
  // Refreshes the risks' cached descriptions and owner data.
  virtual void UpdateRiskCache() {}
  // Called while the removed tasks' links are still in the link table with
  // their other task set to -1: risks of the probabilistic kinds clear
  // their entries for links that were removed.
  virtual void DropDeletedLinks(const PlanRecords& /*records*/) {}
  // Removes the risks at these indexes of the plan's risk list (ascending,
  // distinct), each after its correlations with other risks, and renumbers
  // the references the risk list holds between its own risks. Returns the
  // map old risk index -> new index (-1 for a removed risk) over the whole
  // list as it was; empty when the plan has no risk list (the records'
  // risk indexes are then left as they are).
  virtual std::vector<int> RemoveRisks(std::span<const int> /*risks*/) { return {}; }
  // The task table was compacted: taskMap gives every old task index its
  // new index, -1 for a removed task. Called after the store's observers
  // heard the same map (OnRecordsRenumbered), for holders of task indexes
  // that do not observe the store; a holder that does must not be
  // renumbered here as well.
  virtual void RenumberTasks(std::span<const int> /*taskMap*/) {}
  // The percent-complete method a summary takes when it becomes a normal
  // task.
  virtual int NormalPercentCompleteMethod() const { return 1; }
  virtual void SetTimeAnalysisPending() {}
  // Tells the views that show task lists (code 10: structure changed).
  virtual void UpdateViewTaskLists(int /*code*/) {}
  // The plan's full time analysis, without warning box or view hint.
  virtual void RunTimeAnalysis(int /*showWarnings*/, int /*notifyViews*/) {}
};

// The change code of UpdateViewTaskLists after a purge.
inline constexpr int kTaskListStructureChanged = 10;

class TaskPurge {
 public:
  // Both must outlive the purge.
  TaskPurge(PlanRecords& records, TaskSplitTable& splits);

  // Not owned; null: the neutral services above.
  void SetServices(ITaskPurgeServices* services) { services_ = services; }
  // The plan's options for the link-end flags, and where percentages given
  // up on a task that is no longer normal are reported (null: silently).
  void SetLinkEndOptions(const LinkEndOptions& options) { linkEndOptions_ = options; }
  void SetPercentLagReport(const PercentLagReport* report) { percentLagReport_ = report; }

  // Removes every task whose Bookmark flag is set. Returns 1 when done, 0
  // when refused during a risk analysis (nothing changed). With updateViews
  // non-zero the views' task lists are told and outMap (when given) is
  // emptied; otherwise outMap receives one entry per task before the call:
  // its new index, or -1 for a removed task.
  int PurgeDeletedTasks(int updateViews, std::vector<int>* outMap);

  // The marking step of a purge: each sets the other task of the first
  // matching entry (same lag, other task and kind) to -1 on the side's list;
  // the purge then drops such entries. Nothing is done when either index is
  // -1 or names no task. RemoveLinkEnd: true when an entry matched.
  // RemoveLinkBothEnds: the successor entry on the predecessor and the
  // predecessor entry on the successor; true when both matched.
  bool RemoveLinkEnd(int task, int other, std::int32_t lag, std::int32_t kind, bool successorSide);
  bool RemoveLinkBothEnds(int predecessor, int successor, std::int32_t lag, std::int32_t kind);

 private:
  // Steps of the purge on the records as they are.
  void MarkRemovedTasks(const std::vector<char>& removed);
  void RemoveSplits(const std::vector<char>& removed);
  void CompactTasks(const std::vector<int>& taskMap, int survivors);
  // Each also fills the map old record index -> new index (-1: dropped).
  void RebuildLinks(const std::vector<int>& taskMap, std::vector<int>& linkMap);
  void ResetChildlessSummaries(std::vector<char>& becameNormal);
  void RebuildAssignments(const std::vector<char>& becameNormal, std::vector<int>& risks,
                          std::vector<int>& assignmentMap);
  void RenumberRisks(const std::vector<int>& riskMap);

  PlanRecords& records_;
  TaskSplitTable& splits_;
  ITaskPurgeServices defaultServices_;
  ITaskPurgeServices* services_ = nullptr;
  LinkEndOptions linkEndOptions_;
  const PercentLagReport* percentLagReport_ = nullptr;
};

}  // namespace quel
