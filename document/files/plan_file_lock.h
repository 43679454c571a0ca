#pragma once
// The lock an open plan holds on its file, so that another instance of the
// program cannot write the plan while it is open: an open-file-description
// read lock (fcntl F_OFD_SETLK) on the file. Others may still read the
// file; an instance that wants to open it for writing probes for the lock
// (IsPlanFileInUse) and offers to open a copy instead. The locks are
// advisory: they keep instances of this program apart, as intended, and two
// documents of one process exclude each other just as two processes do.
//
// A save replaces the file with a new one (a temporary file renamed over
// it), so the lock is released before the save and taken again on the new
// file afterwards.
#include <filesystem>

#include "platform/file_descriptor.h"

namespace quel {

class PlanFileLock {
 public:
  // Opens the file for reading and takes the read lock; false (nothing
  // held) when the file cannot be opened or another holder writes it.
  // Any lock held before is released first.
  bool Lock(const std::filesystem::path& file);
  void Unlock() { fd_.Reset(); }
  bool IsHeld() const { return fd_.IsOpen(); }

 private:
  FileDescriptor fd_;
};

// True when someone holds a lock on the file that would keep this instance
// from writing it (a plan open elsewhere). False for a file that cannot be
// opened.
bool IsPlanFileInUse(const std::filesystem::path& file);

// The file exists and carries the read-only attribute: no write permission
// for anyone, or none for this user.
bool IsFileReadOnly(const std::filesystem::path& file);

}  // namespace quel
