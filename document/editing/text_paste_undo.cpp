/*
 * Replays a multi-cell edit as one record, running its cell edits and added tasks inside a single
 * ReplayUnderOneAnalysis call.
 */
#include "document/editing/text_paste_undo.h"

#include "core/resource_strings.h"
#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"

namespace quel {

CUndoTextPaste::CUndoTextPaste(CBrenmoDoc& document) : CUndoPlan(document, LoadResString(kStrPaste)) {}

CUndoTextPaste::~CUndoTextPaste() = default;

int CUndoTextPaste::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_edits) + SizeOfAll(m_addedTasks);
}

bool CUndoTextPaste::Undo() {
  ReplayUnderOneAnalysis(GetDocument(), [this] {
    // Edits come off while the added tasks still exist, since each finds its task by ID. The flag
    // gives the direction: true runs from the last.
    UndoAll(m_edits, false);
    UndoAll(m_addedTasks, true);
  });
  return true;
}

bool CUndoTextPaste::Redo() {
  ReplayUnderOneAnalysis(GetDocument(), [this] {
    RedoAll(m_addedTasks, false);
    RedoAll(m_edits, false);
  });
  return true;
}

// Takes ownership; a null record is dropped, so the replays meet none.
void CUndoTextPaste::AddEdit(std::unique_ptr<CUndoTextEdit> edit) {
  if (edit != nullptr) m_edits.push_back(std::move(edit));
}

void CUndoTextPaste::AddTask(std::unique_ptr<CUndoAddTask> task) {
  if (task != nullptr) m_addedTasks.push_back(std::move(task));
}

}  // namespace quel
