/*
 * Maps named settings to registry values of the current user below one profile key, with numbers
 * read as text and converted. Reads and writes both check for an empty key first, since the subkey
 * would otherwise be joined to nothing.
 */
#include "companions/support_capture/black_box_values.h"

#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "platform/profile/registry_values.h"

namespace quel {

std::string BlackBoxValues::Read(std::string_view subKey, std::string_view name, std::string_view defaultValue) const {
  if (key_.empty()) return std::string(defaultValue);
  return GetRegValue(RegistryRoot::CurrentUser, key_ + "\\" + std::string(subKey), name, defaultValue);
}

// Writes a DWORD, always under "BlackBox"; text needs its own path, as in WriteLogSavePath.
void BlackBoxValues::WriteNumber(std::string_view name, long long value) const {
  if (key_.empty()) return;
  SetRegValue(RegistryRoot::CurrentUser, key_ + "\\BlackBox", name, kRegDword, RegistryArgument(value));
}

// Reads the value "main" in the subkey "hwnd", not the "HWnd" value under "BlackBox" that
// WriteWindow sets.
std::int64_t BlackBoxValues::MainWindow() const { return ToLong(Read("hwnd", "main", "0")); }
std::string BlackBoxValues::ExePath() const { return Read("Network", "Exe_Path", ""); }

std::string BlackBoxValues::OthersFolder() const {
  const std::string folder = ExePath();
  // Without this test an empty path would become "/Others", a folder at the root.
  return folder.empty() ? std::string() : folder + "/Others";
}

int BlackBoxValues::Stop() const { return ToLong(Read("BlackBox", "Stop", "0")); }
int BlackBoxValues::Running() const { return ToLong(Read("BlackBox", "Running", "0")); }
std::string BlackBoxValues::LogSavePath() const { return Read("BlackBox", "LogSavePath", ""); }

void BlackBoxValues::WriteRunning(int value) const { WriteNumber("Running", value); }
void BlackBoxValues::WriteStop(int value) const { WriteNumber("Stop", value); }
void BlackBoxValues::WriteWindow(std::int64_t handle) const { WriteNumber("HWnd", handle); }

void BlackBoxValues::WriteLogSavePath(std::string_view path) const {
  if (key_.empty()) return;
  SetRegValue(RegistryRoot::CurrentUser, key_ + "\\BlackBox", "LogSavePath", kRegSz, RegistryArgument(std::string(path)));
}

// Looks in the machine's part of the registry, so the answer does not depend on a profile key.
bool IsRecorderInstalled() { return !GetMachineRegString(kBlackBoxUninstallKey, "DisplayVersion", "").empty(); }

}  // namespace quel
