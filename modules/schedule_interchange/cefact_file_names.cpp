/*
 * Derives the target paths of an import and an export from the file the user chose, as text only,
 * without touching the disk.
 */
#include "modules/schedule_interchange/cefact_file_names.h"

#include <filesystem>

namespace quel::cefact {

namespace {
constexpr std::string_view kExportExtension = ".xml";
}

std::string FileBaseName(std::string_view path) {
  // The folder is cut off first, so a dot in it is not taken for the extension: "a.b/plan" gives
  // "plan".
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string ImportedPlanPath(std::string_view plansFolder, std::string_view chosenFile) {
  return (std::filesystem::path(plansFolder) / (FileBaseName(chosenFile) + ".plnx")).string();
}

std::string ExportTargetPath(std::string_view chosen) {
  if (chosen.empty()) return {};
  std::string target(chosen);
  if (!target.ends_with(kExportExtension)) target += kExportExtension;
  return target;
}

}  // namespace quel::cefact
