#include "core/xml/xml_stream_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "core/xml/xml_element.h"

namespace quel {
namespace {

// Characters of a text that go out as references (&, <, >, CR).
constexpr std::array<bool, 256> MakeTextEscapes() {
  std::array<bool, 256> escapes{};
  escapes['&'] = escapes['<'] = escapes['>'] = escapes['\r'] = true;
  return escapes;
}
constexpr std::array<bool, 256> kTextEscapes = MakeTextEscapes();

// The longest reference a text character becomes.
constexpr std::size_t kLongestTextReference = 5;

}  // namespace

// The bytes go into one buffer grown by doubling: an element is written
// with one check of room, where appending its pieces to a string checked
// and copied for each of them. The buffer is not cleared first: its pages
// are touched only as bytes are written into them.
struct XmlStreamWriter::State {
  std::unique_ptr<char[]> out;
  std::size_t capacity = 0;
  std::size_t size = 0;
  // The names of the open elements end to end, and each one's length.
  std::string names;
  std::vector<std::size_t> lengths;
  // The last start tag still takes attributes ("<name" written, no ">").
  bool startOpen = false;

  // Room for `bytes` more at the end; the place they go.
  char* Room(std::size_t bytes) {
    if (size + bytes > capacity) Grow(std::max(capacity * 2, size + bytes + 4096));
    return out.get() + size;
  }
  void Grow(std::size_t bytes) {
    std::unique_ptr<char[]> larger(new char[bytes]);
    if (size > 0) std::memcpy(larger.get(), out.get(), size);
    out = std::move(larger);
    capacity = bytes;
  }
  void Used(const char* end) { size = static_cast<std::size_t>(end - out.get()); }

  void Append(std::string_view text) {
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    size += text.size();
  }

  void CloseStartTag() {
    if (!startOpen) return;
    Append(">");
    startOpen = false;
  }

  // The escaped text at `at`, which has room for it; the end it reaches.
  static char* PutText(char* at, std::string_view text) {
    const char* from = text.data();
    const char* const end = from + text.size();
    for (const char* c = from; c < end; ++c) {
      if (!kTextEscapes[static_cast<unsigned char>(*c)]) continue;
      std::memcpy(at, from, static_cast<std::size_t>(c - from));
      at += c - from;
      const char* reference = XmlTextReference(*c);
      const std::size_t length = std::strlen(reference);
      std::memcpy(at, reference, length);
      at += length;
      from = c + 1;
    }
    std::memcpy(at, from, static_cast<std::size_t>(end - from));
    return at + (end - from);
  }
};

XmlStreamWriter::XmlStreamWriter() : state_(std::make_unique<State>()) {}

XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::StartDocument() { state_->Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"); }

void XmlStreamWriter::StartElement(std::string_view name) {
  if (name.empty()) throw std::runtime_error("An XML element needs a name.");
  State& s = *state_;
  s.CloseStartTag();
  char* at = s.Room(name.size() + 1);
  *at++ = '<';
  std::memcpy(at, name.data(), name.size());
  s.Used(at + name.size());
  s.names += name;
  s.lengths.push_back(name.size());
  s.startOpen = true;
}

void XmlStreamWriter::Attribute(std::string_view name, std::string_view value) {
  State& s = *state_;
  if (!s.startOpen) throw std::runtime_error("An XML attribute must follow its element's start.");
  std::string escaped;
  AppendEscapedXmlAttribute(escaped, value);
  char* at = s.Room(name.size() + escaped.size() + 4);
  *at++ = ' ';
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  *at++ = '=';
  *at++ = '"';
  std::memcpy(at, escaped.data(), escaped.size());
  at += escaped.size();
  *at++ = '"';
  s.Used(at);
}

void XmlStreamWriter::Text(std::string_view text) {
  if (text.empty()) return;
  State& s = *state_;
  s.CloseStartTag();
  s.Used(State::PutText(s.Room(text.size() * kLongestTextReference), text));
}

void XmlStreamWriter::Comment(std::string_view text) {
  State& s = *state_;
  s.CloseStartTag();
  char* at = s.Room(text.size() + 7);
  std::memcpy(at, "<!--", 4);
  std::memcpy(at + 4, text.data(), text.size());
  std::memcpy(at + 4 + text.size(), "-->", 3);
  s.Used(at + text.size() + 7);
}

void XmlStreamWriter::Raw(std::string_view markup) {
  if (markup.empty()) return;
  state_->CloseStartTag();
  state_->Append(markup);
}

void XmlStreamWriter::Element(std::string_view name, std::string_view comment, std::string_view text) {
  if (name.empty()) throw std::runtime_error("An XML element needs a name.");
  State& s = *state_;
  s.CloseStartTag();
  char* at = s.Room(2 * name.size() + comment.size() + text.size() * kLongestTextReference + 12);
  *at++ = '<';
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  if (comment.empty() && text.empty()) {
    *at++ = '/';
    *at++ = '>';
    s.Used(at);
    return;
  }
  *at++ = '>';
  if (!comment.empty()) {
    std::memcpy(at, "<!--", 4);
    std::memcpy(at + 4, comment.data(), comment.size());
    std::memcpy(at + 4 + comment.size(), "-->", 3);
    at += comment.size() + 7;
  }
  at = State::PutText(at, text);
  *at++ = '<';
  *at++ = '/';
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  *at++ = '>';
  s.Used(at);
}

void XmlStreamWriter::EndElement() {
  State& s = *state_;
  if (s.lengths.empty()) throw std::runtime_error("An XML element was ended that was not started.");
  const std::size_t length = s.lengths.back();
  s.lengths.pop_back();
  if (s.startOpen) {
    s.Append("/>");
    s.startOpen = false;
  } else {
    char* at = s.Room(length + 3);
    *at++ = '<';
    *at++ = '/';
    std::memcpy(at, s.names.data() + s.names.size() - length, length);
    at += length;
    *at++ = '>';
    s.Used(at);
  }
  s.names.resize(s.names.size() - length);
}

void XmlStreamWriter::EndDocument() {
  while (!state_->lengths.empty()) EndElement();
  state_->Append("\n");
}

void XmlStreamWriter::Reserve(std::size_t bytes) {
  if (bytes > state_->capacity) state_->Grow(bytes);
}

std::string_view XmlStreamWriter::Bytes() { return std::string_view(state_->out.get(), state_->size); }

}  // namespace quel
