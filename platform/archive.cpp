#include "platform/archive.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <new>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text.h"
#include "core/text_format.h"
#include "platform/text/ansi_code_page.h"
#include "platform/files/atomic_file.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_descriptor.h"

namespace quel {

namespace {

constexpr std::uint8_t kByteEscape = 0xFF;
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kWordEscape = 0xFFFF;
constexpr std::uint32_t kDWordEscape = 0xFFFFFFFF;

std::string DescribeFile(const std::string& fileName) {
  return fileName.empty() ? std::string("the archive") : "\"" + fileName + "\"";
}

template <typename Unsigned>
Unsigned FromLittleEndian(std::string_view bytes) {
  Unsigned value = 0;
  for (std::size_t i = sizeof(Unsigned); i-- > 0;)
    value = static_cast<Unsigned>((value << 8) | static_cast<unsigned char>(bytes[i]));
  return value;
}

// Writes the value's bytes at `out`; gives the place after them.
template <typename Unsigned>
char* PutLittleEndian(char* out, Unsigned value) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    *out++ = static_cast<char>(static_cast<unsigned char>(value & 0xFFu));
    value = static_cast<Unsigned>(value >> 8);
  }
  return out;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The characters of a wide text's UTF-16LE bytes.
std::string WideBytesToUtf8(std::string_view bytes) {
  const std::size_t count = bytes.size() / 2;
  // Plain ASCII (most texts) is its own UTF-8.
  std::string text(count, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    const auto low = static_cast<unsigned char>(bytes[i * 2]);
    if (low >= 0x80 || bytes[i * 2 + 1] != '\0') {
      std::u16string units(count, u'\0');
      for (std::size_t j = 0; j < count; ++j)
        units[j] = static_cast<char16_t>(FromLittleEndian<std::uint16_t>(bytes.substr(j * 2, 2)));
      return ToUtf8(units);
    }
    text[i] = static_cast<char>(low);
  }
  return text;
}

}  // namespace

CArchiveException::CArchiveException(int cause, std::string fileName, const std::string& detail)
    : std::runtime_error(detail), m_cause(cause), m_strFileName(std::move(fileName)) {}

CFileException CArchiveException::ToFileException() const {
  const int cause = m_cause == endOfFile ? CFileException::endOfFile
                    : m_cause == badIndex ? CFileException::invalidFile
                                          : CFileException::genericException;
  return CFileException(cause, 0, m_strFileName);
}

UnfilledBytes::UnfilledBytes(UnfilledBytes&& other) noexcept
    : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}

