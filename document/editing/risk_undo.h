#pragma once
// Undo of changes to the plan's risk inputs: the quick-risk dialogs (cell
// edits of many tasks), a risk added on a risk page, a risk's distribution
// text changed or the risk switched on or off; and CUndoRisk, the copy of
// one risk that the task deletion record keeps.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "risk/risk.h"

namespace quel {

class CTask;
class CUndoTextEdit;

// The quick link-risk dialog: the predecessor and successor list texts of
// every task it covered.
class CUndoRiskLinks final : public CUndoPlan {
 public:
  explicit CUndoRiskLinks(CBrenmoDoc& document);
  ~CUndoRiskLinks() override;

  int GetSize() const override;
  // Both run the nested records (predecessors, then successors) under one
  // time analysis.
  bool Undo() override;
  bool Redo() override;

  void AddPredecessorEdit(std::unique_ptr<CUndoTextEdit> edit);
  void AddSuccessorEdit(std::unique_ptr<CUndoTextEdit> edit);
  bool IsEmpty() const { return m_predecessors.empty() && m_successors.empty(); }

 private:
  std::vector<std::unique_ptr<CUndoTextEdit>> m_predecessors;
  std::vector<std::unique_ptr<CUndoTextEdit>> m_successors;
};

// The quick resource-risk and duration-risk dialogs: one cell edit of the
// risk field per task.
class CUndoRiskQuickRes final : public CUndoPlan {
 public:
  explicit CUndoRiskQuickRes(CBrenmoDoc& document);
  ~CUndoRiskQuickRes() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

  void AddEdit(std::unique_ptr<CUndoTextEdit> edit);
  bool IsEmpty() const { return m_edits.empty(); }

 private:
  std::vector<std::unique_ptr<CUndoTextEdit>> m_edits;
};

// A risk input created on a risk page.
class CUndoRiskAdd final : public CUndoPlan {
 public:
  // After the risk was added to the plan's list.
  CUndoRiskAdd(CBrenmoDoc& document, const CRisk& risk);
  ~CUndoRiskAdd() override;

  int GetSize() const override;
  // Deletes the risk from the plan.
  bool Undo() override;
  // Appends a copy and points its owner at it; false when the owner is gone.
  bool Redo() override;

 private:
  std::unique_ptr<CRisk> m_pRisk;
  int m_nIndex;
};

// A risk's distribution text changed (kind 0) or the risk switched on or off
// (kind 1) on a risk page.
class CUndoRiskModify final : public CUndoPlan {
 public:
  // Kind 0, after the change: the text before it; the text after is read.
  CUndoRiskModify(CBrenmoDoc& document, const CRisk& risk, std::string textBefore);
  // Kind 1, after the switch.
  CUndoRiskModify(CBrenmoDoc& document, const CRisk& risk);

  int GetSize() const override;
  // False when no risk has the index any more, or the risk refuses the text.
  bool Undo() override;
  bool Redo() override;

 private:
  bool Apply(const std::string& text);

  int m_nKind;
  int m_nIndex;
  // The risk is found by its key: a deletion undone in between puts risks
  // back at the end of the list, so the index alone can name another risk.
  std::string m_strRiskKey;
  std::string m_strBefore;
  std::string m_strAfter;
};

// One risk kept by a task deletion: a full copy and, for an assignment's
// risk, the ID of the assignment's resource.
class CUndoRisk {
 public:
  CUndoRisk(const CRisk& risk, std::string key);
  // A task's own risk: also keeps the descriptions of the risks it is
  // linked with, so those links are found again when it comes back.
  CUndoRisk(const CRisk& risk, const CBrenmoDoc& document);

  int GetSize() const;

  CRisk m_risk;
  std::string m_strKey;
  // Its place in the plan's risk list, where Undo puts it back (its
  // position is its risk id in results and plan files); -1 for the end.
  int m_nPosition = -1;
};

// The task's slot of a risk kind (duration, links, branch, existence);
// null for the kinds a task does not hold itself.
std::int32_t* TaskRiskSlot(CTask& task, int kind);
// The heap a risk's correlation map holds.
int CorrelationMapHeapBytes(const CorrelationMap& correlations);
// The position of the risk in the plan's list; -1 when it is not there.
int FindRiskIndex(const CBrenmoDoc& document, const CRisk& risk);
// Points the risk's owner (its task's slot of the risk's kind, or its
// assignment) at `index`; false when the owner is not in the plan.
bool StoreRiskIndexOnOwner(CBrenmoDoc& document, const CRisk& risk, int index);

}  // namespace quel
