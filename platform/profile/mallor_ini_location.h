#pragma once
// Where the older planner's own settings file "mallor.ini" lies, as the
// program and the companions look for it.
#include <filesystem>

namespace quel {

class Profile;

// "mallor.ini" in the profile's Varendel/MallorIniFolder, else beside the
// batch program (empty when neither is known).
std::filesystem::path MallorIniPath(const Profile* profile, const std::filesystem::path& batchProgram);

// The batch program the profile keeps (Varendel/TRVBATCH); empty without one.
std::filesystem::path StoredMallorBatchProgram(const Profile* profile);

}  // namespace quel
