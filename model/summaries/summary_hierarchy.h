#pragma once
// The services that change the summary tree: attaching a child, moving a
// task under another parent given by ID text (with its checks, messages
// and the steps that follow), indenting a task under the one above it,
// removing summaries left without children, and two importer fix-ups (child
// IDs qualified by their parent's, milestone finish dates).
//
// The tree is stored as hierarchy links beside the logic links: a kind-4
// link from parent to child and a kind-7 link from child to parent, both
// as two halves (see plan_network.h). A task is a summary exactly when it
// has a child; the operations here keep it so. Outline levels, roll-ups
// and reading the tree are in outline_levels.h, summary_rollup.h and
// summary_children.h.
//
// The plan document owns one and forwards to it.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class ApplicationContext;
class CTask;
class ISummaryServices;
class ITaskTypeServices;
class LinkBatch;
class PlanNetwork;
class PlanRecords;
class PlanResources;

// Error code of every refusal of SetTaskParentFromText.
inline constexpr int kSetParentErrorCode = 1000;

class SummaryHierarchy {
 public:
  // All must outlive the object.
  SummaryHierarchy(ApplicationContext& context, PlanRecords& records, PlanResources& resources,
                   PlanNetwork& network, ITaskTypeServices& plan, ISummaryServices& services);
  SummaryHierarchy(const SummaryHierarchy&) = delete;
  SummaryHierarchy& operator=(const SummaryHierarchy&) = delete;

  // ---- Reading -------------------------------------------------------------
  // -1 for index -1, a bad index or a task without a parent.
  int GetParentTaskIndex(int task) const;
  // Null when the task has no parent.
  CTask* GetParentTask(const CTask& task);
  // The record's index in the task table; -1 for any other address.
  int GetTaskIndex(const CTask* task) const;

  // ---- Changing the tree ----------------------------------------------------------
  // Makes child a child of parent: refused (false) when the child has a
  // parent already, is the parent itself or one of the parent's ancestors,
  // or either index is bad. The parent becomes a summary with remaining
  // duration 0. Outline levels are the caller's to recompute.
  bool AttachChildTask(int parent, int child);
  // The same inside a batch: the links wait in the batch (committed by its
  // owner) and the checks see the tree as the batch will leave it.
  bool AttachChildTask(LinkBatch& batch, int parent, int child);

  // Moves the task under the task whose ID is the text (empty: to the top
  // level). Refusals set errorCode kSetParentErrorCode and errorText and
  // return false; "Task not found" and "Task cannot be a parent of itself."
  // are shown when interactive. Links between the task's subtree and the
  // new parent or its ancestors stand in the way: interactive calls ask
  // whether to delete them, force deletes them without asking, otherwise
  // the move is refused. An old parent left without children becomes a
  // normal task with remaining duration 0. With update the outline levels,
  // the new parent's percentage lags, the actual dates above the task and
  // the views' task lists follow, the network is checked for loops, the
  // plan is marked for analysis, link ends are recomputed and the change is
  // reported. Setting the parent the task already has is true (nothing
  // changes) interactively and refused otherwise.
  bool SetTaskParentFromText(int task, std::string_view parentId, bool force, bool interactive,
                             std::string& errorText, int& errorCode, bool update);

  // Indents the task under newParent (the task above it): when the task has
  // a parent, newParent must have the same one, else nothing happens. Links
  // between newParent and the task's subtree and the task's links to its old
  // parent go; newParent becomes a summary (durations 0, the summary
  // percent-complete method, its duration risk deleted) when it is not one;
  // the outline levels of the task's subtree go up by one.
  void DemoteTaskUnder(int task, int newParent);

  // The task's type from its children (summary_rollup.h) with the plan's
  // percent-complete method of normal tasks.
  void UpdateSummaryType(int task);

  // ---- Links between a task and a subtree ------------------------------------------
  // Marks (1) the task and its ancestors, or with ancestors false the task
  // and its descendants, in a vector indexed by task.
  std::vector<char> MarkRelatedTasks(int task, bool ancestors) const;
  // True when a link entry (any kind) of root or a task below it names the
  // task.
  bool HasLinkWithSubtree(int task, int root) const;
  // True when such an entry names any marked task.
  bool HasLinkWithSubtree(const std::vector<char>& marks, int root) const;
  // Removes every link (both halves, any kind) between the task and root
  // or a task below it.
  void RemoveLinksWithSubtree(int task, int root);

  // ---- Bulk changes of the tree -------------------------------------------------------
  // While a bulk change is open, SetTaskParentFromText with update makes
  // its local steps at once (the move, summary types, percentage lags,
  // actual dates) and leaves the steps over the whole plan to the end of
  // the bulk change: the outline levels, the views' task lists (told of
  // each moved task in the order of the moves), the loop check, the
  // needs-analysis flag, the link ends and the change report, each run once
  // there. None of those reads anything the local steps of a later move
  // write, and those steps read no outline level, so the plan ends as the
  // same moves one by one leave it. Bulk changes nest; the outermost end
  // runs the steps, and only when a move was made: true then.
  //
  // The bulk change is the plan's, kept here with the tree it mostly
  // concerns: while it is open the plan also holds its whole-plan link-end
  // updates (brought up to date before a time analysis or a save, and at
  // the end), and a renamed task leaves the ID texts of the risk entries to
  // be cached once at the end (TaskRenamedInBulk tells whether one was).
  void BeginBulkChange();
  bool EndBulkChange();
  bool IsInBulkChange() const { return bulkDepth_ > 0; }
  void NoteTaskRenamedInBulk() { renamedInBulk_ = true; }
  // True once after the outermost end of a bulk change in which a task was
  // renamed: the caller caches the risk entries' ID texts.
  bool TakeTaskRenamedInBulk() {
    const bool renamed = renamedInBulk_ && !IsInBulkChange();
    if (renamed) renamedInBulk_ = false;
    return renamed;
  }

  // ---- Importers ----------------------------------------------------------------
  // Deletes every summary without a child, in passes until a pass deletes
  // nothing: a summary whose only children were deleted goes in a later
  // pass. Returns how many tasks were deleted.
  int RemoveChildlessSummaries();
  // Every task below the task takes its parent's ID, "." and its own ID, so
  // grandchildren carry the whole path.
  void QualifyChildTaskIds(int task);
  // A milestone's actual finish equal to its (non-zero) actual start
  // becomes one less; the same for its baseline dates.
  void AdjustMilestoneFinishDates();

 private:
  // Root and every task below it, root first (a damaged tree that loops is
  // cut off at the plan's task count in depth).
  std::vector<int> CollectSubtree(int root) const;
  bool Refuse(unsigned int textNumber, bool show, std::string& errorText, int& errorCode);
  void ShowMessage(const std::string& text);
  // The loop check, the needs-analysis flag, the link ends and the change
  // report after moves in the tree.
  void RunWholePlanStepsOfMoves();
  // Removes the two hierarchy links between parent and child.
  void RemoveParentChildLinks(int parent, int child);

  ApplicationContext& context_;
  PlanRecords& records_;
  PlanResources& resources_;
  PlanNetwork& network_;
  ITaskTypeServices& plan_;
  ISummaryServices& services_;
  int bulkDepth_ = 0;
  bool renamedInBulk_ = false;
  // The tasks moved in the open bulk change, in the order of the moves.
  std::vector<int> movedInBulk_;
};

}  // namespace quel
