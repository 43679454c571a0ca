#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/text_format.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_descriptor.h"

namespace quel {

namespace fs = std::filesystem;

std::string ErrnoText(int errorNumber) { return std::generic_category().message(errorNumber); }

namespace {

std::string Quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. A failure here does not undo the write,
// which has already replaced the file, so it is not reported.
void SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error, NewFileMode newFileMode) {
  AtomicFileWriter writer;
  return writer.Open(file, error, newFileMode) && writer.Write(bytes, error) && writer.Commit(error);
}

fs::path WriteNewFileExclusively(const fs::path& folder, std::string_view bytes,
                                 const std::function<std::string(int attempt)>& nameFor, int attempts,
                                 unsigned mode, std::string& error, int& errorNumber) {
  std::string temporary = (folder / ".new-file-XXXXXX").string();
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  const auto fail = [&](std::string_view what, bool removeTemporary) {
    errorNumber = errno;
    fd.Reset();
    if (removeTemporary) ::unlink(temporary.c_str());
    error = Format("Cannot write a new file in %s: %s failed: %s", Quoted(folder), what, ErrnoText(errorNumber));
    return fs::path();
  };
  if (!fd.IsOpen()) return fail("creating a temporary file", false);
  if (::fchmod(fd.Get(), static_cast<mode_t>(mode)) != 0) return fail("setting the file mode", true);
  if (!WriteAll(fd.Get(), bytes)) return fail("writing", true);
  if (::fsync(fd.Get()) != 0) return fail("flushing to disk", true);
  if (::close(fd.Release()) != 0) return fail("closing", true);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const fs::path candidate = folder / nameFor(attempt);
    // A hard link takes the name only when no file holds it; file systems
    // without links rename without replacing instead.
    if (::link(temporary.c_str(), candidate.c_str()) == 0) {
      ::unlink(temporary.c_str());
      SyncFolder(folder);
      return candidate;
    }
    if (errno == EEXIST) continue;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
      SyncFolder(folder);
      return candidate;
    }
    if (errno != EEXIST) return fail("naming the file", true);
  }
  errno = EEXIST;
  return fail("finding a free name", true);
}

bool ReadWholeFile(int fd, const fs::path& file, std::string& bytes, std::string& error) {
  std::string content;
  // A file of known size is read without growing the text on the way
  // (with a little room for a reader that ends it with a mark of its own).
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    content.reserve(static_cast<std::size_t>(info.st_size) + 64);
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = Format("Cannot read %s: %s", Quoted(file), ErrnoText(errno));
      return false;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  bytes = std::move(content);
  return true;
}

bool ReadWholeFile(const fs::path& file, std::string& bytes, std::string& error) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    error = Format("Cannot open %s: %s", Quoted(file), ErrnoText(errno));
    return false;
  }
  return ReadWholeFile(fd.Get(), file, bytes, error);
}

}  // namespace quel
