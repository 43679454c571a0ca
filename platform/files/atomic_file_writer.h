#pragma once
// A file written chunk by chunk that replaces its target only when complete:
// the chunks go to a temporary file in the target's folder, which Commit
// flushes to disk and renames over the target. Until then, and whenever a
// step fails, the old file is untouched; a writer dropped without Commit
// removes its temporary file. Error texts name the target and what failed.
//
// The temporary file is ".NAME.tmp-XXXXXX" beside its target, write-locked
// (an open-file-description lock) for as long as its writer lives, so that
// the file a killed writer left can be told from one being written.
//
// A large chunk that starts on a page boundary, at a page boundary of the
// file, goes from the caller's memory to the disk without being copied into
// the page cache (O_DIRECT): most of a large save's processor time is that
// copy, and Commit waits for the disk either way. Its tail, and every chunk
// that is small or out of line, is written the usual way; so is the whole
// file where the file system refuses direct writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"

namespace quel {

// The mode a file that did not exist is made with: what any file the user
// creates gets (0666 less the umask), or readable by its owner only.
enum class NewFileMode { UserDefault, Private };

// Where a chunk must start, in memory and in the file, to be written
// directly, and the size from which that is worth a system call of its own.
inline constexpr std::size_t kDirectWriteAlignment = 4096;
inline constexpr std::size_t kDirectWriteFrom = std::size_t{1} << 20;

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  // Creates the temporary file. A new file gets the mode `newFileMode` says;
  // an existing one keeps its mode. When the target is a symbolic link, the
  // file it points to is replaced and the link is kept.
  bool Open(const std::filesystem::path& file, std::string& error,
            NewFileMode newFileMode = NewFileMode::UserDefault);
  // Appends the bytes; after a failure every later call fails too.
  bool Write(std::string_view bytes, std::string& error);
  // Writes the bytes over some written before, from `offset` on; bytes
  // reaching past what was written are refused.
  bool WriteAt(std::uint64_t offset, std::string_view bytes, std::string& error);
  // Flushes, closes and renames the temporary file over the target. With
  // `lockedNewFile` the file is not closed but handed over, read-locked
  // before the rename, so that no moment passes with the new file unlocked.
  bool Commit(std::string& error, FileDescriptor* lockedNewFile = nullptr);

 private:
  bool Fail(std::string_view what, std::string& error);
  // True while writes may go on; else false with why in `error` (unless
  // it already tells of an earlier failure).
  bool CanWrite(std::string& error) const;
  // Writes all of `bytes`, at `at` when given, else where the file stands.
  bool WriteAll(std::string_view bytes, std::optional<std::uint64_t> at, std::string& error);
  // Writes the page-aligned head of `bytes` directly when it qualifies and
  // drops it from `bytes`; false only on a failure a plain write would
  // meet too (then the writer has failed).
  bool WriteDirectly(std::string_view& bytes, std::string& error);

  std::filesystem::path file_;
  std::filesystem::path target_;
  std::string temporary_;
  FileDescriptor fd_;
  // Bytes written so far: the file position of the next chunk.
  std::uint64_t offset_ = 0;
  bool failed_ = false;
  // The file system refused a direct write; the rest goes the usual way.
  bool directRefused_ = false;
};

// Removes the temporary files writers of that file left behind when they
// were killed: those of its own name that no live writer holds and that
// were last written before `olderThan` (a minute before it for a file its
// writer was killed before it took its lock and its name). Nothing else is
// touched; returns how many went.
int SweepStaleTemporaryFiles(const std::filesystem::path& file, std::filesystem::file_time_type olderThan);

}  // namespace quel
