#include "platform/files/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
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
// A writer's file is made under this mark and takes the temporary mark once
// its writer holds its lock, so that a sweep never meets it unlocked alive.
constexpr std::string_view kPendingMark = ".new-";
// The characters mkstemp puts in place of its six X.
constexpr std::size_t kUniquePart = 6;
// A file still under the pending mark this long is one its writer never
// renamed (it was killed in between): a live writer renames it at once.
constexpr auto kPendingGrace = std::chrono::minutes(1);

std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryMark);
}

std::string PendingPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kPendingMark);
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
  temporary_ = (folder / (PendingPrefix(target_) + std::string(kUniquePart, 'X'))).string();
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
  // Locked, it may bear the name a sweep looks for. Where that name is taken
  // or cannot be given, the file keeps the pending one.
  const std::string unique = temporary_.substr(temporary_.size() - kUniquePart);
  const std::string sweepable = (folder / (TemporaryPrefix(target_) + unique)).string();
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, sweepable.c_str(), RENAME_NOREPLACE) == 0)
    temporary_ = sweepable;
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
  if (!CanWrite(error) || !WriteDirectly(bytes, error)) return false;
  const std::uint64_t end = offset_ + bytes.size();
  if (!WriteAll(bytes, std::nullopt, error)) return false;
  offset_ = end;
  return true;
}

bool AtomicFileWriter::WriteAt(std::uint64_t offset, std::string_view bytes, std::string& error) {
  if (!CanWrite(error)) return false;
  if (offset > offset_ || bytes.size() > offset_ - offset) {
    errno = EINVAL;
    return Fail("writing over earlier bytes", error);
  }
  return WriteAll(bytes, offset, error);
}

bool AtomicFileWriter::CanWrite(std::string& error) const {
  if (!failed_ && fd_.IsOpen()) return true;
  if (error.empty()) error = Format("Cannot write %s: the file is not open", Quoted(file_));
  return false;
}

bool AtomicFileWriter::WriteAll(std::string_view bytes, std::optional<std::uint64_t> at, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = at ? ::pwrite(fd_.Get(), bytes.data(), bytes.size(), static_cast<off_t>(*at))
                               : ::write(fd_.Get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail("writing", error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (at) *at += static_cast<std::uint64_t>(written);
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
  }
  // Still open, and so still locked, while it bears the temporary name: a
  // sweep in between would take a file that is about to become the plan.
  // Its content is on disk already, so closing it can lose nothing.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("renaming the temporary file", error);
  if (lockedNewFile != nullptr) {
    *lockedNewFile = std::move(fd_);
  } else {
    fd_.Reset();
  }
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
  const std::string pending = PendingPrefix(target);
  const auto named = [](const std::string& name, const std::string& start) {
    return name.size() == start.size() + kUniquePart && name.compare(0, start.size(), start) == 0 &&
           IsUniquePart(std::string_view(name).substr(start.size()));
  };
  std::error_code ec;
  fs::directory_iterator entries(FolderOf(target), ec);
  if (ec) return 0;
  int removed = 0;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const bool isPending = named(name, pending);
    if (!isPending && !named(name, prefix)) continue;
    std::error_code timeError;
    const fs::file_time_type written = fs::last_write_time(entry.path(), timeError);
    const fs::file_time_type limit =
        isPending && olderThan > fs::file_time_type::min() + kPendingGrace ? olderThan - kPendingGrace : olderThan;
    if (timeError || written >= limit || !IsAbandoned(entry.path())) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace quel
