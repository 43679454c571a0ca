#include "document/files/plan_file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

bool PlanFileLock::Lock(const std::filesystem::path& file) {
  Unlock();
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) return false;
  struct flock lock = WholeFile(F_RDLCK);
  if (::fcntl(fd.Get(), F_OFD_SETLK, &lock) != 0) return false;
  fd_ = std::move(fd);
  return true;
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
