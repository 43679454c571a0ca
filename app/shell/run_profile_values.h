#pragma once
// The profile values by which a run of the program announces itself to
// companion programs and to the next start: the version and program folder,
// the running main window, and whether the last run ended cleanly.
#include <filesystem>
#include <string>

#include "platform/profile/profile.h"

namespace quel {

// Version at the top level and Network/Exe_Path.
void WriteStartValues(Profile& profile, const std::string& version, const std::filesystem::path& programFolder);
// hwnd/main: the running program's marker, its process id.
void WriteRunningMarker(Profile& profile, long processId);
// The enterprise section's Direct value is deleted at every start.
void DeleteEnterpriseDirect(Profile& profile);
// Reads Shutdown/OK (0 after a clean end, else the number of plans the last
// run autosaved) and writes 1 until this run ends cleanly.
int BeginRunRecord(Profile& profile);
// A clean end: Shutdown/OK 0, hwnd/main "0", and the autosave records 1 to
// 10 deleted (higher ones stay).
void WriteCleanShutdown(Profile& profile);
// The profile section of autosave record `number` (from 1).
std::string AutoSavedPlanSection(int number);

// The main window title: the product name, with a note while the support
// logger runs (BlackBox/Running not 0).
std::string MainFrameTitle(const std::string& productName, const Profile& profile);

}  // namespace quel