UnfilledBytes& UnfilledBytes::operator=(UnfilledBytes&& other) noexcept {
  bytes_ = std::move(other.bytes_);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

namespace {

constexpr std::align_val_t kPageAlignment{kDirectWriteAlignment};
// The first write to each fresh page of a large buffer is a page fault, and
// a file written straight from the buffer pins each of its pages: huge
// pages make both 512 times fewer. Room from this size on is made of whole
// huge pages (aligned, rounded up), so that it shares none of them with
// other allocations, and is marked for them. A few megabytes of room
// untouched cost nothing.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
constexpr std::size_t kHugePagesFrom = 2 * kHugePageBytes;
constexpr std::align_val_t kHugePageAlignment{kHugePageBytes};

std::align_val_t AlignmentOf(const UnfilledBytesDelete& made) {
  return made.hugePages ? kHugePageAlignment : kPageAlignment;
}

}  // namespace

void UnfilledBytesDelete::operator()(char* bytes) const {
  if (pageAligned)
    ::operator delete[](bytes, AlignmentOf(*this));
  else
    delete[] bytes;
}

void UnfilledBytes::Resize(std::size_t size, std::size_t kept) {
  size = std::max(size, kept);
  const UnfilledBytesDelete made{size >= kDirectWriteFrom, size >= kHugePagesFrom};
  if (made.hugePages) size = (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  if (size == size_) return;
  std::unique_ptr<char[], UnfilledBytesDelete> bytes(
      made.pageAligned ? static_cast<char*>(::operator new[](size, AlignmentOf(made))) : new char[size], made);
  // Only advice: without it the room has ordinary pages.
  if (made.hugePages) ::madvise(bytes.get(), size, MADV_HUGEPAGE);
  if (kept > 0) std::memcpy(bytes.get(), bytes_.get(), kept);
  bytes_ = std::move(bytes);
  size_ = size;
}

void UnfilledBytes::Release() {
  bytes_.reset();
  size_ = 0;
}

CArchive::CArchive(Mode mode, std::string bytes, std::string fileName)
    : mode_(mode), buffer_(std::move(bytes)), fileName_(std::move(fileName)) {}

CArchive::CArchive(CArchive&&) noexcept = default;
CArchive& CArchive::operator=(CArchive&&) noexcept = default;
CArchive::~CArchive() = default;

CArchive CArchive::ForStoring(std::string fileName) { return CArchive(store, {}, std::move(fileName)); }

std::optional<CArchive> CArchive::ForStoringToFile(const std::filesystem::path& file, std::string& error,
                                                   std::size_t window) {
  auto writer = std::make_unique<AtomicFileWriter>();
  if (!writer->Open(file, error)) return std::nullopt;
  CArchive archive(store, {}, file.string());
  archive.toFile_ = std::move(writer);
  archive.toFilePath_ = file;
  // Whole pages pass on, so at least two of them are held.
  archive.window_ = std::max(window, 2 * kDirectWriteAlignment);
  return archive;
}

CArchive CArchive::ForLoading(std::string bytes, std::string fileName) {
  return CArchive(load, std::move(bytes), std::move(fileName));
}

CArchive CArchive::ForLoadingView(std::string_view bytes, std::string fileName) {
  CArchive archive(load, {}, std::move(fileName));
  archive.view_ = bytes;
  archive.viewing_ = true;
  return archive;
}

std::optional<CArchive> CArchive::OpenForLoading(const std::filesystem::path& file, CFileException& error) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    error = CFileException::FromErrno(errno, file.string());
    return std::nullopt;
  }
  std::string bytes, text;
  if (!ReadWholeFile(fd.Get(), file, bytes, text)) {
    const int osError = errno;
    error = CFileException(osError != 0 ? FileExceptionCauseFromErrno(osError) : CFileException::hardIO, osError,
                           file.string());
    return std::nullopt;
  }
  error = CFileException();
  return CArchive(load, std::move(bytes), file.string());
}

namespace {

// Out of the way of every read and write that checks the direction.
[[noreturn]] void ThrowWrongDirection(bool reading, const std::string& fileName) {
  if (reading)
    throw CArchiveException(CArchiveException::writeOnly, fileName,
                            "Cannot read from " + DescribeFile(fileName) + ": it is open for writing");
  throw CArchiveException(CArchiveException::readOnly, fileName,
                          "Cannot write to " + DescribeFile(fileName) + ": it is open for reading");
}

}  // namespace

void CArchive::RequireLoading() const {
  if (!IsLoading()) [[unlikely]]
    ThrowWrongDirection(true, fileName_);
}

void CArchive::RequireStoring() const {
  if (!IsStoring()) [[unlikely]]
    ThrowWrongDirection(false, fileName_);
}

void CArchive::ThrowEndOfFile(std::size_t needed, const char* what) const {
  throw CArchiveException(CArchiveException::endOfFile, fileName_,
                          Format("Unexpected end of %s at byte %u: %s needs %u bytes, %u remain",
                                 DescribeFile(fileName_), position_, what, needed, Remaining()));
}

std::string_view CArchive::Take(std::size_t count, const char* what) {
  RequireLoading();
  if (count > Remaining()) ThrowEndOfFile(count, what);
  const std::string_view bytes = Data().substr(position_, count);
  position_ += count;
  return bytes;
}

