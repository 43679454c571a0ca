/*
 * Points XDG_RUNTIME_DIR at a newly made directory for the life of one object, then restores the
 * earlier value. The environment is shared by the whole process, so objects whose lives overlap
 * must end in reverse order.
 */
#pragma once
// The import's folders go to a temporary runtime folder for a benchmark,
// never to the user's own.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace quel {

class TemporaryRuntimeFolder {
 public:
  TemporaryRuntimeFolder() {
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) previous_ = previous;
    std::string pattern = (std::filesystem::temp_directory_path() / "quel-import-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  ~TemporaryRuntimeFolder() {
    // A variable that was not set before is removed again, not left empty.
    if (previous_)
      ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // The error_code overload reports a failed removal without throwing from the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  TemporaryRuntimeFolder(const TemporaryRuntimeFolder&) = delete;
  TemporaryRuntimeFolder& operator=(const TemporaryRuntimeFolder&) = delete;

 private:
  std::optional<std::string> previous_;
  std::filesystem::path folder_;
};

}  // namespace quel
