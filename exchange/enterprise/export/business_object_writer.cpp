#include "exchange/enterprise/export/business_object_writer.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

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
constexpr std::string_view kIndentBlanks = "                                ";
static_assert(kIndentBlanks.size() == kDeepestIndent);

}  // namespace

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

void BusinessObjectWriter::Markup(std::string_view text) {
  // ASCII only: each byte is its unit's low byte.
  char* out = Room(2 * text.size());
  for (const char c : text) {
    *out++ = c;
    *out++ = '\0';
  }
}

namespace {

bool IsPlainTextByte(unsigned char byte) {
  return byte < 0x80 && byte != '&' && byte != '<' && byte != '>' && byte != '"' && byte != '\r';
}

}  // namespace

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

void BusinessObjectWriter::Indent() {
  Markup(std::string_view(kIndentBlanks).substr(0, std::min(open_.size(), kDeepestIndent)));
}

void BusinessObjectWriter::CloseStartTag() {
  if (!startTagOpen_) return;
  Markup(">\n");
  startTagOpen_ = false;
}

void BusinessObjectWriter::Start(std::string_view name) {
  CloseStartTag();
  Indent();
  Unit(u'<');
  Markup(name);
  open_.emplace_back(name);
  startTagOpen_ = true;
  if (used_ >= kWriteOutAt) WriteOut();
}

void BusinessObjectWriter::End() {
  if (open_.empty()) return;
  const std::string name = std::move(open_.back());
  open_.pop_back();
  if (startTagOpen_) {
    Markup("/>\n");
    startTagOpen_ = false;
    return;
  }
  Indent();
  Markup("</");
  Markup(name);
  Markup(">\n");
}

void BusinessObjectWriter::Field(std::string_view name, std::string_view value) {
  CloseStartTag();
  if (std::all_of(value.begin(), value.end(), [](char c) { return IsPlainTextByte(static_cast<unsigned char>(c)); })) {
    // Most values need no reference: the whole line goes in as one piece.
    const std::size_t indent = std::min(open_.size(), kDeepestIndent);
    char* out = Room(2 * (indent + 2 * name.size() + value.size() + 6));
    const auto put = [&out](std::string_view text) {
      for (const char c : text) {
        *out++ = c;
        *out++ = '\0';
      }
    };
    put(std::string_view(kIndentBlanks).substr(0, indent));
    put("<");
    put(name);
    put(">");
    put(value);
    put("</");
    put(name);
    put(">\n");
    if (used_ >= kWriteOutAt) WriteOut();
    return;
  }
  Indent();
  Unit(u'<');
  Markup(name);
  Unit(u'>');
  Text(value);
  Markup("</");
  Markup(name);
  Markup(">\n");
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
