#pragma once
// The byte stream that carries every native file, undo snapshot and stored
// view block: a buffer in memory with a direction (storing or loading) and a
// position. Raw values are little-endian. Texts, counts and string arrays have
// the stored formats' own byte forms:
//
//   text   FF FE FF (wide marker), length prefix, UTF-16LE characters.
//          The prefix is one byte below 0xFF; 0xFF and two bytes up to 0xFFFD;
//          0xFF FFFF and four bytes up to 0xFFFFFFFE; after that eight bytes.
//          Without the marker a text is narrow: one code-page-1252 byte per
//          character, widened when read.
//   count  two bytes below 0xFFFF, else FFFF and four bytes.
//   array  a count, then that many texts.
//
// A loading archive is built over bytes (a whole file is read at once); a
// storing archive fills a buffer that is committed to its file in one atomic
// step, so a failed save never leaves a partly written file behind. A large
// store can pass its bytes to its file's temporary copy as it goes instead
// (ForStoringToFile), holding only a window of them in memory.
// Every read is bounded: reading past the end, or a length or count larger
// than what remains, throws CArchiveException (end of file) before anything
// is allocated for it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_exception.h"

namespace quel {

class ApplicationContext;
class AtomicFileWriter;
class FileDescriptor;

class CArchiveException : public std::runtime_error {
 public:
  // Fixed numbers: callers store and compare them as integers.
  enum Cause {
    none = 0,
    genericException = 1,
    readOnly = 2,   // a write to an archive that loads
    endOfFile = 3,  // the data ends before the value does
    writeOnly = 4,  // a read from an archive that stores
    badIndex = 5,   // a position or length outside the data
  };

  CArchiveException(int cause, std::string fileName, const std::string& detail);

  // The file exception the user is shown for this error: end of file for a
  // stream that ends early, invalid file for a damaged one.
  CFileException ToFileException() const;

  int m_cause;
  std::string m_strFileName;
};

// Room for bytes that is not filled when it is made: a store writes each
// byte before anything reads it. Moved from, it is empty. Room of a
// megabyte or more starts on a page boundary, so that a file can be
// written straight from it (see AtomicFileWriter); room of several
// megabytes is made of whole huge pages.
// Frees room as it was made.
struct UnfilledBytesDelete {
  bool pageAligned = false;
  // Made of whole huge pages, aligned to them.
  bool hugePages = false;
  void operator()(char* bytes) const;
};

class UnfilledBytes {
 public:
  UnfilledBytes() = default;
  UnfilledBytes(UnfilledBytes&& other) noexcept;
  UnfilledBytes& operator=(UnfilledBytes&& other) noexcept;

  char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  // Makes it `size` bytes (not fewer than `kept`), the first `kept` as
  // they were.
  void Resize(std::size_t size, std::size_t kept);
  void Release();

 private:
  std::unique_ptr<char[], UnfilledBytesDelete> bytes_;
  std::size_t size_ = 0;
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // A storing archive over an empty buffer; `fileName` names it in errors.
  static CArchive ForStoring(std::string fileName = {});
  // A loading archive over the bytes.
  static CArchive ForLoading(std::string bytes, std::string fileName = {});
  // A loading archive over bytes it does not hold, so that several may read
  // one large stream side by side without a copy each. The bytes must stay
  // alive and unchanged while it reads; GetBuffer gives nothing.
  static CArchive ForLoadingView(std::string_view bytes, std::string fileName = {});
  // A loading archive over the whole content of a file; nothing when the file
  // cannot be read, with `error` telling why.
  static std::optional<CArchive> OpenForLoading(const std::filesystem::path& file, CFileException& error);
  // A storing archive that passes its bytes on to a temporary file beside
  // `file` whenever about `window` of them are held, so that a large store
  // needs no buffer of its whole size: such a buffer is fresh memory that
  // the system may take long to provide. A seek back over bytes passed on
  // writes over them in the file. CommitToFile to `file` puts the file in
  // place as a buffered store's commit does; until then the old file is
  // untouched, and an archive dropped uncommitted removes its temporary
  // file. Nothing when that file cannot be made, `error` telling why. A
  // write to the file that fails while storing throws CArchiveException
  // (generic) naming the file and what failed.
  static std::optional<CArchive> ForStoringToFile(const std::filesystem::path& file, std::string& error,
                                                  std::size_t window = kStoreToFileWindow);
  static constexpr std::size_t kStoreToFileWindow = std::size_t{2} << 20;

  // Value archives attached to a stream keep its address: do not move it
  // while one is attached.
  CArchive(CArchive&&) noexcept;
  CArchive& operator=(CArchive&&) noexcept;
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return mode_ == load; }
  bool IsStoring() const { return mode_ == store; }
  const std::string& GetFileName() const { return fileName_; }

  // The application whose prompt shows messages about this stream's content
  // (a failed check marker); may stay unset.
  ApplicationContext* GetContext() const { return context_; }
  void SetContext(ApplicationContext* context) { context_ = context; }

  // Position and size, in bytes.
  std::size_t GetPosition() const { return patching_ ? patchStart_ + patch_.size() : passedOn_ + position_; }
  std::size_t GetLength() const { return patching_ ? PatchedLength() : passedOn_ + Data().size(); }
  std::size_t Remaining() const { return Data().size() - position_; }
  bool AtEnd() const { return position_ >= Data().size(); }
  // Moves to a position within the data (or its end); a storing archive then
  // overwrites from there. Anything else throws badIndex.
  void Seek(std::size_t position);
  // Passes over bytes when loading; beyond the end throws endOfFile.
  void Skip(std::size_t count);
  // Makes room for a store of about `bytes` bytes, so that a large stream
  // is not copied each time its buffer grows. Changes no byte written;
  // nothing for a loading archive.
  void Reserve(std::size_t bytes);

