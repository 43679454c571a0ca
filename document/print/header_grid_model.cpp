#include "document/print/header_grid_model.h"

#include <algorithm>
#include <string>
#include <utility>

#include "document/print/page_setup.h"

namespace quel {

namespace {

constexpr int kDefaultCellSize = 20;

std::string JoinSizes(const std::vector<int>& sizes) {
  std::string text;
  for (std::size_t index = 0; index < sizes.size(); ++index) {
    if (index > 0) text += '#';
    text += std::to_string(sizes[index]);
  }
  return text;
}

}  // namespace

HeaderGridCell& HeaderGridModel::Cell(int row, int column) {
  return cells_.at(static_cast<std::size_t>(row * columns_ + column));
}

const HeaderGridCell& HeaderGridModel::Cell(int row, int column) const {
  return cells_.at(static_cast<std::size_t>(row * columns_ + column));
}

void HeaderGridModel::FillFromBlock(const CHeaderFooter& block) {
  const bool empty = block.rowCount <= 0 || block.columnCount <= 0 ||
                     block.cells.size() != static_cast<std::size_t>(block.rowCount) * static_cast<std::size_t>(block.columnCount);
  rows_ = empty ? kNewRows : block.rowCount;
  columns_ = empty ? kNewColumns : block.columnCount;
  cells_.assign(static_cast<std::size_t>(rows_ * columns_), HeaderGridCell{});
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      HeaderGridCell& cell = Cell(row, column);
      cell.originRow = row;
      cell.originColumn = column;
      if (empty) continue;
      const CHeaderFooterCell& stored = block.Cell(row, column);
      cell.kind = stored.contentKind == 0 ? CHeaderFooterCell::kText : stored.contentKind;
      cell.content = stored.content;
      cell.borders[0] = stored.borderLeft != 0;
      cell.borders[1] = stored.borderRight != 0;
      cell.borders[2] = stored.borderTop != 0;
      cell.borders[3] = stored.borderBottom != 0;
      // Only a top-left cell at or up-left of this one makes a block.
      if (stored.IsMerged() && stored.mergeRow <= row && stored.mergeColumn <= column) {
        cell.originRow = stored.mergeRow;
        cell.originColumn = stored.mergeColumn;
      }
    }
  columnWidths = empty || block.columnWidths.empty() ? std::vector<int>(static_cast<std::size_t>(columns_), kDefaultCellSize)
                                                      : ReadGridWeights(block.columnWidths, columns_);
  rowHeights = empty || block.rowHeights.empty() ? std::vector<int>(static_cast<std::size_t>(rows_), kDefaultCellSize)
                                                  : ReadGridWeights(block.rowHeights, rows_);
}

void HeaderGridModel::StoreToBlock(CHeaderFooter& block) const {
  block.rowCount = rows_;
  block.columnCount = columns_;
  block.columnWidths = JoinSizes(columnWidths);
  block.rowHeights = JoinSizes(rowHeights);
  block.cells.clear();
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      const HeaderGridCell& cell = Cell(row, column);
      CHeaderFooterCell stored;
      stored.contentKind = cell.kind;
      stored.content = cell.content;
      stored.borderLeft = cell.borders[0] ? 1 : 0;
      stored.borderRight = cell.borders[1] ? 1 : 0;
      stored.borderTop = cell.borders[2] ? 1 : 0;
      stored.borderBottom = cell.borders[3] ? 1 : 0;
      if (cell.originRow != row || cell.originColumn != column) {
        stored.mergeRow = cell.originRow;
        stored.mergeColumn = cell.originColumn;
      }
      block.cells.push_back(std::move(stored));
    }
}

GridRange HeaderGridModel::BlockOf(int row, int column) const {
  const HeaderGridCell& cell = Cell(row, column);
  GridRange range{cell.originRow, cell.originColumn, cell.originRow, cell.originColumn};
  for (int r = cell.originRow; r < rows_; ++r)
    for (int c = cell.originColumn; c < columns_; ++c) {
      const HeaderGridCell& other = Cell(r, c);
      if (other.originRow == cell.originRow && other.originColumn == cell.originColumn) {
        range.lastRow = std::max(range.lastRow, r);
        range.lastColumn = std::max(range.lastColumn, c);
      }
    }
  return range;
}

