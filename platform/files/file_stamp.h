#pragma once
// What tells one version of a file from the next without reading it: the
// file's identity (device and inode), size and modification time. A file
// written again, or replaced by a rename, gets a new stamp.
#include <cstdint>
#include <filesystem>

namespace quel {

struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file now; a missing file (or an empty path) gives the
// stamp of no file.
FileStamp StampOfFile(const std::filesystem::path& path);

}  // namespace quel
