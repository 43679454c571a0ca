/*
 * Fills the stamp from one stat call, which follows symbolic links: a link gets the stamp of its
 * target.
 */
#include "platform/files/file_stamp.h"

#include <sys/stat.h>

namespace quel {

FileStamp StampOfFile(const std::filesystem::path& path) {
  FileStamp stamp;
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uintmax_t>(status.st_size);
  // Seconds and nanoseconds joined: 2 s and 5 ns give 2000000005.
  stamp.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  stamp.device = static_cast<std::uint64_t>(status.st_dev);
  stamp.inode = static_cast<std::uint64_t>(status.st_ino);
  return stamp;
}

}  // namespace quel