bool HeaderGridModel::ValidRange(const GridRange& range) const {
  return range.firstRow >= 0 && range.firstColumn >= 0 && range.lastRow < rows_ && range.lastColumn < columns_ &&
         range.firstRow <= range.lastRow && range.firstColumn <= range.lastColumn;
}

bool HeaderGridModel::CanMerge(const GridRange& range) const {
  if (!ValidRange(range) || range.CellCount() < 2) return false;
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      const HeaderGridCell& cell = Cell(row, column);
      if (cell.originRow != row || cell.originColumn != column) continue;
      const GridRange block = BlockOf(row, column);
      const bool inside = range.Contains(block.lastRow, block.lastColumn);
      const bool sameColumns = block.firstColumn == range.firstColumn && block.lastColumn == range.lastColumn;
      const bool sameRows = block.firstRow == range.firstRow && block.lastRow == range.lastRow;
      if (!inside && !sameColumns && !sameRows) return false;
    }
  return true;
}

bool HeaderGridModel::Merge(const GridRange& range) {
  if (!CanMerge(range)) return false;
  // A block reaching out of the range is split first, so no cell outside
  // points into the new block.
  Demerge(range);
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      Cell(row, column).originRow = range.firstRow;
      Cell(row, column).originColumn = range.firstColumn;
    }
  return true;
}

bool HeaderGridModel::CanDemerge(const GridRange& range) const {
  if (!ValidRange(range)) return false;
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      const HeaderGridCell& cell = Cell(row, column);
      if (cell.originRow == row && cell.originColumn == column && BlockOf(row, column).CellCount() > 1) return true;
    }
  return false;
}

void HeaderGridModel::Demerge(const GridRange& range) {
  if (!ValidRange(range)) return;
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      const HeaderGridCell& cell = Cell(row, column);
      if (cell.originRow != row || cell.originColumn != column) continue;
      const GridRange block = BlockOf(row, column);
      for (int r = block.firstRow; r <= block.lastRow; ++r)
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
          Cell(r, c).originRow = r;
          Cell(r, c).originColumn = c;
        }
    }
}

void HeaderGridModel::SetBorders(const GridRange& range, const bool (&flags)[4]) {
  if (!ValidRange(range)) return;
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
      for (int edge = 0; edge < 4; ++edge) Cell(row, column).borders[edge] = flags[edge];
}

void HeaderGridModel::SetKind(const GridRange& range, std::int32_t kind) {
  if (!ValidRange(range)) return;
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) Cell(row, column).kind = kind;
}

void HeaderGridModel::AddRow() {
  for (int column = 0; column < columns_; ++column) {
    HeaderGridCell cell;
    cell.originRow = rows_;
    cell.originColumn = column;
    cells_.push_back(cell);
  }
  ++rows_;
  rowHeights.push_back(rowHeights.empty() ? kDefaultCellSize : rowHeights.back());
}

void HeaderGridModel::AddColumn() {
  std::vector<HeaderGridCell> grown;
  grown.reserve(static_cast<std::size_t>(rows_ * (columns_ + 1)));
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) grown.push_back(Cell(row, column));
    HeaderGridCell cell;
    cell.originRow = row;
    cell.originColumn = columns_;
    grown.push_back(cell);
  }
  cells_ = std::move(grown);
  ++columns_;
  columnWidths.push_back(columnWidths.empty() ? kDefaultCellSize : columnWidths.back());
}

bool HeaderGridModel::DeleteRow() {
  if (rows_ <= 1) return false;
  // A block reaching into the last row shrinks with it; one starting there
  // lies wholly in it.
  cells_.resize(static_cast<std::size_t>((rows_ - 1) * columns_));
  --rows_;
  if (!rowHeights.empty()) rowHeights.pop_back();
  return true;
}

bool HeaderGridModel::DeleteColumn() {
  if (columns_ <= 1) return false;
  std::vector<HeaderGridCell> shrunk;
  shrunk.reserve(static_cast<std::size_t>(rows_ * (columns_ - 1)));
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_ - 1; ++column) shrunk.push_back(Cell(row, column));
  cells_ = std::move(shrunk);
  --columns_;
  if (!columnWidths.empty()) columnWidths.pop_back();
  return true;
}

bool PageSetupKindOffersLegend(std::int32_t pageSetupKind) {
  return pageSetupKind == kPageSetupBarchart || pageSetupKind == kPageSetupResGraph || pageSetupKind == kPageSetupPert;
}

}  // namespace quel
