#pragma once
// The checks every add-in command makes of the active project before it
// works on the file: it has tasks, it is saved (edits included), and, when
// asked, it can be written; and the file path of a project's full name.
#include <string>
#include <string_view>

namespace quel {

class IAddinHost;
class IPrompt;

bool ProjectHasTasks(IAddinHost& host, IPrompt& prompt);
bool EnsureProjectSaved(IAddinHost& host, IPrompt& prompt);
bool EnsureProjectWritable(IAddinHost& host, IPrompt& prompt);
// Stops at the first check that fails.
bool CheckActiveProject(IAddinHost& host, IPrompt& prompt, bool checkReadOnly);

// A project of a project database ("<C:\Plans\Site.MPD>\Phase 1") gives the
// database's path; any other full name is returned unchanged.
std::string ProjectFilePath(std::string_view fullName);

}  // namespace quel
