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
// it). From its in-use check to the rename it holds a write lock on the
// file it replaces (BeginSave), so a second writer is refused rather than
// replacing the file at the same moment; the new file is read-locked before
// it takes the plan's name (Adopt).
#include <chrono>
#include <filesystem>

#include "platform/files/file_descriptor.h"

namespace quel {

class PlanFileLock {
 public:
  // Opens the file and takes the read lock; false (nothing held) when the
  // file cannot be opened or another holder writes it. Any lock held
  // before is released first.
  bool Lock(const std::filesystem::path& file);
  // Holds the read lock already taken on the descriptor (a save's new file).
  void Adopt(FileDescriptor lockedFile);
  void Unlock();
  bool IsHeld() const { return fd_.IsOpen(); }
  // When the read lock was taken.
  std::filesystem::file_time_type LockedAt() const { return lockedAt_; }

  // Takes a write lock on the file a save is about to replace (the plan's
  // own read lock is raised in place when it is on that file): false when
  // another instance holds a lock on it. A file that does not exist yet
  // needs none. Held until EndSave, Lock or Unlock.
  bool BeginSave(const std::filesystem::path& file);
  // Lets go of what BeginSave took; the plan's own lock is a read lock again.
  void EndSave();

 private:
  FileDescriptor fd_;
  // BeginSave's lock when the plan's own is not on the file saved.
  FileDescriptor saveHold_;
  bool raised_ = false;
  std::filesystem::file_time_type lockedAt_{};
};

// True when someone holds a lock on the file that would keep this instance
// from writing it (a plan open elsewhere). False for a file that cannot be
// opened.
bool IsPlanFileInUse(const std::filesystem::path& file);

// The file exists and carries the read-only attribute: no write permission
// for anyone, or none for this user.
bool IsFileReadOnly(const std::filesystem::path& file);

}  // namespace quel
