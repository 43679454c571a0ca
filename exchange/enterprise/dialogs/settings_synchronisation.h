#pragma once
// "Synchronize Varendel Data" of the import settings in settings mode: the
// bridge made, the planner logs on, the bridge connects, and the stored
// field lists of that database are rebuilt from it (global code types only).
#include <filesystem>
#include <functional>

namespace quel {
class ApplicationContext;
}

namespace quel::enterprise {

class VantryLoginModel;

struct SettingsSynchronisationRun {
  ApplicationContext& context;
  // Shows the logon; true for OK.
  std::function<bool(VantryLoginModel&)> login;
  std::filesystem::path workingFolder;
};

// True when the field lists were rebuilt ("Synchronization Complete." shown);
// false when cancelled or failed (the cause shown, the profile untouched).
bool SynchroniseDefaultMappings(const SettingsSynchronisationRun& run);

}  // namespace quel::enterprise
