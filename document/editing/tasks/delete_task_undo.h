#pragma once
// Undo of Delete Task, Cut Task, Dissolve Task and Paste Task: one task with
// everything that belongs to it (links, assignments, risks, its place under
// a summary, a monitor definition), and the containers that replay a whole
// command and put the views' rows back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "model/links/plan_network.h"
#include "model/records/assignment_record.h"

namespace quel {

class CTask;
class CUndoRisk;
class CUndoTextEdit;
class CViewList;
class ITaskMatcher;
class LinkBatch;

class CUndoDeleteTask : public CUndoPlan {
 public:
  // While the task at `taskIndex` is still in the plan.
  CUndoDeleteTask(CBrenmoDoc& document, int taskIndex);
  ~CUndoDeleteTask() override;

  int GetSize() const override;
  // Nested use only: nothing (the container reinserts).
  bool Undo() override;
  // Nested use only: deletes the task at the saved index.
  bool Redo() override;

  // Puts a copy of the saved task record at the saved index.
  bool ReinsertTask();
  // Puts the tasks back (ascending saved indexes) with everything that
  // belonged to them: the records in one pass, then the links and parents
  // of all at once (as they were stored: each restored task's lists in
  // their saved order, a neighbour's entry at the front of its list), then
  // each one's field texts, monitor definition and risks, and last the
  // tasks of every probabilistic risk of the plan re-found by ID. With
  // withChildren a task also takes back its children in their saved order
  // (those still in the plan without a parent, and those put back with
  // it); otherwise the caller places the tree itself.
  static void RestoreAll(CBrenmoDoc& document, const std::vector<std::unique_ptr<CUndoDeleteTask>>& tasks,
                         bool withChildren);
  // Puts the saved relations back on the task while it is still at the
  // saved index, its place in the outline unchanged (a split undone): its
  // logic links, both halves (its neighbours lost theirs too), its field
  // texts and its risks.
  void RestoreRelations();
  // Links each logic predecessor to each logic successor, then deletes the
  // task at the saved index.
  void RedoDissolve();
  int GetTaskIndex() const { return m_nTask; }

 protected:
  CUndoDeleteTask(CBrenmoDoc& document, int taskIndex, std::string description);

 private:
  // A logic link entry of the task's block, naming its other task by ID.
  struct SavedLink {
    std::string otherId;
    LinkValues values;
    bool successorSide = false;
  };

  void RestoreLinks(LinkBatch& batch, const std::unordered_map<std::string_view, int>& byId,
                    const std::vector<char>& restored, bool withParent, bool withChildren) const;
  void RestoreFieldsAndRisks();
  // The parent's summary assignments, when the deletion left the parent
  // without children and so took them, unless another restored child of
  // the same parent put them back first or the parent is restored itself.
  void RestoreParentSummaryAssignments(const std::vector<char>& restored);
  // After the texts made the assignments again: their saved records, each
  // on the entry of the same position and resource.
  void RestoreAssignmentQuantities();

  std::unique_ptr<CTask> m_task;
  int m_nTask;
  std::vector<SavedLink> m_links;
  // The IDs of the task's children, in entry order: a summary deleted
  // without them leaves them at the top of the outline.
  std::vector<std::string> m_childIds;
  std::vector<std::string> m_texts;
  // The task's assignment records: the texts carry their quantities only
  // as far as the sheet shows them.
  std::vector<CAssignment> m_assignments;
  // The parent summary as it was: a deletion that takes its last child
  // makes it a normal task of the plan's percent-complete method and
  // removes its summary assignments.
  bool m_parentWasSummary = false;
  std::int32_t m_parentPercentCompleteDefinition = 0;
  std::vector<CAssignment> m_parentSummaryAssignments;
  std::vector<std::unique_ptr<CUndoRisk>> m_risks;
  std::unique_ptr<ITaskMatcher> m_monitor;
};

// One pasted task, taken right after the paste put it into the plan.
class CUndoTaskPaste final : public CUndoDeleteTask {
 public:
  CUndoTaskPaste(CBrenmoDoc& document, int taskIndex);
  int GetSize() const override;
  // Deletes the task at the saved index.
  bool Undo() override;
  bool Redo() override;
};

class CUndoMultipleTaskDelete : public CUndoPlan {
 public:
  // Before the deletion: snapshots of the views' task lists.
  explicit CUndoMultipleTaskDelete(CBrenmoDoc& document);
  ~CUndoMultipleTaskDelete() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

  // In ascending order of task index.
  void AddTask(std::unique_ptr<CUndoDeleteTask> task);
  // Dissolve Task: the neighbours' link-text edits it made.
  void AddLinkEdit(std::unique_ptr<CUndoTextEdit> edit);
  bool IsEmpty() const { return m_tasks.empty(); }

 protected:
  CUndoMultipleTaskDelete(CBrenmoDoc& document, std::string description);
  // Recomputes the dates of every top-level summary.
  void CalcTopLevelSummaries();
  // Deletes the saved tasks in one pass, as their Redo from the last to the
  // first would; false (nothing changed) when their indexes do not rise.
  bool RedoDeleteAll();

  std::vector<std::unique_ptr<CUndoDeleteTask>> m_tasks;
  std::vector<std::unique_ptr<CViewList>> m_views;
  std::vector<std::unique_ptr<CUndoTextEdit>> m_linkEdits;
};

// Paste of tasks: the pasted tasks in ascending index; the snapshots are of
// the views after the paste.
class CUndoMultipleTaskPaste final : public CUndoMultipleTaskDelete {
 public:
  explicit CUndoMultipleTaskPaste(CBrenmoDoc& document);
  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;
};

// Recomputes the dates of every top-level summary (hammocks included).
void CalcTopLevelSummaryDates(CBrenmoDoc& document);

// Re-finds, by the IDs their entries keep, the tasks of every probabilistic
// risk of the plan; existence entries whose task is gone are dropped.
void ResolveRiskTaskIds(CBrenmoDoc& document);

}  // namespace quel
