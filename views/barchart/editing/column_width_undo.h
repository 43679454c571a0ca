#pragma once
// The undo record of a sheet column's width changed in a Gantt view, by a
// best fit or by dragging its border.
#include <string>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CUndoColWidth final : public CUndoViewBarchart {
 public:
  CUndoColWidth(CBrenmoDoc& document, const IDocumentView* view, int column, int oldWidth, int newWidth,
                std::string description);

  int GetSize() const override { return static_cast<int>(sizeof(*this)); }
  bool Undo() override { return Apply(oldWidth_); }
  bool Redo() override { return Apply(newWidth_); }

 private:
  // False when the view is closed or lost the column.
  bool Apply(int width);

  int column_;
  int oldWidth_;
  int newWidth_;
};

}  // namespace quel
