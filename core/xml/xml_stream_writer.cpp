#include "core/xml/xml_stream_writer.h"

#include <libxml/xmlwriter.h>

#include <climits>
#include <stdexcept>

namespace quel {
namespace {

const xmlChar* Chars(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

void Check(int result, const char* what) {
  if (result < 0) throw std::runtime_error(std::string("The XML writer failed to write ") + what + ".");
}

// The escape for the character, or null when it is written as it is.
const char* CharacterDataEscape(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\r':
      return "&#13;";
    default:
      return nullptr;
  }
}

const char* AttributeEscape(char c) {
  switch (c) {
    case '"':
      return "&quot;";
    case '\n':
      return "&#10;";
    case '\t':
      return "&#9;";
    default:
      return CharacterDataEscape(c);
  }
}

template <typename Escape>
void AppendEscaped(std::string& out, std::string_view text, Escape escape) {
  std::size_t plain = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char* replacement = escape(text[at]);
    if (replacement == nullptr) continue;
    out.append(text.substr(plain, at - plain));
    out.append(replacement);
    plain = at + 1;
  }
  out.append(text.substr(plain));
}

}  // namespace

void AppendXmlCharacterData(std::string& out, std::string_view text) { AppendEscaped(out, text, CharacterDataEscape); }
void AppendXmlAttributeValue(std::string& out, std::string_view value) { AppendEscaped(out, value, AttributeEscape); }

struct XmlStreamWriter::State {
  xmlBufferPtr buffer = nullptr;
  xmlTextWriterPtr writer = nullptr;
  // Reused for names and escaped values: most calls need no allocation.
  std::string name;
  std::string escaped;

  ~State() {
    if (writer != nullptr) xmlFreeTextWriter(writer);
    if (buffer != nullptr) xmlBufferFree(buffer);
  }

  const xmlChar* Name(std::string_view text) {
    name.assign(text);
    return Chars(name);
  }
  void WriteRaw(std::string_view bytes, const char* what) {
    if (bytes.empty()) return;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw std::runtime_error("An XML value is too long.");
    Check(xmlTextWriterWriteRawLen(writer, reinterpret_cast<const xmlChar*>(bytes.data()), static_cast<int>(bytes.size())),
          what);
  }
};

XmlStreamWriter::XmlStreamWriter() : state_(std::make_unique<State>()) {
  state_->buffer = xmlBufferCreate();
  if (state_->buffer != nullptr) state_->writer = xmlNewTextWriterMemory(state_->buffer, 0);
  if (state_->writer == nullptr) throw std::runtime_error("The XML writer could not be made.");
  // Large documents: the buffer doubles as it grows rather than by a page.
  xmlBufferSetAllocationScheme(state_->buffer, XML_BUFFER_ALLOC_DOUBLEIT);
}

XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::StartDocument() {
  Check(xmlTextWriterStartDocument(state_->writer, "1.0", "UTF-8", nullptr), "the declaration");
}

void XmlStreamWriter::StartElement(std::string_view name) {
  Check(xmlTextWriterStartElement(state_->writer, state_->Name(name)), "an element");
}

void XmlStreamWriter::Attribute(std::string_view name, std::string_view value) {
  Check(xmlTextWriterStartAttribute(state_->writer, state_->Name(name)), "an attribute");
  state_->escaped.clear();
  AppendXmlAttributeValue(state_->escaped, value);
  state_->WriteRaw(state_->escaped, "an attribute");
  Check(xmlTextWriterEndAttribute(state_->writer), "an attribute");
}

void XmlStreamWriter::Text(std::string_view text) {
  state_->escaped.clear();
  AppendXmlCharacterData(state_->escaped, text);
  state_->WriteRaw(state_->escaped, "a text");
}

void XmlStreamWriter::Comment(std::string_view text) {
  Check(xmlTextWriterStartComment(state_->writer), "a comment");
  state_->WriteRaw(text, "a comment");
  Check(xmlTextWriterEndComment(state_->writer), "a comment");
}

void XmlStreamWriter::Raw(std::string_view markup) { state_->WriteRaw(markup, "markup"); }

void XmlStreamWriter::EndElement() { Check(xmlTextWriterEndElement(state_->writer), "the end of an element"); }

void XmlStreamWriter::EndDocument() { Check(xmlTextWriterEndDocument(state_->writer), "the end of the document"); }

std::string_view XmlStreamWriter::Bytes() {
  Check(xmlTextWriterFlush(state_->writer), "its buffer");
  return {reinterpret_cast<const char*>(xmlBufferContent(state_->buffer)),
          static_cast<std::size_t>(xmlBufferLength(state_->buffer))};
}

}  // namespace quel
