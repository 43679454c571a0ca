/*
 * Picks the database file: the profile's choice is returned as it stands, without a look at the
 * disk, and otherwise the user's copy of the sample, created when first needed.
 */
#include "exchange/openplan/openplan_database_location.h"

#include "exchange/openplan/openplan_sqlite.h"
#include "platform/files/user_folders.h"
#include "platform/profile/profile.h"

namespace quel::openplan {

std::filesystem::path UserOpenPlanSample() { return DataHome() / "quellarion" / "OpenPlan" / kOpenPlanSampleName; }

std::filesystem::path OpenPlanDatabaseFile(const Profile* profile, const std::filesystem::path& programFolder) {
  if (profile != nullptr) {
    const std::string chosen = profile->GetProfileString("OpenPlan", "Database");
    if (!chosen.empty()) return chosen;
  }
  const std::filesystem::path copy = UserOpenPlanSample();
  std::error_code error;
  if (std::filesystem::exists(copy, error)) return copy;
  // The program folder is read-only once installed: the user writes into a
  // copy of their own.
  const std::filesystem::path sample = programFolder / "Samples" / kOpenPlanSampleName;
  std::filesystem::create_directories(copy.parent_path(), error);
  // The copy is made under a second name and renamed once complete. A copy cut short stays a .part
  // file, which the exists test above does not take for the database and the next try overwrites.
  std::filesystem::path partial = copy;
  partial += ".part";
  if (!std::filesystem::copy_file(sample, partial, std::filesystem::copy_options::overwrite_existing, error) ||
      (std::filesystem::rename(partial, copy, error), error))
    throw OpenPlanSqlError("Cannot copy the sample Open Plan database " + sample.string() + " to " + copy.string() +
                           ": " + error.message());
  return copy;
}

}  // namespace quel::openplan
