/*
 * Writes the profile values that mark a run and resets them at a clean end. BeginRunRecord belongs
 * at the start and WriteCleanShutdown at the end: a run that never gets to the latter leaves its
 * mark in Shutdown/OK for the next start to find.
 */
#include "app/shell/run_profile_values.h"

#include "app/string_ids.h"
#include "core/resource_strings.h"

namespace quel {

namespace {
constexpr int kAutoSaveRecordsDeletedAtExit = 10;
}  // namespace

void WriteStartValues(Profile& profile, const std::string& version, const std::filesystem::path& programFolder) {
  profile.WriteProfileString("", "Version", version);
  profile.WriteProfileString("Network", "Exe_Path", programFolder.string());
}

void WriteRunningMarker(Profile& profile, long processId) {
  profile.WriteProfileString("hwnd", "main", std::to_string(processId));
}

void DeleteEnterpriseDirect(Profile& profile) {
  profile.DeleteValue(LoadResString(kStrToolMenuSection), "Direct");
}

int BeginRunRecord(Profile& profile) {
  // Read before the 1 is written, or the last run's value would be lost. The default 0 makes a
  // first run look like one after a clean end.
  const int unclean = profile.GetProfileInt("Shutdown", "OK", 0);
  profile.WriteProfileInt("Shutdown", "OK", 1);
  return unclean;
}

void WriteCleanShutdown(Profile& profile) {
  profile.WriteProfileInt("Shutdown", "OK", 0);
  profile.WriteProfileString("hwnd", "main", "0");
  for (int record = 1; record <= kAutoSaveRecordsDeletedAtExit; ++record)
    profile.DeleteSection(AutoSavedPlanSection(record));
}

std::string AutoSavedPlanSection(int number) { return "AutoSavedPlan" + std::to_string(number); }

std::string MainFrameTitle(const std::string& productName, const Profile& profile) {
  if (profile.GetProfileInt("BlackBox", "Running", 0) != 0)
    return productName + " <<<Support logging on>>>";
  return productName;
}

}  // namespace quel
