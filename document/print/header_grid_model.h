#pragma once
// The header and footer editor's grid: the block's cells while the editor
// is open, with merged ranges, per-edge border flags and each cell's kind as
// the grid shows it. Loaded from a block and stored back into it.
#include <cstdint>
#include <string>
#include <vector>

#include "document/print/header_footer.h"

namespace quel {

// A rectangle of grid cells, first and last rows and columns inclusive.
struct GridRange {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = 0;
  int lastColumn = 0;
  bool Contains(int row, int column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  int CellCount() const { return (lastRow - firstRow + 1) * (lastColumn - firstColumn + 1); }
};

struct HeaderGridCell {
  std::int32_t kind = CHeaderFooterCell::kText;
  std::string content;
  // Left, right, top, bottom.
  bool borders[4] = {false, false, false, false};
  // The top-left cell of the merged block this cell lies in; itself when
  // the cell is not merged.
  int originRow = 0;
  int originColumn = 0;
};

class HeaderGridModel {
 public:
  static constexpr int kNewRows = 4;
  static constexpr int kNewColumns = 6;

  // An empty block opens as 4 x 6 empty text cells; kind 0 reads as text.
  void FillFromBlock(const CHeaderFooter& block);
  // The counts, sizes and cells; the top-left cell of a merged block and an
  // unmerged cell store -1, -1, the others their block's top-left cell.
  void StoreToBlock(CHeaderFooter& block) const;

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  HeaderGridCell& Cell(int row, int column);
  const HeaderGridCell& Cell(int row, int column) const;
  // The merged block a cell lies in (the cell alone when unmerged).
  GridRange BlockOf(int row, int column) const;

  // Whether the range may be merged: two cells or more, and each merged
  // block starting in it lies inside it or spans exactly its rows or its
  // columns.
  bool CanMerge(const GridRange& range) const;
  bool Merge(const GridRange& range);
  // Whether some cell of the range starts a block of more than one cell.
  bool CanDemerge(const GridRange& range) const;
  void Demerge(const GridRange& range);
  // Every cell of the range takes the four flags.
  void SetBorders(const GridRange& range, const bool (&flags)[4]);
  // Every cell of the range shows that kind; contents stay.
  void SetKind(const GridRange& range, std::int32_t kind);

  void AddRow();
  void AddColumn();
  // The last row or column goes, never the only one; false when kept.
  bool DeleteRow();
  bool DeleteColumn();

  std::vector<int> columnWidths;
  std::vector<int> rowHeights;

 private:
  bool ValidRange(const GridRange& range) const;

  int rows_ = 0;
  int columns_ = 0;
  std::vector<HeaderGridCell> cells_;
};

// What the Contents list offers: "Legend" only for the Gantt chart, the
// resource graph and the PERT chart.
bool PageSetupKindOffersLegend(std::int32_t pageSetupKind);
// The block height typed in millimetres, as stored (0.1 mm), and back.
inline std::int32_t BlockHeightFromMillimetres(int millimetres) { return millimetres * 10; }
inline int BlockHeightInMillimetres(std::int32_t blockHeight) { return blockHeight / 10; }

}  // namespace quel
