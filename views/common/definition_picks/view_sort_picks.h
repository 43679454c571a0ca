#pragma once
// Saved sorts applied to a view: a pick from the plan's sort menu, or a sort
// file chosen in the definition selector, each applied through the view's
// ApplySort (one undo step).
#include <filesystem>

namespace quel {

class CViewBase;
class IDefinitionDialogs;

inline constexpr int kChooseSortCommand = 35956;

// Reads the sort file for the view's plan and applies it; false, with the
// view unchanged, when the file cannot be read (the reader says why).
bool ApplySortFile(CViewBase& view, const std::filesystem::path& file);
// A sort-menu command: the plan's menu gives the file; false when the menu
// holds no file for the id.
bool ApplySortMenuPick(CViewBase& view, int id);
// The selector for sorts, then the chosen file; false on Cancel.
bool ChooseAndApplySort(CViewBase& view, IDefinitionDialogs& dialogs);

}  // namespace quel
