#pragma once
// The sheet's cell selection: whole rows, whole columns, cells or
// everything, with one anchor cell that is the current cell. Columns count
// over both sheets (left sheet first), rows over the view's task list; -1
// stands for "whole" (column -1 a whole row, row -1 a whole column).
#include <vector>

#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

// What the selection asks of its view.
class CellSelectionView {
 public:
  virtual ~CellSelectionView() = default;
  virtual int SelectionRowCount() const = 0;
  virtual int SelectionColumnCount() const = 0;
  virtual void InvalidateSelection() = 0;

 protected:
  CellSelectionView() = default;
  CellSelectionView(const CellSelectionView&) = default;
  CellSelectionView& operator=(const CellSelectionView&) = default;
};

// One selected block, corners inclusive and in the order they were made.
struct CellBlock {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const CellBlock&) const = default;
};

class CCellSelection {
 public:
  // Passed for a coordinate that keeps the anchor's.
  static constexpr int kKeep = -99;

  explicit CCellSelection(CellSelectionView& view) : view_(view) {}

  void Clear();
  // A new selection of one cell, row, column or everything.
  void Select(int column, int row);
  // The newest block stretched from the anchor to the cell.
  void ExtendTo(int column, int row);
  // A further one-cell block, which becomes the anchor.
  void AddCell(int column, int row);
  // The one-cell block of that cell removed (the last one stays).
  void ToggleCell(int column, int row);

  bool IsAllMode() const { return all_; }
  bool IsRowMode() const { return rows_; }
  bool IsColumnMode() const { return columns_; }
  bool IsCellMode() const { return cells_; }
  // The anchor cell; 0 while unset.
  int GetAnchorRow() const { return anchorRow_ < 0 ? 0 : anchorRow_; }
  int GetAnchorColumn() const { return anchorColumn_ < 0 ? 0 : anchorColumn_; }
  // The moving end of the newest block; -1 for whole columns (row) or whole
  // rows (column) and for everything.
  int GetCurrentRow() const;
  int GetCurrentColumn() const;
  bool Contains(int column, int row) const;
  // Each selected row once, ascending.
  std::vector<int> GetSelectedRows() const;
  bool HasMultipleRows(bool contiguous) const;
  CellBlock GetBounds() const;
  const std::vector<CellBlock>& Blocks() const { return blocks_; }
  // Several rows selected over the same columns.
  bool IsUniformColumns() const;
  // The block at `position` (0: the first); `position` moves to the next
  // one, back to 0 after the last. An empty selection gives (0, 0, 0, 0).
  CellBlock GetNextRect(int& position) const;

  // Shades one sheet cell as it is painted: the anchor's row lightly, other
  // selected cells more; the anchor cell is left clear and remembered.
  // `logicHighlight`: the anchor row shows the task a logic view is built
  // around, shaded in that colour instead.
  void PaintCell(ChartCanvas& canvas, int column, int row, const CanvasRect& cell,
                 const ColourRef* logicHighlight = nullptr);
  // The frame around the anchor cell as last painted; black when the view
  // has the focus, else grey.
  void PaintAnchorFrame(ChartCanvas& canvas, bool black) const;
  const CanvasRect& GetAnchorRect() const { return anchorRect_; }
  void ResetAnchorRect() { anchorRect_ = {-2, -2, -2, -2}; }

 private:
  bool RefusesSingle(int column, int row) const;
  // The selected rows inside 0 .. rowCount - 1 as ascending, separate runs.
  struct RowSpan {
    int first;
    int last;
  };
  std::vector<RowSpan> SelectedRowSpans(int rowCount) const;

  CellSelectionView& view_;
  bool all_ = false;
  bool rows_ = false;
  bool columns_ = false;
  bool cells_ = false;
  int anchorRow_ = -1;
  int anchorColumn_ = -1;
  CanvasRect anchorRect_{-2, -2, -2, -2};
  std::vector<CellBlock> blocks_;
};

}  // namespace quel
