/*
 * Loads and stores a grid's column widths as one profile integer per column; both directions build
 * the key alike, so they must be given the same section and prefix.
 */
#include "platform/grid/grid_column_widths.h"

#include <string>

#include "platform/grid/grid_cell_model.h"
#include "platform/profile/profile.h"

namespace quel {

std::vector<int> ReadGridColumnWidths(const Profile& profile, std::string_view section, std::string_view keyPrefix,
                                      int count, int missing) {
  std::vector<int> widths;
  for (int column = 0; column < count; ++column)
    widths.push_back(profile.GetProfileInt(section, std::string(keyPrefix) + std::to_string(column), missing));
  return widths;
}

void WriteGridColumnWidths(Profile& profile, std::string_view section, std::string_view keyPrefix,
                           const GridCellModel& grid, int count) {
  // Stops at the grid's own columns, since GetColumnWidth gives 0 beyond them and that would be
  // stored as a width.
  for (int column = 0; column < count && column < grid.ColumnCount(); ++column)
    profile.WriteProfileInt(section, std::string(keyPrefix) + std::to_string(column), grid.GetColumnWidth(column));
}

}  // namespace quel
