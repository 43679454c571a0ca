#pragma once
// The sheets a new plan window starts with: none when the program folder
// holds "DefaultViews.views" (the layout then comes from there, not from
// here), else "Default Gantt" (a barchart above a resource graph) and
// "Default Gantt 2" (a barchart).
#include <filesystem>
#include <string_view>

namespace quel {

class CQuelTabView;

inline constexpr std::string_view kDefaultViewsFileName = "DefaultViews.views";

// programFolder: the program's folder (empty: none).
void ApplyDefaultViews(CQuelTabView& window, const std::filesystem::path& programFolder);

}  // namespace quel
