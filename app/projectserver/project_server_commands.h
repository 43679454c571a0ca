#pragma once
// File > Microsoft Project's Project Server commands: "Open &Server
// Project..." opens a project of the server as a new plan, "&Edit Server
// Logon ..." edits the stored logon.
namespace quel {

class CBrenmoApp;
class CommandTarget;

inline constexpr int kOpenServerProjectCommand = 33312;
inline constexpr int kEditServerLogonCommand = 33314;

void RegisterProjectServerCommands(CBrenmoApp& app, CommandTarget& target);

}  // namespace quel
