#pragma once
// Undo records of two parts of the Gantt chart's layout: its custom bar
// definitions (before and after the Custom Task Bars dialog) and the sheet's
// row spacing (a dragged row divider). A closed view changes nothing and
// fails the step.
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "views/styles/custom_bars.h"

namespace quel {

class CViewBarchart;

// "custom bars": made before the dialog opens, kept on OK.
class CUndoCustomBars final : public CUndoViewBarchart {
 public:
  CUndoCustomBars(CBrenmoDoc& document, CViewBarchart& view);

  int GetSize() const override;
  bool Undo() override { return Apply(before_); }
  bool Redo() override { return Apply(after_); }
  void SaveAfterState() override;

 private:
  bool Apply(const std::vector<CCustomBars>& bars);

  std::vector<CCustomBars> before_;
  std::vector<CCustomBars> after_;
};

// "row height": the row spacing after and before the drag.
class CUndoRowHeight final : public CUndoViewBarchart {
 public:
  CUndoRowHeight(CBrenmoDoc& document, CViewBarchart& view, int spacingAfter, int spacingBefore);

  int GetSize() const override;
  bool Undo() override { return Apply(before_); }
  bool Redo() override { return Apply(after_); }

 private:
  bool Apply(int spacing);

  int after_;
  int before_;
};

}  // namespace quel
