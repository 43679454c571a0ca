#include "risk/results/risk_results_storage.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "core/parallel_runs.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// Makes a rename durable; a failure does not undo the rename, so it is not
// reported.
void SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// The file a new run really replaces: the target of a symbolic link, so that
// a linked results file stays linked.
fs::path ResolveTarget(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_symlink(file, ec)) return file;
  const fs::path target = fs::weakly_canonical(file, ec);
  return ec ? file : target;
}

}  // namespace

// The folder's flush after a publish: a helper thread makes it while the
// run goes on, or the caller does when no helper began it by then.
struct RiskResultsStorage::FolderSync {
  explicit FolderSync(fs::path f) : folder(std::move(f)) {}
  // True for the one that makes it.
  bool Claim() {
    int expected = kWaiting;
    return state.compare_exchange_strong(expected, kMaking, std::memory_order_acq_rel);
  }
  void Make() {
    SyncFolder(folder);
    state.store(kDone, std::memory_order_release);
    state.notify_all();
  }
  void WaitUntilMade() {
    for (int now = state.load(std::memory_order_acquire); now != kDone; now = state.load(std::memory_order_acquire)) {
      state.wait(now, std::memory_order_acquire);
    }
  }

  static constexpr int kWaiting = 0;
  static constexpr int kMaking = 1;
  static constexpr int kDone = 2;
  const fs::path folder;
  std::atomic<int> state{kWaiting};
};

bool RiskResultsStorage::OpenForReading(const fs::path& file, CFileException& error) {
  Close();
  if (file.empty()) {
    error = CFileException(CFileException::fileNotFound, ENOENT, file.string());
    return false;
  }
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    error = CFileException::FromErrno(errno, file.string());
    return false;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = CFileException(CFileException::accessDenied, EISDIR, file.string());
    return false;
  }
  fd_ = std::move(fd);
  path_ = file;
  writing_ = false;
  return true;
}

bool RiskResultsStorage::CreateForWriting(const fs::path& named, CFileException& error) {
  Close();
  if (named.empty() || !named.has_filename()) {
    error = CFileException(CFileException::badPath, EINVAL, named.string());
    return false;
  }
  const fs::path file = ResolveTarget(named);
  // Hidden, unique and in the same folder, so that the rename cannot cross
  // file systems. mkostemp creates it with mode 0600.
  std::string temporary = (FolderOf(file) / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.IsOpen()) {
    error = CFileException::FromErrno(errno, file.string());
    return false;
  }
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(fd.Get(), existing.st_mode & 07777);
  }
  fd_ = std::move(fd);
  path_ = file;
  temporary_ = temporary;
  writing_ = true;
  return true;
}

std::uint64_t RiskResultsStorage::Size() const {
  struct stat info {};
  if (!fd_.IsOpen() || ::fstat(fd_.Get(), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool RiskResultsStorage::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(fd_.Get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool RiskResultsStorage::CheckWrite(std::uint64_t offset, std::size_t size, CFileException& error) const {
  if (writeCheck_ && !writeCheck_(offset, size, error)) {
    if (error.m_strFileName.empty()) error.m_strFileName = path_.string();
    return false;
  }
  return true;
}

bool RiskResultsStorage::WriteChecked(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                                      CFileException& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd_.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = CFileException::FromErrno(put < 0 ? errno : ENOSPC, path_.string());
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

void RiskResultsStorage::StartWriteBack(std::uint64_t offset, std::uint64_t size, std::uint64_t behind) {
  if (!fd_.IsOpen() || size == 0) return;
  ::sync_file_range(fd_.Get(), static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
  if (offset <= behind) return;
  // Only the pages still being written are waited for: those already on
  // the disk are passed over.
  ::sync_file_range(fd_.Get(), 0, static_cast<off_t>(offset - behind),
                    SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
}

void RiskResultsStorage::StartWriteBackOfAll() {
  if (fd_.IsOpen()) ::sync_file_range(fd_.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void RiskResultsStorage::Reserve(std::uint64_t end) {
  if (!fd_.IsOpen() || !writing_) return;
  // A file system in memory would fill the whole space with pages now.
  struct statfs system {};
  if (::fstatfs(fd_.Get(), &system) != 0 || system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC) return;
  const std::uint64_t size = Size();
  if (end <= size) return;
  if (::fallocate(fd_.Get(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(size), static_cast<off_t>(end - size)) == 0) {
    reserved_ = true;
  }
}

bool RiskResultsStorage::Truncate(std::uint64_t size, CFileException& error) {
  if (::ftruncate(fd_.Get(), static_cast<off_t>(size)) == 0) return true;
  error = CFileException::FromErrno(errno, path_.string());
  return false;
}

bool RiskResultsStorage::Publish(CFileException& error) {
  if (temporary_.empty()) return true;
  // Cutting the file at its own size gives back the space set aside past
  // its end.
  struct stat info {};
  // A file system that keeps the space merely keeps it: nothing fails.
  if (reserved_ && ::fstat(fd_.Get(), &info) == 0) {
    [[maybe_unused]] const int cut = ::ftruncate(fd_.Get(), info.st_size);
  }
  reserved_ = false;
  if (::fsync(fd_.Get()) != 0 || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = CFileException::FromErrno(errno, path_.string());
    return false;
  }
  temporary_.clear();
  FinishFolderSync();
  folderSync_ = std::make_shared<FolderSync>(FolderOf(path_));
  OfferToHelperThreads(1, std::make_shared<const std::function<void()>>([sync = folderSync_] {
    if (sync->Claim()) sync->Make();
  }));
  return true;
}

void RiskResultsStorage::FinishFolderSync() {
  if (folderSync_ == nullptr) return;
  if (folderSync_->Claim()) {
    folderSync_->Make();
  } else {
    folderSync_->WaitUntilMade();
  }
  folderSync_.reset();
}

bool RiskResultsStorage::IsReplacedOnDisk() const {
  if (!fd_.IsOpen() || writing_) return false;
  struct stat open {};
  struct stat named {};
  // A file removed since it was opened stays readable through the
  // descriptor: keep it.
  if (::fstat(fd_.Get(), &open) != 0 || ::stat(path_.c_str(), &named) != 0) return false;
  return open.st_dev != named.st_dev || open.st_ino != named.st_ino;
}

void RiskResultsStorage::Close() {
  FinishFolderSync();
  fd_.Reset();
  reserved_ = false;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  writing_ = false;
}

}  // namespace quel
