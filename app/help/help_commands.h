#pragma once
// The Help menu's commands below Contents, handled by the application with
// or without a plan: support recording, the program's folders and
// initialisation file, the web and feedback pages, About, and the empty
// commands of the group.
namespace quel {

class CBrenmoApp;
class CommandTarget;

void RegisterHelpCommands(CBrenmoApp& app, CommandTarget& target);

// At start: the stored-view file kinds for the desktop, the enterprise
// tools entry when its interface is installed, and the support recording
// the initialisation file asks to start always.
void RegisterWithSurroundings(CBrenmoApp& app);

}  // namespace quel
