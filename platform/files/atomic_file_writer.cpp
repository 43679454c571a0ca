#include "platform/files/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/text_format.h"
#include "platform/files/atomic_file.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

// The file a write really replaces: the target of a symbolic link, so that a
// linked profile stays linked.
fs::path ResolveTarget(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_symlink(file, ec)) return file;
  const fs::path target = fs::weakly_canonical(file, ec);
  return ec ? file : target;
}

fs::path FolderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
// The characters mkstemp puts in place of its six X.
constexpr std::size_t kUniquePart = 6;

std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryMark);
}

bool IsUniquePart(std::string_view text) {
  if (text.size() != kUniquePart) return false;
  for (const char c : text) {
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return false;
  }
  return true;
}

struct flock WholeFileLock(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

// A regular file of ours that no live writer holds. A file whose lock
// cannot be asked about is taken as held.
bool IsAbandoned(const fs::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
    return false;
  struct flock probe = WholeFileLock(F_WRLCK);
  return ::fcntl(fd.Get(), F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
}

// Makes the rename itself durable. A failure here does not undo the write,
// which has already replaced the file, so it is not reported.
void SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

// The process's file-mode mask. Read from the kernel's status page, as
// setting it to learn it would briefly change it for every thread.
mode_t CurrentFileModeMask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) != 0) continue;
    return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_.IsOpen()) {
    fd_.Reset();
    ::unlink(temporary_.c_str());
  }
}

bool AtomicFileWriter::Open(const fs::path& file, std::string& error, NewFileMode newFileMode) {
  file_ = file;
  target_ = ResolveTarget(file);
  const fs::path folder = FolderOf(target_);
  // Hidden, unique and in the same folder, so that the rename cannot cross
  // file systems. mkstemp creates it with mode 0600.
  temporary_ = (folder / (TemporaryPrefix(target_) + std::string(kUniquePart, 'X'))).string();
  fd_ = FileDescriptor(::mkostemp(temporary_.data(), O_CLOEXEC));
  if (!fd_.IsOpen()) {
    failed_ = true;
    error = Format("Cannot write %s: cannot create a temporary file in %s: %s", Quoted(file), Quoted(folder),
                   ErrnoText(errno));
    return false;
  }
  // Held while this writer lives; where locks are not to be had the file is
  // only never swept.
  struct flock hold = WholeFileLock(F_WRLCK);
  ::fcntl(fd_.Get(), F_OFD_SETLK, &hold);
  struct stat existing {};
  // An existing file keeps its mode; a new one gets the mode any file the
  // user creates gets, not the temporary file's private 0600.
  const bool exists = ::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const mode_t newMode = newFileMode == NewFileMode::Private ? mode_t{0600} : (0666 & ~CurrentFileModeMask());
  const mode_t mode = exists ? (existing.st_mode & 07777) : newMode;
  if (::fchmod(fd_.Get(), mode) != 0) return Fail(exists ? "keeping the file mode" : "setting the file mode", error);
  return true;
}

bool AtomicFileWriter::Write(std::string_view bytes, std::string& error) {
  if (failed_ || !fd_.IsOpen()) {
    if (error.empty()) error = Format("Cannot write %s: the file is not open", Quoted(file_));
    return false;
  }
  if (!WriteDirectly(bytes, error)) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_.Get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail("writing", error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset_ += static_cast<std::uint64_t>(written);
  }
  return true;
}

bool AtomicFileWriter::WriteDirectly(std::string_view& bytes, std::string& error) {
  const bool aligned = reinterpret_cast<std::uintptr_t>(bytes.data()) % kDirectWriteAlignment == 0 &&
                       offset_ % kDirectWriteAlignment == 0;
  if (directRefused_ || bytes.size() < kDirectWriteFrom || !aligned) return true;
  const int flags = ::fcntl(fd_.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd_.Get(), F_SETFL, flags | O_DIRECT) != 0) {
    directRefused_ = true;
    return true;
  }
  std::size_t head = bytes.size() - bytes.size() % kDirectWriteAlignment;
  int failure = 0;
  while (head > 0) {
    const ssize_t written = ::write(fd_.Get(), bytes.data(), head);
    if (written < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    const auto count = static_cast<std::size_t>(written);
    bytes.remove_prefix(count);
    offset_ += count;
    head -= count;
    // A short write that leaves the next chunk out of line ends the direct
    // part; the rest follows the usual way.
    if (count == 0 || count % kDirectWriteAlignment != 0) break;
  }
  // The tail, and whoever reads through the descriptor afterwards, use the
  // page cache again.
  if (::fcntl(fd_.Get(), F_SETFL, flags) != 0) return Fail("writing", error);
  if (failure == EINVAL || failure == EOPNOTSUPP) {
    // This file system takes no direct writes of this form: nothing of the
    // refused chunk was written.
    directRefused_ = true;
    return true;
  }
  if (failure != 0) {
    errno = failure;
    return Fail("writing", error);
  }
  return true;
}

bool AtomicFileWriter::Commit(std::string& error, FileDescriptor* lockedNewFile) {
  if (failed_ || !fd_.IsOpen()) {
    if (error.empty()) error = Format("Cannot write %s: the file is not open", Quoted(file_));
    return false;
  }
  if (::fsync(fd_.Get()) != 0) return Fail("flushing to disk", error);
  if (lockedNewFile != nullptr) {
    // The writer's own lock becomes the reader's lock in one step.
    struct flock shared = WholeFileLock(F_RDLCK);
    if (::fcntl(fd_.Get(), F_OFD_SETLK, &shared) != 0) return Fail("locking the new file", error);
  } else if (::close(fd_.Release()) != 0) {
    return Fail("closing", error);
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("renaming the temporary file", error);
  if (lockedNewFile != nullptr) *lockedNewFile = std::move(fd_);
  SyncFolder(FolderOf(target_));
  return true;
}

bool AtomicFileWriter::Fail(std::string_view what, std::string& error) {
  const int saved = errno;
  failed_ = true;
  fd_.Reset();
  ::unlink(temporary_.c_str());
  error = Format("Cannot write %s: %s failed: %s", Quoted(file_), what, ErrnoText(saved));
  return false;
}

int SweepStaleTemporaryFiles(const fs::path& file, fs::file_time_type olderThan) {
  const fs::path target = ResolveTarget(file);
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  fs::directory_iterator entries(FolderOf(target), ec);
  if (ec) return 0;
  int removed = 0;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + kUniquePart || name.compare(0, prefix.size(), prefix) != 0 ||
        !IsUniquePart(std::string_view(name).substr(prefix.size())))
      continue;
    std::error_code timeError;
    const fs::file_time_type written = fs::last_write_time(entry.path(), timeError);
    if (timeError || written >= olderThan || !IsAbandoned(entry.path())) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace quel
