#pragma once
// The one recorded edit of a task field that every interactive editor uses
// (sheet cells, the task details box, the links grid, quick-risk dialogs).
// The field setter itself records nothing: automation and importers write
// through it too.
#include <functional>
#include <memory>
#include <string>

namespace quel {

class CBrenmoDoc;
class CUndoTextEdit;

// The setter's results that mean the text was refused (1) or named a
// duplicate ID (3); every other result (0, -1, 2 x the time analysis'
// result) means it was applied.
bool IsFieldWriteRefused(int result);

// Compares the task's text of the field with `text`: unchanged, nothing
// happens (no record, no time analysis) and 0 is returned. Otherwise
// builds the undo record, writes through the setter and, when the text was
// applied, hands the record to `keep` (a container's list). Returns the
// setter's result.
int EditTaskFieldInto(CBrenmoDoc& document, int taskIndex, int fieldId, std::string text,
                      const std::function<void(std::unique_ptr<CUndoTextEdit>)>& keep, bool showMessages = true,
                      int strict = 0);
// The same, keeping the record as an undo step of its own.
int EditTaskField(CBrenmoDoc& document, int taskIndex, int fieldId, std::string text, bool showMessages = true,
                  int strict = 0);

}  // namespace quel
