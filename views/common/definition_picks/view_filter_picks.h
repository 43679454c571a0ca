#pragma once
// Saved filters applied to a view: a pick from the plan's filter menu, or a
// filter file chosen in the definition selector. Every view that filters
// answers them the same way, through its ApplyFilter (one undo step).
#include <filesystem>

namespace quel {

class CViewBase;
class IDefinitionDialogs;

inline constexpr int kChooseFilterCommand = 35954;

// Reads the filter file for the view's plan and applies it; false, with the
// view unchanged, when the file cannot be read (the reader says why).
bool ApplyFilterFile(CViewBase& view, const std::filesystem::path& file);
// A filter-menu command (1125-1174): the plan's menu gives the file; false
// when the menu holds no file for the id.
bool ApplyFilterMenuPick(CViewBase& view, int id);
// The selector for filters, then the chosen file; false on Cancel.
bool ChooseAndApplyFilter(CViewBase& view, IDefinitionDialogs& dialogs);

}  // namespace quel