bool CArchive::HoldsBytesOf(std::string_view bytes) const {
  const std::less<const char*> before;
  return !bytes.empty() && !before(bytes.data(), room_.data()) && before(bytes.data(), room_.data() + room_.size());
}

char* CArchive::Extend(std::size_t count) {
  RequireStoring();
  if (patching_) {
    // Bytes that reached the room go there before more are written.
    if (patchStart_ + patch_.size() >= passedOn_) FlushPatch();
    if (patching_) {
      const std::size_t at = patch_.size();
      patch_.resize(at + count);
      return patch_.data() + at;
    }
  }
  if (count > room_.size() - position_) {
    // Only a store at the end passes bytes on: bytes after the position
    // may still be written over.
    if (toFile_ != nullptr && position_ == stored_ && room_.size() >= window_) PassOn();
    if (count > room_.size() - position_) Grow(position_ + count);
  }
  char* out = room_.data() + position_;
  position_ += count;
  stored_ = std::max(stored_, position_);
  return out;
}

void CArchive::Grow(std::size_t needed) {
  // Twice as much as is held: the room is not filled when it is made, so
  // room ahead costs no writes.
  constexpr std::size_t kFirstSize = 256;
  room_.Resize(std::max({needed, room_.size() * 2, kFirstSize}), stored_);
}

void CArchive::PassOn() {
  const std::size_t pages = stored_ - stored_ % kDirectWriteAlignment;
  if (pages == 0) return;
  std::string error;
  if (!toFile_->Write(std::string_view(room_.data(), pages), error)) ThrowWriteFailure(error);
  std::memmove(room_.data(), room_.data() + pages, stored_ - pages);
  passedOn_ += pages;
  stored_ -= pages;
  position_ -= pages;
}

void CArchive::FlushPatch() {
  if (!patching_) return;
  const std::size_t end = patchStart_ + patch_.size();
  const std::size_t inFile = std::min(end, passedOn_) - patchStart_;
  std::string error;
  if (inFile > 0 && !toFile_->WriteAt(patchStart_, std::string_view(patch_).substr(0, inFile), error))
    ThrowWriteFailure(error);
  if (end < passedOn_) {
    patchStart_ = end;
    patch_.clear();
    return;
  }
  const std::string inRoom = patch_.substr(inFile);
  patching_ = false;
  patch_.clear();
  position_ = 0;
  if (!inRoom.empty()) std::memcpy(Extend(inRoom.size()), inRoom.data(), inRoom.size());
}

std::size_t CArchive::PatchedLength() const {
  return std::max(passedOn_ + stored_, patchStart_ + patch_.size());
}

void CArchive::ThrowWriteFailure(const std::string& error) const {
  throw CArchiveException(CArchiveException::genericException, fileName_, error);
}

std::string_view CArchive::GetBytes() const {
  if (passedOn_ > 0 || patching_)
    throw CArchiveException(CArchiveException::genericException, fileName_,
                            "The bytes of " + DescribeFile(fileName_) + " have gone to the file");
  return Data();
}

const std::string& CArchive::GetBuffer() const {
  if (IsStoring()) buffer_.assign(GetBytes());
  return buffer_;
}

void CArchive::Put(std::string_view bytes) {
  RequireStoring();
  // Bytes of this buffer would move when it grows.
  if (HoldsBytesOf(bytes)) return Put(std::string(bytes));
  if (!bytes.empty()) std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
}

void CArchive::Reserve(std::size_t bytes) {
  if (!IsStoring()) return;
  // Storing to a file holds no more than the window.
  if (toFile_ != nullptr) bytes = std::min(bytes, window_);
  if (bytes <= room_.size()) return;
  try {
    room_.Resize(bytes, stored_);
  } catch (const std::exception&) {
    // Only a guess: without the room the buffer grows as the store goes.
    return;
  }
}

