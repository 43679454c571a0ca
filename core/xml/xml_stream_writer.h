#pragma once
// A forward-only writer of an XML document into memory, element by element,
// so that a large document never exists as a tree. Text and attribute
// values are escaped as libxml2 saves a tree with UTF-8 output (text: &, <,
// >, CR; attributes also ", LF, TAB), so that a document written either way
// is the same bytes; an element closed with nothing in it is written as
// "<name/>". The caller gives valid UTF-8 without characters XML forbids.
// The bytes are appended by hand: libxml2's text writer allocated and freed
// for every element and passed each value through two buffers, more than
// half the time of a large file. Misuse (an end with no element open, an
// attribute after content) throws std::runtime_error.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quel {

class XmlStreamWriter {
 public:
  XmlStreamWriter();
  XmlStreamWriter(const XmlStreamWriter&) = delete;
  XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;
  ~XmlStreamWriter();

  // The declaration: version 1.0, encoding UTF-8, then a line break.
  void StartDocument();
  void StartElement(std::string_view name);
  // An attribute of the element just started (before any content).
  void Attribute(std::string_view name, std::string_view value);
  void Text(std::string_view text);
  // "<!--text-->": the caller keeps "--" out of the text.
  void Comment(std::string_view text);
  // Bytes that are already markup, written as they are.
  void Raw(std::string_view markup);
  // A whole element without attributes, the same bytes as its start, the
  // comment (when given), the text and its end written one by one.
  void Element(std::string_view name, std::string_view comment, std::string_view text);
  void EndElement();
  // Closes every open element and ends the document with a line break.
  void EndDocument();

  // Room for so many bytes, taken from memory only as they are written.
  void Reserve(std::size_t bytes);

  // The bytes written so far (complete after EndDocument).
  std::string_view Bytes();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quel
