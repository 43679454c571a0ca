#pragma once
// The "Individual Task Style" dialog's OK and Reset: the individual style of
// each selected task before and after.
#include <memory>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "model/records/task_record.h"

namespace quel {

class CUndoModifyIndivTaskStyles final : public CUndoViewBase {
 public:
  // Before the change.
  CUndoModifyIndivTaskStyles(CBrenmoDoc& document, const IDocumentView* view, int taskIndex);
  void SaveAfterState() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

 private:
  bool Apply(const TaskIndividualStyle& style);

  int m_nTask;
  TaskIndividualStyle m_before;
  TaskIndividualStyle m_after;
};

class CUndoMultipleIndivTaskStyles final : public CUndoViewBase {
 public:
  CUndoMultipleIndivTaskStyles(CBrenmoDoc& document, const IDocumentView* view);
  ~CUndoMultipleIndivTaskStyles() override;
  void SaveAfterState() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

  void Add(std::unique_ptr<CUndoModifyIndivTaskStyles> task);
  bool IsEmpty() const { return m_tasks.empty(); }

 private:
  std::vector<std::unique_ptr<CUndoModifyIndivTaskStyles>> m_tasks;
};

}  // namespace quel
