/*
 * Builds the path of the Samples folder and tells whether it exists; a failed check counts as no
 * folder.
 */
#include "app/shell/program_folder_rules.h"

#include <system_error>

namespace quel {

std::filesystem::path SamplesFolder(const std::filesystem::path& programFolder) { return programFolder / "Samples"; }

bool CanOpenSamples(const std::filesystem::path& programFolder) {
  std::error_code error;
  return std::filesystem::is_directory(SamplesFolder(programFolder), error);
}

}  // namespace quel
