// Dragging cell texts: an automatic drag carries the pressed cell's text, an
// automatic drop stores what is dropped in the cell under the pointer, and a
// move empties the source only once another cell took the text (or the drop
// went to another window, which took it its own way).
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

constexpr std::int32_t kDropManual = 1;
constexpr std::int32_t kDropAutomatic = 2;
constexpr std::int32_t kEffectCopy = 1;
constexpr std::int32_t kEffectMove = 2;

}  // namespace

void QuelGrid::StartAutomaticDrag() {
  GridPointerState& p = pointer_;
  if (p.downRow < 0 || p.downCol < 0 || p.downRow >= TotalRows || p.downCol >= TotalCols) return;
  const Place source{p.downRow, p.downCol};
  const GridCellRecord* cell = FindCell(source);
  std::string text = cell != nullptr ? cell->Text : std::string();
  std::int32_t allowed = kEffectCopy;
  host_.OLEStartDrag(text, allowed);
  p.oleDragging = true;
  p.dropStoredElsewhere = false;
  p.droppedHere = false;
  std::int32_t effect = host_.RunDrag(text, allowed);
  // The drop may have changed the table: the source is read again.
  const bool taken = p.droppedHere ? p.dropStoredElsewhere : true;
  if (effect == kEffectMove && taken && source.row < TotalRows && source.col < TotalCols) {
    CellRecord(source).Text.clear();
  }
  host_.OLECompleteDrag(effect);
  p.cellDownRaised = false;
  if (source.row < TotalRows && source.col < TotalCols) RedrawCell(source);
  p.mouseDownOnCell = false;
  p.oleDragging = false;
  p.dropStoredElsewhere = p.droppedHere = false;
}

bool QuelGrid::DragDropped(std::string text, std::int32_t& effect, std::int16_t button, std::int16_t shift,
                           std::int32_t x, std::int32_t y) {
  GridPointerState& p = pointer_;
  if (p.oleDragging) p.droppedHere = true;
  MouseMove(button, shift, x, y);
  if (p.cellDownRaised) {
    p.cellDownRaised = false;
    if (p.pressedRow < TotalRows && p.pressedCol < TotalCols) host_.CellUp(PublicRow(p.pressedRow), PublicCol(p.pressedCol));
  }
  if (OleDropMode_ != kDropAutomatic) {
    if (OleDropMode_ == kDropManual) host_.OLEDragDrop(text, effect, button, shift, x, y);
    return false;
  }
  const GridCellHit hit = layout_.CellFromPoint(LayoutShape(), x, y);
  if (!hit.hit) return false;
  const Place target{ClampTo16(hit.row), ClampTo16(hit.col)};
  CellRecord(target).Text = std::move(text);
  if (p.oleDragging && (target.row != p.downRow || target.col != p.downCol)) p.dropStoredElsewhere = true;
  RedrawCell(target);
  return true;
}

void QuelGrid::EditorDragDropped(std::string text, std::int32_t& effect, std::int16_t button, std::int16_t shift,
                                 std::int32_t x, std::int32_t y) {
  host_.OLEDragDrop(text, effect, button, shift, x, y);
  if (!editors_.Frame().Visible || !EditCellNamed()) return;
  // The box shows the cell as the host left it; that is no typing.
  const GridCellRecord* cell = FindCell({EditRow, EditCol});
  const std::string shown = cell != nullptr ? cell->Text : std::string();
  for (const GridEditorKind kind : {GridEditorKind::SingleLine, GridEditorKind::MultiLine, GridEditorKind::MultiLineRight}) {
    if (editors_.Editor(kind).Visible) editors_.Editor(kind).SetText(shown);
  }
  EditorsChanged();
}

}  // namespace quel
