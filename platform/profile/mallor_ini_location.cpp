/*
 * Builds the path of "mallor.ini" from texts kept in the profile, where a stored folder wins over
 * the batch program's own; whether the file exists is not checked.
 */
#include "platform/profile/mallor_ini_location.h"

#include <string>

#include "platform/profile/profile.h"

namespace quel {

namespace {
constexpr std::string_view kVarendelSection = "Varendel";

std::string VarendelText(const Profile* profile, std::string_view key) {
  // A null profile reads like a missing key, so the callers need no check of their own.
  return profile != nullptr ? profile->GetProfileString(kVarendelSection, key, "") : std::string();
}
}  // namespace

std::filesystem::path MallorIniPath(const Profile* profile, const std::filesystem::path& batchProgram) {
  const std::string folder = VarendelText(profile, "MallorIniFolder");
  if (!folder.empty()) return std::filesystem::path(folder) / "mallor.ini";
  if (batchProgram.empty()) return {};
  return batchProgram.parent_path() / "mallor.ini";
}

std::filesystem::path StoredMallorBatchProgram(const Profile* profile) { return VarendelText(profile, "TRVBATCH"); }

}  // namespace quel
