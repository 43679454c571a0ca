#pragma once
// Demote and Promote in the barchart: one record per row, replayed through
// the barchart's row operations, inside a container per command.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CRisk;

// The texts and dates of a task that a demote changes and its undo puts back.
struct DemoteTaskState {
  bool saved = false;
  int remainingDuration = 0;
  int actualStart = 0;
  int actualFinish = 0;
  std::string successors;
  std::string predecessors;
  std::string durationRisk;
};

class CUndoDemote final : public CUndoViewBarchart {
 public:
  // Before the row is demoted.
  CUndoDemote(CBrenmoDoc& document, const IDocumentView* view, int row, std::string_view taskId,
              std::string_view parentId);

  int GetSize() const override;
  bool Undo() override;
  // False when the view is closed.
  bool Redo() override;

 private:
  int m_nRow;
  std::string m_strId;
  std::string m_strParentId;
  std::string m_strSuccessors;
  std::string m_strPredecessors;
  DemoteTaskState m_parent;
  int m_nNewParent = -1;
  DemoteTaskState m_newParent;
};

class CUndoMultipleDemote final : public CUndoViewBase {
 public:
  CUndoMultipleDemote(CBrenmoDoc& document, const IDocumentView* view);
  ~CUndoMultipleDemote() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

  void Add(std::unique_ptr<CUndoDemote> row);
  bool IsEmpty() const { return m_rows.empty(); }
  // "demote tasks %s to %s" for several rows, "demote task %s" for one.
  void SetDescriptionFor(std::string_view firstId, std::string_view lastId);

 private:
  std::vector<std::unique_ptr<CUndoDemote>> m_rows;
};

class CUndoPromote final : public CUndoViewBarchart {
 public:
  // Before the row is promoted.
  CUndoPromote(CBrenmoDoc& document, const IDocumentView* view, int row, std::string_view taskId);
  ~CUndoPromote() override;
  // After the row was promoted.
  void SaveAfterValues();

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

 private:
  int FindTask() const;

  std::unique_ptr<CRisk> m_pRisk;
  int m_nRow;
  std::string m_strId;
  int m_nRemainingDuration = 0;
  bool m_bWasTopLevel = false;
  bool m_bHadParent = false;
  bool m_bWasSummary = false;
  int m_nParent = -1;
  std::string m_strSuccessors;
  std::string m_strPredecessors;
  int m_nActualStartBefore = 0;
  int m_nActualFinishBefore = 0;
  int m_nActualStartAfter = 0;
  int m_nActualFinishAfter = 0;
  int m_nTypeBefore = 0;
  int m_nTypeAfter = 0;
  // The percent-complete method follows the type; undo puts it back too.
  int m_nPercentMethodBefore = 0;
};

class CUndoMultiplePromote final : public CUndoViewBase {
 public:
  CUndoMultiplePromote(CBrenmoDoc& document, const IDocumentView* view);
  ~CUndoMultiplePromote() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

  // In the order of promotion (from the last selected row to the first).
  void Add(std::unique_ptr<CUndoPromote> row);
  bool IsEmpty() const { return m_rows.empty(); }
  // "promote %s to %s": the last selected task, then the first.
  void SetDescriptionFor(std::string_view lastId, std::string_view firstId);

 private:
  std::vector<std::unique_ptr<CUndoPromote>> m_rows;
};

}  // namespace quel
