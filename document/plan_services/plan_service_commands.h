#pragma once
// The plan's service commands on its command target: the link integrity
// check (Ctrl+Alt+Shift+F12, reporting a sound plan too, repairing
// nothing) and Organize.
namespace quel {

class CBrenmoDoc;
class CommandTarget;

inline constexpr int kCheckLinkIntegrityCommand = 33271;
inline constexpr int kOrganiseCommand = 33634;

void RegisterPlanServiceCommands(CommandTarget& target, CBrenmoDoc& plan);

}  // namespace quel
