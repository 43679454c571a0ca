#pragma once
// The entries an installation adds to the register window's menus:
// report definitions to the Reports menu ("RiskRegister/CustomReports.xml")
// and module macros to the Custom menu ("RiskRegister/CustomMods.xml"),
// both in the program folder and read again at every menu opening.
#include <filesystem>
#include <string>
#include <vector>

#include "register/window/register_window_host.h"

namespace quel {

inline constexpr int kFirstCustomReport = 35700;
inline constexpr int kCustomReportCount = 50;
inline constexpr int kFirstCustomModule = 35890;
inline constexpr int kCustomModuleCount = 20;

bool IsCustomReportCommand(int id);
bool IsCustomModuleCommand(int id);

// The report entries that get menu items; `files` gets one text per
// position (kCustomReportCount), the resolved report file of each entry
// shown and empty for the others. A missing or broken file gives none.
std::vector<RegisterMenuEntry> ReadCustomReports(const std::filesystem::path& programFolder,
                                                 std::vector<std::string>& files);
// The module entries, the same way; each text is "module;macro".
std::vector<RegisterMenuEntry> ReadCustomModules(const std::filesystem::path& programFolder,
                                                 std::vector<std::string>& modules);

}  // namespace quel
