#pragma once
// Direct reads and writes of registry text values, as the program makes them
// on another platform. The current user's values are profile values: the key
// path becomes the section, and a path under the program's own profile key
// ("Software\Quellarion Software\quellarion8x\...") names that section of the
// profile. Machine-wide values are read from the same file form in the first
// system configuration folder that holds one ("Quellarion Software/
// quellarion8x.ini" below a folder of $XDG_CONFIG_DIRS); they are never
// written, so a machine-wide write fails as a key that cannot be opened does.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class Profile;

// The machine-wide file; empty when no system folder holds one.
std::filesystem::path MachineProfileFile();

// The value; the default when it is missing or too long for the reader's
// buffer (520 bytes of UTF-16 with its terminating null for the user,
// 500 for the machine).
std::string GetUserRegString(const Profile& profile, std::string_view key, std::string_view valueName,
                             std::string_view defaultValue);
std::string GetMachineRegString(std::string_view key, std::string_view valueName, std::string_view defaultValue);

// Whether the machine-wide key exists (as a section of its own or the
// parent of one).
bool MachineRegKeyExists(std::string_view key);

// Writes the text value; a failure tells the user "ERROR - Could not open
// registry." and then "ERROR - Could not write to registry" (both, as the
// write cannot follow an open that failed) and gives false.
bool SetRegString(ApplicationContext& context, std::string_view key, std::string_view valueName,
                  std::string_view text, bool machineWide);

}  // namespace quel
