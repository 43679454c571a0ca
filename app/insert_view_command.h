#pragma once
// Insert View... of the plan menu: puts a new view into the active sheet of
// the active plan window, or on a sheet of its own. Until the definition
// selector exists the user picks among the view kinds the program draws.
namespace quel {

class CBrenmoApp;

void RegisterInsertViewCommand(CBrenmoApp& app);

}  // namespace quel