  // Raw little-endian values.
  std::uint8_t ReadUInt8();
  std::int8_t ReadInt8();
  std::uint16_t ReadUInt16();
  std::int16_t ReadInt16();
  std::uint32_t ReadUInt32();
  std::int32_t ReadInt32();
  std::uint64_t ReadUInt64();
  std::int64_t ReadInt64();
  float ReadFloat();
  double ReadDouble();
  void WriteUInt8(std::uint8_t value);
  void WriteInt8(std::int8_t value);
  void WriteUInt16(std::uint16_t value);
  void WriteInt16(std::int16_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteInt32(std::int32_t value);
  void WriteUInt64(std::uint64_t value);
  void WriteInt64(std::int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);

  // Raw byte blocks.
  std::string ReadBytes(std::size_t count);
  void WriteBytes(std::string_view bytes);
  // Room for a raw block of `count` bytes at the write position, for a
  // writer that lays a large block out in place: every byte of it is the
  // writer's to set. Valid until the next write.
  char* WriteRoom(std::size_t count) { return Extend(count); }

  // Texts in the archive's form; the engine side is UTF-8.
  std::string ReadString();
  void WriteString(std::string_view text);
  // The bytes WriteString stores for a plain-ASCII text of `length`
  // characters, and those bytes put at `out` (room for that many), for a
  // writer that gathers bytes of its own before it writes them. False when
  // the text is not plain ASCII: `out` then holds nothing to keep.
  static std::size_t AsciiStringSize(std::size_t length);
  static bool PutAsciiString(char* out, std::string_view text);

  // Element counts in the archive's form. A count read is only a number:
  // callers check it against what they can hold (or use ReadStringArray).
  std::uint32_t ReadCount();
  void WriteCount(std::size_t count);

  // A count and that many texts. The count is checked against the bytes that
  // remain before room is made for the elements.
  std::vector<std::string> ReadStringArray();
  void WriteStringArray(const std::vector<std::string>& texts);

  // The bytes written so far (storing) or being read (loading), as they
  // stand: valid until the next write. An archive storing to its file
  // throws once bytes have gone to the file.
  std::string_view GetBytes() const;
  // The same as a text of their own (storing: a copy; loading: empty for
  // an archive over a view).
  const std::string& GetBuffer() const;
  // Gives up the buffer, leaving the archive empty at position 0.
  std::string TakeBuffer();
  // Writes the stored bytes to the file in one atomic step: a temporary file
  // in the same folder, flushed, then a rename. The previous file is
  // untouched on failure, and `error` names the file and what failed. An
  // archive storing to its file commits only to that file, once.
  bool CommitToFile(const std::filesystem::path& file, std::string& error);
  // The same, handing over the new file open and read-locked from before it
  // took the file's name (a plan's lock that never lapses over a save).
  bool CommitToFile(const std::filesystem::path& file, std::string& error, FileDescriptor& lockedNewFile);

  // Check markers that failed on this stream so far; value archives report
  // only the first of a load, because once a load has lost its place every
  // later marker fails too.
  int NoteCheckFailure() { return ++checkFailures_; }
  int GetCheckFailureCount() const { return checkFailures_; }

 private:
  CArchive(Mode mode, std::string bytes, std::string fileName);

  // The bytes being written or read.
  std::string_view Data() const {
    if (viewing_) return view_;
    return mode_ == store ? std::string_view(room_.data(), stored_) : std::string_view(buffer_);
  }

  // The next `count` bytes, after checking that they are there.
  std::string_view Take(std::size_t count, const char* what);
  void Put(std::string_view bytes);
  // The next `count` bytes of a storing archive to write over, the buffer
  // grown to hold them; the position moves past them.
  char* Extend(std::size_t count);
  // Makes the room hold at least `needed` bytes.
  void Grow(std::size_t needed);
  // An archive storing to its file: passes the whole pages of the room on
  // and keeps the rest at its start.
  void PassOn();
  // Writes the bytes written after a seek back over bytes passed on: those
  // before the room to the file, any after into the room.
  void FlushPatch();
  std::size_t PatchedLength() const;
  [[noreturn]] void ThrowWriteFailure(const std::string& error) const;
  // True when the bytes lie in this archive's own buffer.
  bool HoldsBytesOf(std::string_view bytes) const;
  void RequireLoading() const;
  void RequireStoring() const;
  [[noreturn]] void ThrowEndOfFile(std::size_t needed, const char* what) const;
  // The number of characters of a text, and whether they are wide.
  std::uint64_t ReadStringLength(bool& wide);

  Mode mode_;
  // A loading archive's bytes; a storing archive's copy given by GetBuffer.
  mutable std::string buffer_;
  // A storing archive grows its room ahead of what it stores, so that a
  // store of many small values moves it rarely: the stream is its first
  // `stored_` bytes.
  UnfilledBytes room_;
  std::size_t stored_ = 0;
  // The bytes of an archive over a view (viewing_), in place of buffer_.
  std::string_view view_;
  bool viewing_ = false;
  std::size_t position_ = 0;
  // Storing to a file: the temporary file, the bytes passed on to it before
  // the room, and the most the room holds before it passes them on.
  std::unique_ptr<AtomicFileWriter> toFile_;
  std::filesystem::path toFilePath_;
  std::size_t passedOn_ = 0;
  std::size_t window_ = 0;
  // After a seek back over bytes passed on: where the bytes written since
  // start in the file (patchStart_ < passedOn_), and those bytes.
  bool patching_ = false;
  std::size_t patchStart_ = 0;
  std::string patch_;
  std::string fileName_;
  ApplicationContext* context_ = nullptr;
  int checkFailures_ = 0;
};

}  // namespace quel
