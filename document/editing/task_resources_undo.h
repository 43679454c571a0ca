#pragma once
// The undo step of the "Resources" dialog of one task: the task's own
// assignment records before and after the dialog, put back exactly (the
// task's resource text shows quantities only rounded, and leaves out
// budgets, actuals and loadings).
#include <string>
#include <string_view>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "model/records/assignment_record.h"

namespace quel {

class CUndoTaskResources final : public CUndoPlan {
 public:
  // Described "Resources"; the task is found again by its ID.
  CUndoTaskResources(CBrenmoDoc& document, std::string_view taskId, std::vector<CAssignment> before,
                     std::vector<CAssignment> after);

  int GetSize() const override;
  // False when no task has the ID any more.
  bool Undo() override;
  bool Redo() override;

 private:
  bool Apply(const std::vector<CAssignment>& assignments);

  std::string m_strTaskId;
  std::vector<CAssignment> m_before;
  std::vector<CAssignment> m_after;
};

}  // namespace quel
