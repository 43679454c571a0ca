#pragma once
// The command range of the entries menu action files add (55000-57000):
// each runs the module method or program its action names. Also the macro
// security level the user keeps for plans with macros.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class MenuActionList;
class Profile;

enum class ModuleCommandRun { Nothing, AddInMethod, Program };

// Creates the module's class (ProgID project.className) through the
// process's class registry and calls the method by name without arguments;
// true when it ran and succeeded. Nothing is shown.
bool LaunchAddInMethod(const std::string& project, const std::string& className, const std::string& method);

using AddInLauncher = std::function<bool(const std::string&, const std::string&, const std::string&)>;

// Runs the first action bound to the id: its module method when it names a
// project, else its program (started in its folder, never through a shell,
// not waited for; a missing program starts nothing), else its COM method.
// Nothing is shown whatever the outcome.
ModuleCommandRun RunModuleCommand(const MenuActionList& actions, int id, const AddInLauncher& launchAddIn);

// A parameter text as the program's arguments: split at blanks, with double
// quotes holding blanks together.
std::vector<std::string> SplitProgramParameters(std::string_view text);

enum MacroSecurityLevel { kAlwaysWarn = 0, kWarnIfNotTrusted = 1, kNeverWarn = 2 };
int ReadMacroSecurity(const Profile& profile);
void WriteMacroSecurity(Profile& profile, int level);

}  // namespace quel
