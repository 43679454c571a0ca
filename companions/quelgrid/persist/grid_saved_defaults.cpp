/*
 * Moves a grid's defaults text to and from one settings entry, unparsed, and ends a grid by
 * emptying it first and then deleting its flag section, whose result is not looked at.
 */
#include "companions/quelgrid/persist/grid_saved_defaults.h"

#include "companions/common/application_settings.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

std::string ReadSavedGridDefaults(const ApplicationSettings& settings) {
  return settings.GetSetting(kGridSettingsApplication, "properties", "value");
}

bool SaveGridDefaults(ApplicationSettings& settings, const QuelGrid& grid) {
  return settings.SaveSetting(kGridSettingsApplication, "properties", "value", grid.SavedDefaultsText());
}

void TerminateGrid(QuelGrid& grid, ApplicationSettings& settings) {
  grid.Terminate();
  settings.DeleteSetting(kGridSettingsApplication, "flag");
}

}  // namespace quel
