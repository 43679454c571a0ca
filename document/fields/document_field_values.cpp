// Task field values: the document's field reader and the risk list it reads.
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/fields/task_field_values.h"

namespace quel {

// The index goes to the risk list unchanged, so whatever that list returns for it reaches the
// field reader as is.
const CRisk* DocumentTaskRisks::GetRisk(int index) const { return risks_.GetRisk(index); }

// The reserved argument is accepted but not passed on; the reader receives the other six in the
// same order.
std::string CBrenmoDoc::GetTaskFieldText(int fieldId, const CTask& task, int format, int decimals, bool blankZero,
                                         int /*reserved*/, int milestoneMode) const {
  return parts_->fieldReader_.GetTaskFieldText(fieldId, task, format, decimals, blankZero, milestoneMode);
}

int CBrenmoDoc::GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart, int milestoneMode) const {
  return parts_->fieldReader_.GetTaskDateField(fieldId, task, preferActualStart, milestoneMode);
}

double CBrenmoDoc::GetTaskNumericField(int fieldId, const CTask& task) const {
  return parts_->fieldReader_.GetTaskNumericField(fieldId, task);
}

bool CBrenmoDoc::GetTaskFlagField(int fieldId, const CTask& task) const {
  return parts_->fieldReader_.GetTaskFlagField(fieldId, task);
}

double CBrenmoDoc::GetTaskCost(char kind, int task) const {
  // Callers pass a task index, while the reader wants the record. An index without a record costs
  // 0.0, so the result alone cannot tell a missing task from one that costs nothing.
  const CTask* record = parts_->records_.TryGetTask(task);
  return record != nullptr ? parts_->fieldReader_.GetTaskCost(*record, kind) : 0.0;
}

}  // namespace quel
