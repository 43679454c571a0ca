#pragma once
// Insert View... of the plan menu: puts a new view into the active sheet of
// the active plan window, or on a sheet of its own: a stored view picked in
// the definition selector. While neither library holds a view file, a new
// view of a kind the program draws is offered instead.
namespace quel {

class CBrenmoApp;

void RegisterInsertViewCommand(CBrenmoApp& app);
// Replace View... while neither library holds a view file: the active view
// gives way to a new view of the kind chosen, as one undo step.
void ReplaceViewWithoutDefinitions(CBrenmoApp& app);

}  // namespace quel
