/*
 * Starts the program: tunes the allocator before the application object exists, then passes on the
 * arguments and the program folder.
 */
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/brenmo_app.h"
#include "platform/allocator_tuning.h"

namespace {
// The folder of the running executable: the program folder.
std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable link, the name the program was started by is resolved against the current
  // folder.
  if (error)
    self = std::filesystem::absolute(argv0, error);
  return self.parent_path();
}
}  // namespace

int main(int argc, char** argv) {
  quel::TuneAllocatorForThreads();
  // Leaves out argv[0].
  std::vector<std::string> arguments(argv + 1, argv + argc);
  quel::CBrenmoApp app(std::move(arguments), ProgramFolder(argv[0]));
  return app.Run(argc, argv);
}
