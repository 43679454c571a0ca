#pragma once
// The application options in the profile (section "Options"; the undo
// buffer size in "Undo"). Loading fills defaults on a first run: the six
// folder settings come from the initialisation file's NewUserDefaults
// section, else from folders below the user's documents folder and the
// program folder, and are written back to the profile.
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class Profile;

// Reads the options into context.options, sets the current plan and others
// folders, and makes the program's private temporary folder. `version` is
// the program's version text ("beta" in it marks a beta folder name).
void LoadOptions(ApplicationContext& context, Profile& profile, std::string_view version);
// Writes the options the system options dialog edits; false when the
// profile could not be written.
bool SaveOptions(const ApplicationContext& context, Profile& profile);

// On for "TRUE" in any letter case, off for anything else.
bool TextBooleanIsOn(std::string_view text);
// The folder without its trailing '\' and '/'.
std::string StripTrailingSeparators(std::string folder);

}  // namespace quel
