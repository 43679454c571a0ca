/*
 * Reads the next number from the plan settings and the ID from the default task record. Restore
 * writes the ID to both places, so the two copies agree.
 */
#include "document/editing/undo/undo_task_numbering.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"

namespace quel {

SavedTaskNumbering SavedTaskNumbering::Save(const CBrenmoDoc& document) {
  return {document.Settings().defaultTask.IdNumber, document.GetRecords().GetDefaultTask().ID};
}

void SavedTaskNumbering::Restore(CBrenmoDoc& document) const {
  document.Settings().defaultTask.IdNumber = nextNumber;
  document.Settings().defaultTask.ID = defaultTaskId;
  document.GetRecords().GetDefaultTask().ID = defaultTaskId;
}

}  // namespace quel
