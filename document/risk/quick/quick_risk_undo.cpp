#include "document/risk/quick/quick_risk_undo.h"

#include <memory>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/text_edit_undo.h"
#include "model/records/task_record.h"

namespace quel {

bool AddChangedFieldEdit(CUndoRiskQuickRes& record, CBrenmoDoc& plan, const CTask& task, int fieldId,
                         std::string before) {
  std::string after = plan.GetTaskFieldText(fieldId, task);
  if (after == before) return false;
  // Replays quietly: the texts were the plan's own.
  record.AddEdit(std::make_unique<CUndoTextEdit>(plan, task.ID, fieldId, std::move(before), std::move(after), false));
  return true;
}

}  // namespace quel
