#pragma once
// Which database the stand-in logs in to: the profile's "OpenPlan" /
// "Database" when set, else the user's own copy of the shipped sample
// (Samples/Open Plan Sample.sqlite), made from the program folder's copy
// when the user has none yet.
#include <filesystem>

namespace quel {
class Profile;
}

namespace quel::openplan {

inline constexpr const char* kOpenPlanSampleName = "Open Plan Sample.sqlite";

// $XDG_DATA_HOME/quellarion/OpenPlan/Open Plan Sample.sqlite.
std::filesystem::path UserOpenPlanSample();
// Throws OpenPlanSqlError when the user's copy is missing and cannot be made.
std::filesystem::path OpenPlanDatabaseFile(const Profile* profile, const std::filesystem::path& programFolder);

}  // namespace quel::openplan
