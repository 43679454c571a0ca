#include "document/files/plan_file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quel {

namespace {

// The whole file, from its start to any end.
struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return lock;
}

bool SetLock(int fd, short type) {
  struct flock lock = WholeFile(type);
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether the descriptor is open on the file the path names now.
bool IsOpenOn(int fd, const std::filesystem::path& file) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

bool PlanFileLock::Lock(const std::filesystem::path& file) {
  Unlock();
  // Opened for writing where it may be, so that a save can raise the lock
  // in place; a read-only file is locked all the same.
  FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.IsOpen()) fd = FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen() || !SetLock(fd.Get(), F_RDLCK)) return false;
  fd_ = std::move(fd);
  lockedAt_ = std::filesystem::file_time_type::clock::now();
  return true;
}

void PlanFileLock::Adopt(FileDescriptor lockedFile) {
  Unlock();
  fd_ = std::move(lockedFile);
  lockedAt_ = std::filesystem::file_time_type::clock::now();
}

void PlanFileLock::Unlock() {
  saveHold_.Reset();
  fd_.Reset();
  raised_ = false;
}

bool PlanFileLock::BeginSave(const std::filesystem::path& file) {
  EndSave();
  if (fd_.IsOpen() && IsOpenOn(fd_.Get(), file)) {
    if (SetLock(fd_.Get(), F_WRLCK)) {
      raised_ = true;
      return true;
    }
    // Another holder reads or writes the file.
    if (errno == EAGAIN || errno == EACCES) return false;
    // Opened read-only: our own lock would stand in the way of the hold.
    fd_.Reset();
  }
  FileDescriptor hold(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (!hold.IsOpen()) {
    if (errno == ENOENT) return true;
    // A file this instance cannot open for writing cannot be held; the
    // probe still tells whether another instance has it open.
    return !IsPlanFileInUse(file);
  }
  if (!SetLock(hold.Get(), F_WRLCK)) return false;
  saveHold_ = std::move(hold);
  return true;
}

void PlanFileLock::EndSave() {
  saveHold_.Reset();
  if (raised_ && fd_.IsOpen()) SetLock(fd_.Get(), F_RDLCK);
  raised_ = false;
}

bool IsPlanFileInUse(const std::filesystem::path& file) {
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) return false;
  // Would a write lock be granted? Any read lock of an open plan says no.
  struct flock probe = WholeFile(F_WRLCK);
  if (::fcntl(fd.Get(), F_OFD_GETLK, &probe) != 0) return false;
  return probe.l_type != F_UNLCK;
}

bool IsFileReadOnly(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(file.c_str(), W_OK) != 0;
}

}  // namespace quel
