#pragma once
// Recovery after a run that did not end cleanly: the autosave records whose
// backup copy is newer than the plan it copies, and restoring one of them
// as a new, modified, untitled plan.
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;
class PlanOpener;
class Profile;

struct RecoveryEntry {
  std::string title;
  std::string origPath;
  std::string backupPath;
};

// Records 1 to `recordCount` whose backup exists and is not older than its
// plan file, the last record first; none when autosave is off or no backup
// is strictly newer than its plan (a missing plan counts as older).
std::vector<RecoveryEntry> ReadRecoveryList(const Profile& profile, int recordCount, bool autoSaveOn);

// Opens the backup as the plan "Restored <title>": modified, without a path
// (the next save asks for a name) and without a hold on the backup file.
// Null when the backup does not open.
CBrenmoDoc* RestoreBackup(PlanOpener& opener, const RecoveryEntry& entry);

}  // namespace quel
