/*
 * Writes a task field's text through the document's setter and makes the undo record for it.
 * EditTaskFieldInto compares, builds the record, writes, then passes the record on if the write
 * was applied; EditTaskField is the same path with the document's undo list as the receiver.
 */
#include "document/editing/recorded_field_edit.h"

#include "document/brenmo_doc.h"
#include "document/editing/text_edit_undo.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

#include <utility>

namespace quel {

namespace {

constexpr int kFieldRefused = 1;
constexpr int kFieldDuplicateId = 3;

}  // namespace

bool IsFieldWriteRefused(int result) { return result == kFieldRefused || result == kFieldDuplicateId; }

int EditTaskFieldInto(CBrenmoDoc& document, int taskIndex, int fieldId, std::string text,
                      const std::function<void(std::unique_ptr<CUndoTextEdit>)>& keep, bool showMessages,
                      int strict) {
  CTask* task = document.GetRecords().TryGetTask(taskIndex);
  if (task == nullptr) return kFieldRefused;
  std::string oldText = document.GetTaskFieldText(fieldId, *task);
  if (oldText == text) return 0;
  // The record is built before the write because the setter may change what it holds: an edit of
  // the ID field would otherwise record the new ID. The text is copied here, as the setter call
  // takes it by move.
  auto record = std::make_unique<CUndoTextEdit>(document, task->ID, fieldId, std::move(oldText), text,
                                                showMessages, strict);
  const int result = document.SetTaskField(taskIndex, fieldId, task, std::move(text), showMessages, strict);
  if (!IsFieldWriteRefused(result) && keep) keep(std::move(record));
  return result;
}

int EditTaskField(CBrenmoDoc& document, int taskIndex, int fieldId, std::string text, bool showMessages,
                  int strict) {
  return EditTaskFieldInto(
      document, taskIndex, fieldId, std::move(text),
      [&document](std::unique_ptr<CUndoTextEdit> record) { document.AddUndo(std::move(record)); }, showMessages,
      strict);
}

}  // namespace quel
