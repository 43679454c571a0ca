/*
 * Takes a flock lock on a freshly opened descriptor and keeps that descriptor as the lock, so
 * closing it lets the lock go.
 */
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "core/text_format.h"
#include "platform/files/atomic_file.h"

namespace quel {

bool FileLock::Acquire(const std::filesystem::path& lockFile, Mode mode, std::string& error) {
  // Given up before waiting: a lock still held here would conflict with the new open.
  fd_.Reset();
  FileDescriptor fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd.IsOpen()) {
    error = Format("Cannot open the lock file \"%s\": %s", lockFile.string(), ErrnoText(errno));
    return false;
  }
  const int operation = mode == Mode::Shared ? LOCK_SH : LOCK_EX;
  while (::flock(fd.Get(), operation) != 0) {
    // A signal interrupted the wait; start it again.
    if (errno == EINTR) continue;
    error = Format("Cannot lock \"%s\": %s", lockFile.string(), ErrnoText(errno));
    return false;
  }
  fd_ = std::move(fd);
  return true;
}

}  // namespace quel
