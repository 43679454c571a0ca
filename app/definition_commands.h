#pragma once
// The plan window's filter and sort commands: the managers of the filter and
// sort libraries ("&Filter...", "&Sort..." F4) on the active view, Filter
// Now, Sort Now and Ignore Filter of the Gantt view, the entries of the
// saved-filter and saved-sort menus, which apply their file to the view, and
// the pick of a saved filter in the definition selector. Also the plan's
// user field definitions: Plan > "&Task User Fields...".
namespace quel {

class CBrenmoApp;

inline constexpr int kFilterCommand = 33066;
inline constexpr int kSortCommand = 33067;
inline constexpr int kFilterNowCommand = 33192;
inline constexpr int kSortNowCommand = 33193;
inline constexpr int kIgnoreFilterCommand = 33199;
inline constexpr int kTaskUserFieldsCommand = 33645;

void RegisterDefinitionCommands(CBrenmoApp& app);

}  // namespace quel
