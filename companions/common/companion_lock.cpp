#include "companions/common/companion_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <filesystem>

#include "platform/files/private_folder.h"

namespace quel {

namespace {

std::filesystem::path CompanionLockFile(std::string_view name) {
  const std::filesystem::path folder = PerUserFolderPlace("quellarion-companions");
  if (!MakePrivateFolder(folder))
    return {};
  return folder / (std::string(name) + ".lock");
}

}  // namespace

bool CompanionLock::TryTake(std::string_view name) {
  Release();
  const std::filesystem::path file = CompanionLockFile(name);
  if (file.empty())
    return false;
  FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.IsOpen() || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
    return false;
  fd_ = std::move(fd);
  return true;
}

bool IsCompanionRunning(std::string_view name) {
  const std::filesystem::path file = CompanionLockFile(name);
  if (file.empty())
    return false;
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.IsOpen())
    return false;
  return ::flock(fd.Get(), LOCK_SH | LOCK_NB) != 0;
}

}  // namespace quel
