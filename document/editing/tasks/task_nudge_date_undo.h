#pragma once
// One date per task, before and after a plan-wide edit of the tasks' nudge
// dates (resetting starts). The command keeps the record only when some
// date changed.
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CUndoTaskPS final : public CUndoPlan {
 public:
  // Takes every task's nudge date as it is before the edit.
  CUndoTaskPS(CBrenmoDoc& document, std::string description);
  // After the edit.
  void SaveAfterState() override;
  bool HasChanged() const { return m_after != m_before; }

  int GetSize() const override;
  // False, with nothing written, when the plan no longer has the tasks the
  // record was made for.
  bool Undo() override;
  bool Redo() override;

 private:
  std::vector<int> Read() const;
  bool Write(const std::vector<int>& dates);

  std::vector<int> m_before;
  std::vector<int> m_after;
};

}  // namespace quel
