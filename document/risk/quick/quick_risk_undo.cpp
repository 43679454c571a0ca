/*
 * Brackets one change to a task field for undo: the first function captures the text, the caller
 * makes its change, and the second compares and keeps or drops the edit.
 */
#include "document/risk/quick/quick_risk_undo.h"

#include <string>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/text_edit_undo.h"
#include "model/records/task_record.h"

namespace quel {

std::unique_ptr<CUndoTextEdit> BeginQuickRiskEdit(CBrenmoDoc& plan, const CTask& task, int fieldId) {
  std::string text = plan.GetTaskFieldText(fieldId, task);
  // Replays quietly: the texts are the plan's own.
  return std::make_unique<CUndoTextEdit>(plan, task.ID, fieldId, text, text, false);
}

bool KeepChangedQuickRiskEdit(CUndoRiskQuickRes& record, CBrenmoDoc& plan, const CTask& task, int fieldId,
                              std::unique_ptr<CUndoTextEdit> edit) {
  std::string after = plan.GetTaskFieldText(fieldId, task);
  // Nothing is recorded for an unchanged text; the edit is destroyed on return.
  if (after == edit->GetOldText()) return false;
  edit->SetNewText(std::move(after));
  record.AddEdit(std::move(edit));
  return true;
}

}  // namespace quel
