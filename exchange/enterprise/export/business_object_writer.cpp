#include "exchange/enterprise/export/business_object_writer.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text.h"
#include "exchange/enterprise/export/business_object_export.h"

namespace quel::enterprise {
namespace {

constexpr std::size_t kWriteOutAt = 1 << 20;
// Room past the write-out mark for the piece being written.
constexpr std::size_t kSpare = 64 << 10;
// Lines are indented by their level up to this one: a WBS thousands of
// levels deep would otherwise write more blanks than values, growing with
// the square of its depth.
constexpr std::size_t kDeepestIndent = 32;
// Blanks enough for the deepest indent in UTF-16, two bytes a unit.
constexpr auto kWideBlanks = [] {
  std::array<char, 2 * kDeepestIndent> wide{};
  for (std::size_t i = 0; i < kDeepestIndent; ++i) wide[2 * i] = ' ';
  return wide;
}();
// Room a piece asks past its own bytes: blocks of 16 bytes are widened into
// 32 at once, the last one past the piece's end (later bytes overwrite it).
constexpr std::size_t kOverRoom = 32;

bool IsPlainTextByte(unsigned char byte) {
  return byte < 0x80 && byte != '&' && byte != '<' && byte != '>' && byte != '"' && byte != '\r';
}

#if defined(__SSE2__)
// 16 bytes into their 16 units.
char* Widen16(char* out, __m128i block) {
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(block, zero));
  return out + 32;
}
// Bit i set: byte i is no plain text byte (a reference's character, or
// part of a character beyond ASCII).
unsigned NotPlainBytes(__m128i block) {
  const auto is = [block](char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
  const __m128i special = _mm_or_si128(_mm_or_si128(_mm_or_si128(is('&'), is('<')), _mm_or_si128(is('>'), is('"'))),
                                       is('\r'));
  // The high bit of a byte beyond ASCII is its own mark.
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(special, block)));
}
// The bytes from `at` to the end (fewer than 16) as a block, zeros after.
__m128i LastBlock(std::string_view text, std::size_t at) {
  alignas(16) char tail[16] = {};
  std::memcpy(tail, text.data() + at, text.size() - at);
  return _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
}
#endif

// The plain bytes at the start of `text` as units into `out` (room for
// every byte of it and kOverRoom more); how many there are.
std::size_t PutPlain(char* out, std::string_view text) {
#if defined(__SSE2__)
  std::size_t at = 0;
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    out = Widen16(out, block);
    if (const unsigned stop = NotPlainBytes(block); stop != 0) return at + static_cast<std::size_t>(__builtin_ctz(stop));
  }
  if (at == text.size()) return at;
  const __m128i block = LastBlock(text, at);
  Widen16(out, block);
  const unsigned stop = NotPlainBytes(block) & ((1u << (text.size() - at)) - 1);
  return stop != 0 ? at + static_cast<std::size_t>(__builtin_ctz(stop)) : text.size();
#else
  std::size_t at = 0;
  for (; at < text.size() && IsPlainTextByte(static_cast<unsigned char>(text[at])); ++at) {
    *out++ = text[at];
    *out++ = '\0';
  }
  return at;
#endif
}

// ASCII markup as units into `out` (room for it and kOverRoom more); the
// end of what it wrote.
char* PutAscii(char* out, std::string_view text) {
#if defined(__SSE2__)
  std::size_t at = 0;
  for (; at + 16 <= text.size(); at += 16)
    Widen16(out + 2 * at, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)));
  if (at < text.size()) Widen16(out + 2 * at, LastBlock(text, at));
  return out + 2 * text.size();
#else
  for (const char c : text) {
    *out++ = c;
    *out++ = '\0';
  }
  return out;
#endif
}

// Copies `bytes` bytes in blocks of 16: up to 15 more are read from `from`
// and written to `out` (both with room for them).
void CopyBlocks(char* out, const char* from, std::size_t bytes) {
#if defined(__SSE2__)
  for (std::size_t at = 0; at < bytes; at += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
#else
  std::memcpy(out, from, bytes);
#endif
}

// Markup in units, followed by room enough to be copied in blocks.
std::string Widened(std::string_view markup) {
  std::string wide(2 * markup.size() + kOverRoom, '\0');
  PutAscii(wide.data(), markup);
  return wide;
}

}  // namespace

BusinessObjectTag::BusinessObjectTag(std::string_view name)
    : name_(name),
      start_(Widened("<" + name_ + ">")),
      end_(Widened("</" + name_ + ">\n")),
      startBytes_(2 * (name.size() + 2)),
      endBytes_(2 * (name.size() + 4)) {}

BusinessObjectWriter::BusinessObjectWriter(const std::filesystem::path& target) : target_(target) {
  std::string pattern = target.string() + ".XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) throw ExportFileError("Cannot write " + target.string() + ": " + std::generic_category().message(errno));
  temporary_ = pattern;
  // One buffer for the whole export, written out as it fills: each piece
  // is put in place without the string growing or clearing it again.
  capacity_ = kWriteOutAt + kSpare;
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  char* mark = Room(2);
  mark[0] = '\xFF';
  mark[1] = '\xFE';
  Markup("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");
  Start("BusinessObjects");
}

BusinessObjectWriter::~BusinessObjectWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) {
    std::error_code error;
    std::filesystem::remove(temporary_, error);
  }
}

