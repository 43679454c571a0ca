// Pictures between the grid and the surfaces its host knows by handle: a
// cell painted into one, one put over a cell, a part of the grid copied out.
#include <optional>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

// The raster operation codes a copy accepts; others have no equal here.
std::optional<GridRasterOp> RasterOpOf(std::int32_t code) {
  switch (static_cast<std::uint32_t>(code)) {
    case 0x00CC0020u: return GridRasterOp::Copy;
    case 0x008800C6u: return GridRasterOp::And;
    case 0x00EE0086u: return GridRasterOp::Or;
    case 0x00660046u: return GridRasterOp::Xor;
    default: return std::nullopt;
  }
}

GridRasterOp CheckedRasterOp(std::int32_t code) {
  const std::optional<GridRasterOp> op = RasterOpOf(code);
  if (!op) throw GridError(GridErrorNumber::kInvalidCall);
  return *op;
}

}  // namespace

void QuelGrid::GetPictureCell(std::int16_t row, std::int16_t col, std::int32_t pictureHandle) {
  const Place place = Locate(row, col);
  const GridCellRecord* cell = FindCell(place);
  const auto masterRow = static_cast<std::int16_t>(place.row + (cell != nullptr ? cell->MasterRowOffset : 0));
  const auto masterCol = static_cast<std::int16_t>(place.col + (cell != nullptr ? cell->MasterColOffset : 0));
  const bool known = host_.PaintOnPicture(pictureHandle, [&](ChartCanvas& canvas) {
    PaintCellRange(canvas, PublicRow(masterRow), PublicCol(masterCol), PublicRow(masterRow), PublicCol(masterCol));
  });
  if (!known) throw GridError(GridErrorNumber::kInvalidCall);
}

void QuelGrid::SetPictureCell(std::int16_t row, std::int16_t col, std::int32_t pictureHandle, std::int32_t rasterOp) {
  const GridRasterOp op = CheckedRasterOp(rasterOp);
  const Place place = Locate(row, col);
  const GridCellRecord* cell = FindCell(place);
  const Place master{static_cast<std::int16_t>(place.row + (cell != nullptr ? cell->MasterRowOffset : 0)),
                     static_cast<std::int16_t>(place.col + (cell != nullptr ? cell->MasterColOffset : 0))};
  const GridPoint corner = layout_.CalcCellOffset(LayoutShape(), master.row, master.col);
  const GridPoint size = SpannedSize(master);
  GridPixelRect to{corner.x, corner.y, size.x, size.y};
  std::int32_t sourceX = 0;
  if (master.col == layout_.FirstCol() && layout_.ScrollOffsetX() < 0) {
    // The part of the first column scrolled out of view is left out.
    sourceX = -layout_.ScrollOffsetX();
    to.width -= sourceX;
  }
  if (!host_.CopyToGrid(pictureHandle, to, sourceX, 0, op)) throw GridError(GridErrorNumber::kInvalidCall);
}

void QuelGrid::GetPictureGrid(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                              std::int32_t pictureHandle, std::int32_t rasterOp) {
  const GridRasterOp op = CheckedRasterOp(rasterOp);
  if (!host_.CopyFromGrid(pictureHandle, {x, y, width, height}, op)) throw GridError(GridErrorNumber::kInvalidCall);
}

}  // namespace quel
