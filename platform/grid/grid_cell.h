#pragma once
// One cell of a grid and the cell types the program adds to the plain text
// cell. Types are named as their classes are created by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "core/dates/ole_date_time.h"

namespace quel {

enum class GridCellType : std::uint8_t { plain, combo, calendar, checkBox, colour, dateTime, task };

// The type of a cell class name ("CGridCell", "CGridCellCombo",
// "CGridCellCheckBox", ...); none when the name is not a cell class.
std::optional<GridCellType> GridCellTypeOfClass(std::string_view className);
std::string_view GridCellClassName(GridCellType type);

// Types that stay when the focus leaves them; all others turn back into
// plain cells.
bool KeepsTypeOnFocusLoss(GridCellType type);

inline constexpr ColourRef kWhiteCell = 0xFFFFFF;
inline constexpr unsigned kCellFormatCentre = 1;

struct GridCell {
  GridCellType type = GridCellType::plain;
  std::string text;
  std::int64_t itemData = 0;
  bool readOnly = false;
  // Text alignment and layout flags (kText* of the canvas).
  unsigned format = 0;
  // None: the grid's default cell background.
  std::optional<ColourRef> background;
  // The drop-down choices of a combo cell.
  std::vector<std::string> choices;
  // Check box cells.
  bool checked = false;
  bool withText = false;
  // Date cells: only the date is edited, not the time.
  bool dateOnly = false;
  // Date cells may also hold a date-time value, shown as a date or, in the
  // time style, as a time of day.
  OleDateTime time;
  bool timeStyle = false;
  // Date cells: the date is read and shown as a finish (the end of its
  // day rather than the start).
  bool finishSense = false;
  // Task cells: handed to the task editor ("LinksDialog").
  std::string context;
  // None: the grid's default text colour.
  std::optional<ColourRef> textColour;

  // Everything but the type, so that a cell can change its type and keep
  // its contents.
  void CopyContentsFrom(const GridCell& other);
};

}  // namespace quel
