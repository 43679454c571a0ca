#pragma once
// One cell edit of one task field, and the same on the empty row below the
// last task, which first adds the task. Values go back through the field
// setter from texts, so that everything the setter derives (links from link
// texts, assignments from resource texts, risks from distribution texts)
// follows again.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "document/editing/risk_identity_undo.h"
#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/undo_task_numbering.h"
#include "model/fields/field_name.h"

namespace quel {

class CUndoTextEdit : public CUndoPlan {
 public:
  // Before the edit: the task with that ID (exact text) and the field, the
  // cell's text and the text entered, and the setter's message and
  // strictness options, passed again on every replay.
  CUndoTextEdit(CBrenmoDoc& document, std::string_view taskId, int fieldId, std::string oldText,
                std::string newText, bool showMessages = true, int strict = 0);
  ~CUndoTextEdit() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

  // A record the edit made first (a task added by a link drag); undone
  // before the edit, never redone (the setter makes the task again).
  void SetNestedRecord(std::unique_ptr<CUndo> nested) { m_pNested = std::move(nested); }
  // The ID the task is found by: for an ID edit the new ID, else the ID.
  const std::string& GetTaskKey() const { return m_strKey; }
  const std::string& GetOldText() const { return m_strOld; }
  const std::string& GetNewText() const { return m_strNew; }
  // For an edit recorded before a change made other than through the
  // setter (the quick risks): the text the change left.
  void SetNewText(std::string text) { m_strNew = std::move(text); }

 protected:
  // Writes through the setter into the task found by the key; -1 when no
  // task has it.
  int WriteField(int fieldId, const std::string& text, int strict, bool showMessages);
  int FindTask() const;
  int ResolveField();
  // The heap of the texts the record keeps (description, key, field name,
  // old, new and dependent texts).
  int TextsHeapBytes() const;

 private:
  std::string m_strKey;
  CFieldName m_field;
  std::string m_strOld;
  std::string m_strNew;
  bool m_bShowMessages;
  int m_nStrict;
  int m_nRemainingDuration = -1;
  int m_nNudgeDate = -1;
  int m_nActualFinish = -1;
  int m_nInterimActualFinish = -1;
  std::unique_ptr<CUndo> m_pNested;
  std::string m_strDependent1;
  std::string m_strDependent2;
  TaskRiskIdentities m_risks;
};

// A cell edit on the empty row below the last task of a barchart: the task
// is inserted first (at the row), then the field written.
class CUndoTextEditAddTask final : public CUndoTextEdit {
 public:
  // `view` is the barchart; `row` the row of the new task; the task
  // numbering as it was before the insertion.
  CUndoTextEditAddTask(CBrenmoDoc& document, const IDocumentView* view, int row, SavedTaskNumbering numbering,
                       std::string_view taskId, int fieldId, std::string oldText, std::string newText,
                       bool showMessages = true, int strict = 0);

  int GetSize() const override;
  bool Undo() override;
  // False when the view is closed or the task cannot be inserted.
  bool Redo() override;

 private:
  int m_nRow;
  SavedTaskNumbering m_numbering;
  int m_nView;
};

}  // namespace quel
