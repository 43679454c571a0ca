#pragma once
// The open results file of a CRiskFile: read shared, or written as a new
// file that replaces the old one only once it is complete.
//
// Writing goes to a hidden temporary file in the target's folder; Publish
// flushes it and renames it over the target in one step, so readers see the
// old results or the new ones, never a part of a run. A writer closed before
// Publish removes its temporary file and leaves the old results untouched.
// After Publish the same descriptor still refers to the file, now under its
// own name, so later writes of the run (and reads) go on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "core/file_exception.h"
#include "platform/files/file_descriptor.h"

namespace quel {

class RiskResultsStorage {
 public:
  RiskResultsStorage() = default;
  ~RiskResultsStorage() { Close(); }
  RiskResultsStorage(const RiskResultsStorage&) = delete;
  RiskResultsStorage& operator=(const RiskResultsStorage&) = delete;

  // Opens the file read-only. False with the cause in `error`.
  bool OpenForReading(const std::filesystem::path& file, CFileException& error);
  // Creates the temporary file that will replace `file`. False with the
  // cause in `error` (a missing folder: file not found).
  bool CreateForWriting(const std::filesystem::path& file, CFileException& error);

  bool IsOpen() const { return fd_.IsOpen(); }
  // Written by this object and not yet published.
  bool IsUnpublished() const { return !temporary_.empty(); }
  bool IsWriting() const { return writing_; }
  const std::filesystem::path& GetPath() const { return path_; }

  // The size of the open file; 0 when it cannot be told.
  std::uint64_t Size() const;
  // Reads exactly out.size() bytes at `offset`; false at the end of the file
  // or on a read error.
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;
  // Writes all bytes at `offset`; false with the cause in `error`.
  bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, CFileException& error) {
    return CheckWrite(offset, bytes.size(), error) && WriteChecked(offset, bytes, error);
  }
  // WriteAt in its two steps: the check below, asked on the thread that
  // decides what is written; then the write itself, which touches nothing
  // but the open file and may run on another thread.
  bool CheckWrite(std::uint64_t offset, std::size_t size, CFileException& error) const;
  bool WriteChecked(std::uint64_t offset, std::span<const std::uint8_t> bytes, CFileException& error);
  // Asked before each write with the offset and size: false, with the cause
  // set, fails the write as the disk would (tests: a disk that fills up).
  using WriteCheck = std::function<bool(std::uint64_t offset, std::size_t size, CFileException& error)>;
  void SetWriteCheck(WriteCheck check) { writeCheck_ = std::move(check); }

  // Asks the system to begin writing `size` bytes from `offset` to the disk
  // and returns without waiting for them, so that Publish's flush finds
  // less left to write. What was written before `offset - behind` it waits
  // for, however, so that the disk is never more than `behind` bytes and
  // this block short of the writes: a run that a disk slower than its
  // iterations holds back waits here, block by block, rather than all at
  // once in Publish, where a cancelled run would wait for every record
  // still in the system's queue. Touches nothing but the open file; a
  // system that cannot is not asked, and nothing fails.
  void StartWriteBack(std::uint64_t offset, std::uint64_t size, std::uint64_t behind);
  // Asks the system to begin writing every byte written so far and waits
  // for none of them, so that Publish's flush, asked for a little later,
  // finds less left to write. Touches nothing but the open file.
  void StartWriteBackOfAll();
  // Sets aside the disk space the file will take up to `end`, without
  // changing its size, where the file system does so without writing the
  // space (not one held in memory): writes into space set aside cost the
  // system less, and each write takes the file's one write lock, which a
  // run's workers share. Nothing fails when the space cannot be had: the
  // writes then fail as they would have. What is left over past the end of
  // the file is given back when it is published.
  void Reserve(std::uint64_t end);
  // Cuts the file to `size` bytes: what was written past it goes. False
  // with the cause in `error`.
  bool Truncate(std::uint64_t size, CFileException& error);
  // Flushes the temporary file and renames it over the target. Nothing to do
  // when already published. False with the cause in `error`. The folder's
  // flush that makes the rename last goes on beside the caller, on a helper
  // thread, until Close.
  bool Publish(CFileException& error);
  // Whether the target path now names another file than the one open (a
  // later run replaced it), so a reader should open it again.
  bool IsReplacedOnDisk() const;
  // Closes the file once the folder's flush after a publish is done; an
  // unpublished temporary file is removed.
  void Close();

 private:
  struct FolderSync;
  // Waits for the folder's flush, or makes it when no helper began it.
  void FinishFolderSync();

  FileDescriptor fd_;
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  bool writing_ = false;
  bool reserved_ = false;
  WriteCheck writeCheck_;
  std::shared_ptr<FolderSync> folderSync_;
};

}  // namespace quel
