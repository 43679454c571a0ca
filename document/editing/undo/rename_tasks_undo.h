#pragma once
// Undo of Rename Task IDs: every ID the renaming changed, in the order it
// changed them, and the plan's renumbering settings before and after.
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

// The five values the plan keeps for the next renaming: the next ID with
// "+" and the increment, the digit count, the prefix, the next number and
// the increment.
struct TaskRenumberingState {
  std::string nextIdText;
  int digits = 0;
  std::string prefix;
  int nextNumber = 0;
  int increment = 0;

  static TaskRenumberingState Read(const CBrenmoDoc& document);
  // Also shows the next ID in the default task.
  void Write(CBrenmoDoc& document) const;
  bool operator==(const TaskRenumberingState&) const = default;
};

// One task's ID before and after (any length).
class CUndoRenameTaskObject {
 public:
  CUndoRenameTaskObject(int task, std::string oldId, std::string newId)
      : m_nTask(task), m_strOldId(std::move(oldId)), m_strNewId(std::move(newId)) {}

  int m_nTask;
  std::string m_strOldId;
  std::string m_strNewId;
};

// Gives the task its new ID in place: the views hear of the change first,
// the hashed ID index is marked stale and the task's automation object is
// bound again. Callers refresh the risks' task texts once after a batch
// (RefreshRenamedTaskReferences).
void RenameTaskInPlace(CBrenmoDoc& document, int task, const std::string& newId);
// Risks that name tasks record their tasks' present IDs again.
void RefreshRenamedTaskReferences(CBrenmoDoc& document);

class CUndoRenameTasks final : public CUndoPlan {
 public:
  // "rename task(s)"; the renaming adds the changes and both states.
  explicit CUndoRenameTasks(CBrenmoDoc& document);

  void AddChange(int task, std::string oldId, std::string newId);
  void SetStateBefore(TaskRenumberingState state) { before_ = std::move(state); }
  void SetStateAfter(TaskRenumberingState state) { after_ = std::move(state); }
  const std::vector<CUndoRenameTaskObject>& GetChanges() const { return changes_; }

  int GetSize() const override;
  bool Undo() override { return Apply(true); }
  bool Redo() override { return Apply(false); }

 private:
  bool Apply(bool old);

  std::vector<CUndoRenameTaskObject> changes_;
  TaskRenumberingState before_;
  TaskRenumberingState after_;
};

}  // namespace quel
