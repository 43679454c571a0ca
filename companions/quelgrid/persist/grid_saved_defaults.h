#pragma once
// Where the defaults every new grid starts from are kept: the per-user
// application settings of "zuz grid" (section "properties", key "value"),
// beside its "flag" section, which a grid going away removes.
#include <string>
#include <string_view>

namespace quel {

class ApplicationSettings;
class QuelGrid;

inline constexpr std::string_view kGridSettingsApplication = "zuz grid";

// Empty when nothing was saved or the store cannot be read.
std::string ReadSavedGridDefaults(const ApplicationSettings& settings);
// The grid's values as the saved defaults; false when the store cannot be written.
bool SaveGridDefaults(ApplicationSettings& settings, const QuelGrid& grid);
// The grid's end as a control: its tables released and the "flag" section
// gone (whether or not there was one).
void TerminateGrid(QuelGrid& grid, ApplicationSettings& settings);

}  // namespace quel
