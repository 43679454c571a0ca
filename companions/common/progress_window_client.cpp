#include "companions/common/progress_window_client.h"

#include <string>
#include <vector>

#include "companions/common/application_settings.h"
#include "platform/outside_program.h"

namespace quel {

void StartProgressWindow(ApplicationSettings& store, std::string_view label, std::int64_t windowHandle,
                         std::int64_t ownerProcessId, const std::filesystem::path& programFolder) {
  store.SaveSettings(kProgressApplication, kProgressSection,
                     {{"Running", "1"},
                      {"Label", std::string(label)},
                      {"ParentHwnd", std::to_string(ownerProcessId)},
                      {"WndHandle", std::to_string(windowHandle)}});
  std::string reason;
  StartDetachedProgram(programFolder / kProgressProgramName, {}, programFolder, reason);
}

void StartProgressWindow(std::string_view label, std::int64_t windowHandle, std::int64_t ownerProcessId,
                         const std::filesystem::path& programFolder) {
  ApplicationSettings store;
  StartProgressWindow(store, label, windowHandle, ownerProcessId, programFolder);
}

void StopProgressWindow(ApplicationSettings& store) { store.SaveSetting(kProgressApplication, kProgressSection, "Running", "0"); }

void StopProgressWindow() {
  ApplicationSettings store;
  StopProgressWindow(store);
}

}  // namespace quel
