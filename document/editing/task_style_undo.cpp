/*
 * Records individual task styles before and after a change and writes them back on undo or redo. A
 * single record holds both styles of one task; the group record owns several of these and passes
 * each call on to them. The before style is taken at construction, so a record must be created
 * before the change, and SaveAfterState must follow it.
 */
#include "document/editing/task_style_undo.h"

#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"

namespace quel {

CUndoModifyIndivTaskStyles::CUndoModifyIndivTaskStyles(CBrenmoDoc& document, const IDocumentView* view,
                                                       int taskIndex)
    : CUndoViewBase(document, view, std::string()), m_nTask(taskIndex) {
  // Both states start equal, so without a later SaveAfterState a redo would write the old style
  // again.
  if (const CTask* task = document.GetRecords().TryGetTask(taskIndex)) m_before = m_after = task->GetIndividualStyle();
}

void CUndoModifyIndivTaskStyles::SaveAfterState() {
  if (const CTask* task = GetDocument().GetRecords().TryGetTask(m_nTask)) m_after = task->GetIndividualStyle();
}

int CUndoModifyIndivTaskStyles::GetSize() const { return RecordHeapBytes(sizeof(*this), GetDescription()); }

// The task is found by index, which must still name the same task at replay. A missing task is
// skipped and still counts as success.
bool CUndoModifyIndivTaskStyles::Apply(const TaskIndividualStyle& style) {
  if (CTask* task = GetDocument().GetRecords().TryGetTask(m_nTask)) task->SetIndividualStyle(style);
  return true;
}

bool CUndoModifyIndivTaskStyles::Undo() { return Apply(m_before); }

bool CUndoModifyIndivTaskStyles::Redo() { return Apply(m_after); }

CUndoMultipleIndivTaskStyles::CUndoMultipleIndivTaskStyles(CBrenmoDoc& document, const IDocumentView* view)
    : CUndoViewBase(document, view, LoadResString(kStrIndividualStyles)) {}

CUndoMultipleIndivTaskStyles::~CUndoMultipleIndivTaskStyles() = default;

void CUndoMultipleIndivTaskStyles::SaveAfterState() {
  for (auto& task : m_tasks) task->SaveAfterState();
}

int CUndoMultipleIndivTaskStyles::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_tasks);
}

bool CUndoMultipleIndivTaskStyles::Undo() {
  UndoAll(m_tasks, false);
  return true;
}

bool CUndoMultipleIndivTaskStyles::Redo() {
  RedoAll(m_tasks, false);
  return true;
}

// Null records are dropped here, which lets SaveAfterState dereference every entry unchecked.
void CUndoMultipleIndivTaskStyles::Add(std::unique_ptr<CUndoModifyIndivTaskStyles> task) {
  if (task != nullptr) m_tasks.push_back(std::move(task));
}

}  // namespace quel
