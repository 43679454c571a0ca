/*
 * Turns the autosave records in the profile into a list of backups worth offering, and reopens the
 * one chosen. Each numbered section gives a title and two paths, and the files' modification times
 * decide what is listed. RestoreBackup then opens the backup through PlanOpener and cuts the new
 * plan loose from the backup's path.
 */
#include "app/plans/plan_recovery.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/plans/plan_opener.h"
#include "app/shell/run_profile_values.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {
// The file's modification time; none for a missing file.
std::optional<std::filesystem::file_time_type> ModifiedTime(const std::string& path) {
  // Errors are collected rather than thrown: an unreadable time counts the same as a missing file.
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return std::nullopt;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return time;
}

// A missing file counts as earlier than any existing one.
bool IsLater(const std::optional<std::filesystem::file_time_type>& a,
             const std::optional<std::filesystem::file_time_type>& b) {
  // With both files missing the answer is false, so such a record does not count as newer.
  if (!a) return false;
  return !b || *a > *b;
}
}  // namespace

std::vector<RecoveryEntry> ReadRecoveryList(const Profile& profile, int recordCount, bool autoSaveOn) {
  std::vector<RecoveryEntry> entries;
  if (!autoSaveOn) return entries;
  struct Found {
    RecoveryEntry entry;
    std::optional<std::filesystem::file_time_type> planTime;
    std::optional<std::filesystem::file_time_type> backupTime;
  };
  // The records are gathered in full first, because whether the list is shown at all depends on
  // all of them together.
  std::vector<Found> records;
  for (int i = 1; i <= recordCount; ++i) {
    const std::string section = AutoSavedPlanSection(i);
    Found found;
    found.entry = {profile.GetProfileString(section, "OrigTitle", ""), profile.GetProfileString(section, "OrigPath", ""),
                   profile.GetProfileString(section, "BackupPath", "")};
    found.planTime = ModifiedTime(found.entry.origPath);
    found.backupTime = ModifiedTime(found.entry.backupPath);
    records.push_back(std::move(found));
  }
  // One strictly newer backup opens the list for the others. Say record 1 has a plan of 10:00 and
  // a backup of 10:05, and record 2 has both at 9:00: the result is record 2, then record 1. With
  // record 2 alone it would be empty.
  bool anyNewer = false;
  for (const Found& record : records) anyNewer = anyNewer || IsLater(record.backupTime, record.planTime);
  if (!anyNewer) return entries;
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    // Equal times pass here, but a record without a backup file is left out even when its plan is
    // missing too.
    if (record->backupTime && !IsLater(record->planTime, record->backupTime)) entries.push_back(record->entry);
  }
  return entries;
}

CBrenmoDoc* RestoreBackup(PlanOpener& opener, const RecoveryEntry& entry) {
  CBrenmoDoc* plan = opener.OpenBackup(entry.backupPath);
  if (plan == nullptr) return nullptr;
  // Untitled releases the plan's hold on the backup and forgets its path.
  plan->MakeUntitled();
  plan->SetTitle("Restored " + entry.title);
  plan->SetModifiedAndUpdate(false, true, false, nullptr, 0);
  return plan;
}

}  // namespace quel