void CArchive::Seek(std::size_t position) {
  if (position > GetLength())
    throw CArchiveException(CArchiveException::badIndex, fileName_,
                            Format("Cannot move to byte %u of %s: it holds %u bytes", position,
                                   DescribeFile(fileName_), GetLength()));
  FlushPatch();
  patching_ = position < passedOn_;
  if (patching_) {
    patchStart_ = position;
    patch_.clear();
  } else {
    position_ = position - passedOn_;
  }
}

void CArchive::Skip(std::size_t count) { Take(count, "a skipped block"); }

std::uint8_t CArchive::ReadUInt8() { return FromLittleEndian<std::uint8_t>(Take(1, "a byte")); }
std::int8_t CArchive::ReadInt8() { return std::bit_cast<std::int8_t>(ReadUInt8()); }
std::uint16_t CArchive::ReadUInt16() { return FromLittleEndian<std::uint16_t>(Take(2, "a 16-bit value")); }
std::int16_t CArchive::ReadInt16() { return std::bit_cast<std::int16_t>(ReadUInt16()); }
std::uint32_t CArchive::ReadUInt32() { return FromLittleEndian<std::uint32_t>(Take(4, "a 32-bit value")); }
std::int32_t CArchive::ReadInt32() { return std::bit_cast<std::int32_t>(ReadUInt32()); }
std::uint64_t CArchive::ReadUInt64() { return FromLittleEndian<std::uint64_t>(Take(8, "a 64-bit value")); }
std::int64_t CArchive::ReadInt64() { return std::bit_cast<std::int64_t>(ReadUInt64()); }
float CArchive::ReadFloat() { return std::bit_cast<float>(ReadUInt32()); }
double CArchive::ReadDouble() { return std::bit_cast<double>(ReadUInt64()); }

void CArchive::WriteUInt8(std::uint8_t value) { PutLittleEndian(Extend(1), value); }
void CArchive::WriteInt8(std::int8_t value) { WriteUInt8(std::bit_cast<std::uint8_t>(value)); }
void CArchive::WriteUInt16(std::uint16_t value) { PutLittleEndian(Extend(2), value); }
void CArchive::WriteInt16(std::int16_t value) { WriteUInt16(std::bit_cast<std::uint16_t>(value)); }
void CArchive::WriteUInt32(std::uint32_t value) { PutLittleEndian(Extend(4), value); }
void CArchive::WriteInt32(std::int32_t value) { WriteUInt32(std::bit_cast<std::uint32_t>(value)); }
void CArchive::WriteUInt64(std::uint64_t value) { PutLittleEndian(Extend(8), value); }
void CArchive::WriteInt64(std::int64_t value) { WriteUInt64(std::bit_cast<std::uint64_t>(value)); }
void CArchive::WriteFloat(float value) { WriteUInt32(std::bit_cast<std::uint32_t>(value)); }
void CArchive::WriteDouble(double value) { WriteUInt64(std::bit_cast<std::uint64_t>(value)); }

std::string CArchive::ReadBytes(std::size_t count) { return std::string(Take(count, "a block")); }
void CArchive::WriteBytes(std::string_view bytes) { Put(bytes); }

std::uint64_t CArchive::ReadStringLength(bool& wide) {
  wide = false;
  std::uint8_t byteLength = ReadUInt8();
  if (byteLength < kByteEscape) return byteLength;
  std::uint16_t wordLength = ReadUInt16();
  if (wordLength == kWideMarker) {
    // The marker only says the characters are wide; the length follows.
    wide = true;
    byteLength = ReadUInt8();
    if (byteLength < kByteEscape) return byteLength;
    wordLength = ReadUInt16();
  }
  if (wordLength < kWordEscape) return wordLength;
  const std::uint32_t dwordLength = ReadUInt32();
  if (dwordLength < kDWordEscape) return dwordLength;
  return ReadUInt64();
}

