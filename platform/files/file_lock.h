#pragma once
// An advisory lock (flock) on a lock file, held until the object goes away.
// Each acquisition opens the file anew, so two objects in one process exclude
// each other just as two processes do.
#include <filesystem>
#include <string>

#include "platform/files/file_descriptor.h"

namespace quel {

class FileLock {
 public:
  enum class Mode { Shared, Exclusive };

  // Opens the lock file (creating it with mode 0600) and waits for the lock.
  // On failure `error` names the file and what failed.
  bool Acquire(const std::filesystem::path& lockFile, Mode mode, std::string& error);
  void Release() { fd_.Reset(); }
  bool IsHeld() const { return fd_.IsOpen(); }

 private:
  FileDescriptor fd_;
};

}  // namespace quel
