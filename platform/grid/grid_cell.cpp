/*
 * Translates between cell types and class names through one table, so both directions agree, and
 * holds the rules for a cell's type on focus loss and on copying.
 */
#include "platform/grid/grid_cell.h"

#include <array>
#include <utility>

namespace quel {
namespace {

// Names are compared exactly, case included. A type added here needs the array size raised too;
// one left out gets an empty name from GridCellClassName.
constexpr std::array<std::pair<GridCellType, std::string_view>, 7> kClassNames{{
    {GridCellType::plain, "CGridCell"},
    {GridCellType::combo, "CGridCellCombo"},
    {GridCellType::calendar, "CGridCellCalendar"},
    {GridCellType::checkBox, "CGridCellCheckBox"},
    {GridCellType::colour, "CGridCellColour"},
    {GridCellType::dateTime, "CGridCellDateTime"},
    {GridCellType::task, "CGridCellTask"},
}};

}  // namespace

std::optional<GridCellType> GridCellTypeOfClass(std::string_view className) {
  for (const auto& [type, name] : kClassNames) {
    if (name == className) return type;
  }
  return std::nullopt;
}

std::string_view GridCellClassName(GridCellType type) {
  for (const auto& [known, name] : kClassNames) {
    if (known == type) return name;
  }
  return {};
}

bool KeepsTypeOnFocusLoss(GridCellType type) {
  switch (type) {
    case GridCellType::checkBox:
    case GridCellType::colour:
    case GridCellType::dateTime:
    case GridCellType::calendar:
    case GridCellType::task:
      return true;
    case GridCellType::plain:
    case GridCellType::combo:
      return false;
  }
  return false;
}

void GridCell::CopyContentsFrom(const GridCell& other) {
  // The assignment brings the other cell's type along, so this cell's own is set aside first and
  // put back after.
  const GridCellType keep = type;
  *this = other;
  type = keep;
}

}  // namespace quel