std::string CArchive::ReadString() {
  RequireLoading();
  bool wide = false;
  const std::size_t start = position_;
  const std::uint64_t length = ReadStringLength(wide);
  // Checked before anything is allocated: a damaged prefix may claim gigabytes.
  const std::uint64_t available = wide ? Remaining() / 2 : Remaining();
  if (length > available) {
    const std::size_t prefixEnd = position_;
    position_ = start;
    throw CArchiveException(
        CArchiveException::endOfFile, fileName_,
        Format("Unexpected end of %s at byte %u: a text of %u characters starts there but only %u bytes remain",
               DescribeFile(fileName_), prefixEnd, length, GetLength() - prefixEnd));
  }
  const std::size_t count = static_cast<std::size_t>(length);
  if (!wide) return AnsiToUtf8(Take(count, "a text"));
  return WideBytesToUtf8(Take(count * 2, "a text"));
}

namespace {

// The wide marker and length prefix of a text of `length` UTF-16 units,
// written at `out`: 3 + 1, 2, 4 or 8 bytes. Gives the place after it.
char* PutWideLengthPrefix(char* out, std::uint64_t length) {
  out = PutLittleEndian(out, kByteEscape);
  out = PutLittleEndian(out, kWideMarker);
  if (length < kByteEscape) return PutLittleEndian(out, static_cast<std::uint8_t>(length));
  out = PutLittleEndian(out, kByteEscape);
  if (length < kWideMarker) return PutLittleEndian(out, static_cast<std::uint16_t>(length));
  out = PutLittleEndian(out, kWordEscape);
  if (length < kDWordEscape) return PutLittleEndian(out, static_cast<std::uint32_t>(length));
  out = PutLittleEndian(out, kDWordEscape);
  return PutLittleEndian(out, length);
}

std::size_t WideLengthPrefixSize(std::uint64_t length) {
  return length < kByteEscape ? 4 : length < kWideMarker ? 6 : length < kDWordEscape ? 10 : 18;
}

}  // namespace

std::size_t CArchive::AsciiStringSize(std::size_t length) { return WideLengthPrefixSize(length) + length * 2; }

bool CArchive::PutAsciiString(char* out, std::string_view text) {
  if (text.size() < kByteEscape) {
    // The usual short text: marker and one length byte.
    out[0] = static_cast<char>(kByteEscape);
    out[1] = static_cast<char>(kWideMarker & 0xFFu);
    out[2] = static_cast<char>(kWideMarker >> 8);
    out[3] = static_cast<char>(text.size());
    out += 4;
  } else {
    out = PutWideLengthPrefix(out, text.size());
  }
  const char* in = text.data();
  unsigned char seen = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen, then eight, then four characters at a time, each byte followed by a zero
  // byte; a byte with its high bit set shows in the blocks' sign bits.
  const __m128i zero = _mm_setzero_si128();
  __m128i seenBlocks = zero;
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    seenBlocks = _mm_or_si128(seenBlocks, block);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(block, zero));
  }
  if (i + 8 <= text.size()) {
    const __m128i block = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
    seenBlocks = _mm_or_si128(seenBlocks, block);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(block, zero));
    i += 8;
  }
  if (i + 4 <= text.size()) {
    std::int32_t word;
    std::memcpy(&word, in + i, sizeof(word));
    const __m128i block = _mm_cvtsi32_si128(word);
    seenBlocks = _mm_or_si128(seenBlocks, block);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(block, zero));
    i += 4;
  }
  if (_mm_movemask_epi8(seenBlocks) != 0) seen = 0x80;
#endif
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    seen |= c;
    out[2 * i] = static_cast<char>(c);
    out[2 * i + 1] = '\0';
  }
  return seen < 0x80;
}