void BusinessObjectWriter::Fail() const {
  throw ExportError("Cannot write " + target_.string() +
                    ": the XML writer failed (a value that is no UTF-8 text, or the disk)");
}

void BusinessObjectWriter::Unit(char16_t unit) {
  char* out = Room(2);
  out[0] = static_cast<char>(unit & 0xFF);
  out[1] = static_cast<char>(unit >> 8);
}

char* BusinessObjectWriter::RoomOver(std::size_t bytes) {
  char* room = Room(bytes + kOverRoom);
  used_ -= kOverRoom;
  return room;
}

void BusinessObjectWriter::Markup(std::string_view text) {
  // ASCII only: each byte is its unit's low byte.
  PutAscii(RoomOver(2 * text.size()), text);
}

void BusinessObjectWriter::Value(std::string_view value) {
  char* out = RoomOver(2 * value.size());
  const std::size_t plain = PutPlain(out, value);
  if (plain == value.size()) return;
  used_ -= 2 * (value.size() - plain);
  Text(value.substr(plain));
}

void BusinessObjectWriter::Text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t plain = at;
    while (plain < text.size() && IsPlainTextByte(static_cast<unsigned char>(text[plain]))) ++plain;
    if (plain > at) {
      Markup(text.substr(at, plain - at));
      at = plain;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      switch (byte) {
        case '&': Markup("&amp;"); break;
        case '<': Markup("&lt;"); break;
        case '>': Markup("&gt;"); break;
        case '"': Markup("&quot;"); break;
        case '\r': Markup("&#13;"); break;
        default: Unit(byte);
      }
      ++at;
      continue;
    }
    std::size_t length = 0;
    const char32_t c = DecodeUtf8At(text, at, &length);
    if (length == 1) Fail();
    if (c >= 0x10000) {
      Unit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      Unit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      Unit(static_cast<char16_t>(c));
    }
    at += length;
  }
}

char* BusinessObjectWriter::PutIndent(char* out) const {
  const std::size_t bytes = IndentBytes();
  CopyBlocks(out, kWideBlanks.data(), bytes);
  return out + bytes;
}

std::size_t BusinessObjectWriter::IndentBytes() const { return 2 * std::min(open_.size(), kDeepestIndent); }

void BusinessObjectWriter::Indent() { PutIndent(RoomOver(IndentBytes())); }

void BusinessObjectWriter::CloseStartTag() {
  if (!startTagOpen_) return;
  Markup(">\n");
  startTagOpen_ = false;
}

void BusinessObjectWriter::Start(std::string_view name) {
  CloseStartTag();
  char* out = PutIndent(RoomOver(IndentBytes() + 2 * (name.size() + 1)));
  out[0] = '<';
  out[1] = '\0';
  PutAscii(out + 2, name);
  open_.emplace_back(name);
  startTagOpen_ = true;
  if (used_ >= kWriteOutAt) WriteOut();
}

void BusinessObjectWriter::End() {
  if (open_.empty()) return;
  if (startTagOpen_) {
    open_.pop_back();
    Markup("/>\n");
    startTagOpen_ = false;
    return;
  }
  // Indented as the element's parent.
  const std::string& name = open_.back();
  const std::size_t indent = 2 * std::min(open_.size() - 1, kDeepestIndent);
  char* out = RoomOver(indent + 2 * (name.size() + 4));
  CopyBlocks(out, kWideBlanks.data(), indent);
  std::memcpy(out + indent, "<\0/\0", 4);
  out = PutAscii(out + indent + 4, name);
  std::memcpy(out, ">\0\n\0", 4);
  open_.pop_back();
}

void BusinessObjectWriter::Field(std::string_view name, std::string_view value) {
  CloseStartTag();
  char* out = PutIndent(RoomOver(IndentBytes() + 2 * (name.size() + 2)));
  *out++ = '<';
  *out++ = '\0';
  out = PutAscii(out, name);
  out[0] = '>';
  out[1] = '\0';
  Value(value);
  out = RoomOver(2 * (name.size() + 4));
  std::memcpy(out, "<\0/\0", 4);
  out = PutAscii(out + 4, name);
  std::memcpy(out, ">\0\n\0", 4);
  if (used_ >= kWriteOutAt) WriteOut();
}

void BusinessObjectWriter::Field(const BusinessObjectTag& tag, std::string_view value) {
  CloseStartTag();
  char* out = PutIndent(RoomOver(IndentBytes() + tag.startBytes_));
  CopyBlocks(out, tag.start_.data(), tag.startBytes_);
  Value(value);
  CopyBlocks(RoomOver(tag.endBytes_), tag.end_.data(), tag.endBytes_);
  if (used_ >= kWriteOutAt) WriteOut();
}

void BusinessObjectWriter::WriteOut() {
  std::size_t written = 0;
  while (written < used_) {
    const ssize_t n = ::write(fd_, buffer_.get() + written, used_ - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail();
    written += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

char* BusinessObjectWriter::RoomAfterWriteOut(std::size_t bytes) {
  WriteOut();
  // A value longer than the buffer (a megabyte of text) gets room of its own.
  if (bytes > capacity_) {
    capacity_ = bytes;
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  }
  used_ = bytes;
  return buffer_.get();
}

void BusinessObjectWriter::Finish() {
  while (!open_.empty()) End();
  WriteOut();
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) Fail();
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) throw ExportError("Cannot write " + target_.string() + ": " + error.message());
  temporary_.clear();
}

}  // namespace quel::enterprise
