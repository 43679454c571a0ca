#pragma once
// What a path says about how a plan file opens, and the paths and folders
// an open derives from it.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

enum class PlanPathKind {
  Native,   // read by the plan document
  Import,   // another planner's format, read by the import
  Refused,  // a view file: opens nothing
};

// By the file's ending, in any letter case: ".plan", ".qla", ".pln", ".orm"
// and ".mca" are native, a name ending in "vue" is refused, the rest are
// imported. The dot counts: "uniform" is not a native name.
PlanPathKind ClassifyPlanPath(const std::filesystem::path& path);

// The path of a plan opened as a copy: only the file name changes, to
// `copyTitle`; folders of the same name keep theirs.
std::filesystem::path CopyOfPlanPath(const std::filesystem::path& path, std::string_view copyTitle);

// The folder of the plan file, without a trailing separator (the plan's
// LastSavedPath).
std::string PlanFolderText(const std::filesystem::path& path);

// The path lies in the folder or below it; letter case does not count.
bool IsPathBelowFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace quel
