#include "platform/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/text_format.h"
#include "platform/atomic_file.h"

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

// Makes the rename itself durable. A failure here does not undo the write,
// which has already replaced the file, so it is not reported.
void SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_.IsOpen()) {
    fd_.Reset();
    ::unlink(temporary_.c_str());
  }
}

bool AtomicFileWriter::Open(const fs::path& file, std::string& error) {
  file_ = file;
  target_ = ResolveTarget(file);
  const fs::path folder = FolderOf(target_);
  // Hidden, unique and in the same folder, so that the rename cannot cross
  // file systems. mkstemp creates it with mode 0600.
  temporary_ = (folder / ("." + target_.filename().string() + ".tmp-XXXXXX")).string();
  fd_ = FileDescriptor(::mkostemp(temporary_.data(), O_CLOEXEC));
  if (!fd_.IsOpen()) {
    failed_ = true;
    error = Format("Cannot write %s: cannot create a temporary file in %s: %s", Quoted(file), Quoted(folder),
                   ErrnoText(errno));
    return false;
  }
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    if (::fchmod(fd_.Get(), existing.st_mode & 07777) != 0) return Fail("keeping the file mode", error);
  }
  return true;
}

bool AtomicFileWriter::Write(std::string_view bytes, std::string& error) {
  if (failed_ || !fd_.IsOpen()) {
    if (error.empty()) error = Format("Cannot write %s: the file is not open", Quoted(file_));
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_.Get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail("writing", error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool AtomicFileWriter::Commit(std::string& error) {
  if (failed_ || !fd_.IsOpen()) {
    if (error.empty()) error = Format("Cannot write %s: the file is not open", Quoted(file_));
    return false;
  }
  if (::fsync(fd_.Get()) != 0) return Fail("flushing to disk", error);
  if (::close(fd_.Release()) != 0) return Fail("closing", error);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("renaming the temporary file", error);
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

}  // namespace quel
