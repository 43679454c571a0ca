#pragma once
// What the grid remembers between the mouse's and the keyboard's events:
// the cell under the pointer, the press, the resize under way and the
// type-ahead of list combos. Rows and columns are internal indexes.
#include <cstdint>
#include <string>

#include "companions/quelgrid/model/grid_host.h"

namespace quel {

struct GridPointerState {
  static constexpr std::int16_t kNone = -32767;
  std::int16_t lastButton = 0;
  std::int16_t hitRow = 0, hitCol = 0;  // under the pointer; may be covered by a span
  std::int16_t hoverRow = kNone, hoverCol = kNone;  // the master that got CellOver
  bool offCells = false;
  std::int16_t borderRow = kNone, borderCol = kNone;
  GridSizer sizer = GridSizer::None;
  bool resizingCol = false, resizingRow = false;
  std::int16_t sizingCol = 0, sizingRow = 0;
  std::int32_t sizingOriginY = 0;
  std::int16_t downRow = 0, downCol = 0;        // the hit cell at the last left press
  std::int16_t pressedRow = 0, pressedCol = 0;  // its master
  bool mouseDownOnCell = false;
  bool cellDownRaised = false;  // shows a pressed button cell held
  bool buttonCellDown = false;
  bool clickArmed = false;
  bool doubleClicked = false;
  std::int16_t anchorRow = 0, anchorCol = 0;
  bool oleDragging = false;
  bool droppedHere = false;          // this drag ended on this grid
  bool dropStoredElsewhere = false;  // and its text went into another cell
  std::string comboSearch;
  std::string comboLastText;

  bool Hovering() const { return hoverRow != kNone && hoverCol != kNone; }
};

}  // namespace quel
