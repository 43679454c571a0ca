#pragma once
// The undo edits the quick-risk passes keep: a field's text before and
// after a change, kept only when the change shows in the text. The edit is
// made before the change, so that it keeps the identities of the risks the
// task had (a new risk that Undo deletes leaves nothing to look up).
#include <memory>

namespace quel {

class CBrenmoDoc;
class CTask;
class CUndoRiskQuickRes;
class CUndoTextEdit;

// Before the change: the edit with the field's text now.
std::unique_ptr<CUndoTextEdit> BeginQuickRiskEdit(CBrenmoDoc& plan, const CTask& task, int fieldId);
// After it: reads the field again and, when its text differs, adds the
// edit to the record; true then.
bool KeepChangedQuickRiskEdit(CUndoRiskQuickRes& record, CBrenmoDoc& plan, const CTask& task, int fieldId,
                              std::unique_ptr<CUndoTextEdit> edit);

}  // namespace quel
