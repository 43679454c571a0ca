#pragma once
// The undo edits the quick-risk passes keep: a field's text before and
// after a change, kept only when the change shows in the text.
#include <string>

namespace quel {

class CBrenmoDoc;
class CTask;
class CUndoRiskQuickRes;

// Reads the field again and, when its text differs from `before`, adds the
// edit to the record; true then.
bool AddChangedFieldEdit(CUndoRiskQuickRes& record, CBrenmoDoc& plan, const CTask& task, int fieldId,
                         std::string before);

}  // namespace quel
