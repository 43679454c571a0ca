/*
 * Classifies and derives paths from their text alone, without asking the disk, so a path to a
 * missing file gets an answer too.
 */
#include "app/plans/plan_open_rules.h"

#include <array>

#include "core/text.h"

namespace quel {

namespace {
constexpr std::array<std::string_view, 5> kNativeEndings = {".PLAN", ".QLA", ".PLN", ".ORM", ".MCA"};
constexpr std::string_view kRefusedEnding = "VUE";
}  // namespace

PlanPathKind ClassifyPlanPath(const std::filesystem::path& path) {
  const std::string upperText = MakeUpper(path.string());
  const std::string_view upper = upperText;
  if (upper.ends_with(kRefusedEnding)) return PlanPathKind::Refused;
  for (std::string_view ending : kNativeEndings) {
    if (upper.ends_with(ending)) return PlanPathKind::Native;
  }
  return PlanPathKind::Import;
}

std::filesystem::path CopyOfPlanPath(const std::filesystem::path& path, std::string_view copyTitle) {
  return path.parent_path() / std::string(copyTitle);
}

std::string PlanFolderText(const std::filesystem::path& path) {
  // A root such as "/" keeps its one character, and a bare file name gives an empty folder.
  std::string folder = path.parent_path().string();
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

bool IsPathBelowFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::string base = TrimRight(folder.string(), "/\\");
  const std::string text = path.string();
  // Without the empty test an empty folder would match as the start of any path.
  if (base.empty() || !StartsWithNoCase(text, base)) return false;
  // A separator must follow: with the folder /plans, the path /plans2/a.plan starts alike but goes
  // on with 2, so it is outside. The folder's own path gives false too.
  return text.size() > base.size() && (text[base.size()] == '/' || text[base.size()] == '\\');
}

}  // namespace quel
