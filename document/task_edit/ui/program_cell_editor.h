#pragma once
// The program's one cell editor slot, shared by the windows of every plan
// view.
namespace quel {

struct CellEditorSlot;

CellEditorSlot& ProgramCellEditorSlot();

}  // namespace quel
