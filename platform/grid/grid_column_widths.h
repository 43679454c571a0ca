#pragma once
// Column widths of a grid kept in the profile: one key per column, made of
// a prefix and the column number from 0 ("Pwid0", "Col_Width-3").
#include <string_view>
#include <vector>

namespace quel {

class GridCellModel;
class Profile;

// The stored widths of `count` columns; `missing` where a key is absent.
std::vector<int> ReadGridColumnWidths(const Profile& profile, std::string_view section, std::string_view keyPrefix,
                                      int count, int missing);
// Writes the current width of the grid's first `count` columns.
void WriteGridColumnWidths(Profile& profile, std::string_view section, std::string_view keyPrefix,
                           const GridCellModel& grid, int count);

}  // namespace quel
