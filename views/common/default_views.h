#pragma once
// The sheets a new plan window starts with. When the program folder holds
// "DefaultViews.views" (a saved workspace) the window takes its sheets;
// without that file, or when it cannot be read (the user is told why) or
// holds no sheet, the window gets "Default Gantt" (a barchart above a
// resource graph) and "Default Gantt 2" (a barchart).
#include <filesystem>
#include <string_view>

namespace quel {

class CQuelTabView;

inline constexpr std::string_view kDefaultViewsFileName = "DefaultViews.views";

// programFolder: the program's folder (empty: none). Loading the file
// leaves no undo step and does not mark the plan modified.
void ApplyDefaultViews(CQuelTabView& window, const std::filesystem::path& programFolder);

}  // namespace quel
