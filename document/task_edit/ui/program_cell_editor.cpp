/*
 * Keeps the one slot in a function-local static, built on the first call.
 */
#include "document/task_edit/ui/program_cell_editor.h"

#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"

namespace quel {

CellEditorSlot& ProgramCellEditorSlot() {
  static CellEditorSlot slot;
  return slot;
}

}  // namespace quel
