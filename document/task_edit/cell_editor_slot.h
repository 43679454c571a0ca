#pragma once
// Where the program keeps its one sheet cell editor: every view that edits
// a cell, and everything that must know whether a cell is being edited,
// shares one slot.
#include <memory>

namespace quel {

class CTopEdit;

struct CellEditorSlot {
  // Null while no cell is edited.
  std::shared_ptr<CTopEdit> current;
};

}  // namespace quel
