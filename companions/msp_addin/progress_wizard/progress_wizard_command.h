#pragma once
// The add-in's "Progress Wizard" command: the active project's checks
// (tasks, saved, writable), whether it holds any progress to check, and the
// wizard over its saved file, shown by the caller's window.
#include <functional>

#include "platform/automation/dispatch.h"

namespace quel {

class IAddinHost;
class IPrompt;
class ShellPort;
class frmWizard;

// True, after telling the user, when no plain task has an actual start or
// starts before the status date.
bool HasNoProgress(Dispatch& project, IPrompt& prompt);

// `show` shows the prepared wizard modally; `unattended` runs it without
// showing it (the checks dialog's "without user input"). False when the
// checks ended the command before the wizard ran.
bool RunProgressWizard(IAddinHost& host, IPrompt& prompt, ShellPort& shell, Ref<Dispatch> application,
                       Ref<Dispatch> project, const std::function<void(frmWizard&)>& show, bool unattended = false);

}  // namespace quel