void CArchive::WriteString(std::string_view text) {
  RequireStoring();
  // Bytes of this buffer would move when it grows.
  if (HoldsBytesOf(text)) return WriteString(std::string(text));
  // Plain ASCII (most texts) has its bytes as its UTF-16 units. At the end
  // of the stream a text is widened straight into the buffer, in one pass
  // that also tells whether it was ASCII, and taken back when it was not;
  // over bytes already written (after a Seek) it is checked first.
  if ((!patching_ && position_ == stored_) || IsAscii(text)) {
    const std::size_t size = AsciiStringSize(text.size());
    if (PutAsciiString(Extend(size), text)) return;
    // Only an appended text gets here: nothing stood after it, and it lies
    // in the room whatever passed on to make room for it.
    position_ -= size;
    stored_ = position_;
  }
  const std::u16string units = ToUtf16(text);
  char* out = Extend(WideLengthPrefixSize(units.size()) + units.size() * 2);
  out = PutWideLengthPrefix(out, units.size());
  for (const char16_t unit : units) out = PutLittleEndian(out, static_cast<std::uint16_t>(unit));
}

std::uint32_t CArchive::ReadCount() {
  const std::uint16_t count = ReadUInt16();
  if (count != kWordEscape) return count;
  return ReadUInt32();
}

void CArchive::WriteCount(std::size_t count) {
  if (count < kWordEscape) {
    WriteUInt16(static_cast<std::uint16_t>(count));
    return;
  }
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw CArchiveException(CArchiveException::badIndex, fileName_,
                            Format("Cannot write a count of %u to %s: the form holds 32 bits", count,
                                   DescribeFile(fileName_)));
  WriteUInt16(kWordEscape);
  WriteUInt32(static_cast<std::uint32_t>(count));
}

std::vector<std::string> CArchive::ReadStringArray() {
  RequireLoading();
  const std::size_t start = position_;
  const std::uint32_t count = ReadCount();
  // Every text takes at least one byte, so a larger count cannot be right.
  if (count > Remaining()) {
    const std::size_t countEnd = position_;
    position_ = start;
    throw CArchiveException(
        CArchiveException::endOfFile, fileName_,
        Format("Unexpected end of %s at byte %u: a list of %u texts starts there but only %u bytes remain",
               DescribeFile(fileName_), countEnd, count, GetLength() - countEnd));
  }
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) texts.push_back(ReadString());
  return texts;
}

void CArchive::WriteStringArray(const std::vector<std::string>& texts) {
  WriteCount(texts.size());
  for (const std::string& text : texts) WriteString(text);
}

std::string CArchive::TakeBuffer() {
  if (IsStoring()) {
    buffer_.assign(GetBytes());
    room_.Release();
  }
  position_ = 0;
  stored_ = 0;
  view_ = {};
  viewing_ = false;
  return std::exchange(buffer_, std::string());
}

bool CArchive::CommitToFile(const std::filesystem::path& file, std::string& error) {
  RequireStoring();
  if (toFile_ == nullptr) return WriteFileAtomically(file, Data(), error);
  FileDescriptor newFile;
  return CommitToFile(file, error, newFile);
}

bool CArchive::CommitToFile(const std::filesystem::path& file, std::string& error, FileDescriptor& lockedNewFile) {
  RequireStoring();
  if (toFile_ == nullptr) {
    AtomicFileWriter writer;
    return writer.Open(file, error) && writer.Write(Data(), error) && writer.Commit(error, &lockedNewFile);
  }
  if (file != toFilePath_) {
    error = Format("Cannot write \"%s\": the stream was written for \"%s\"", file.string(), toFilePath_.string());
    return false;
  }
  try {
    FlushPatch();
  } catch (const CArchiveException& failure) {
    error = failure.what();
    return false;
  }
  // The writer fails every call after its first failure or its commit.
  return toFile_->Write(Data(), error) && toFile_->Commit(error, &lockedNewFile);
}

}  // namespace quel
