#include "tests/support/program_folder.h"

#include <system_error>

namespace quel {

// Takes the folder from the running executable's own link, empty when that is unreadable.
std::filesystem::path BuildProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace quel
