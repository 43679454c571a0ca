/*
 * Turns libxml2's pull parser into a short sequence of node kinds and builds element trees from it
 * on request. A factory puts the source and the parser into one State, and a source it cannot open
 * leaves the parser null, which surfaces as Error from the first Next. Next alone advances the
 * parser and records the current kind. The accessors check that kind or the parser pointer before
 * answering, and ReadElement and SkipElement run Next until the element they began on has ended.
 */
#include "core/xml/xml_stream_reader.h"

#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <climits>
#include <utility>
#include <vector>

#include "core/xml/xml_element.h"

namespace quel {

namespace {

// The reader's messages are not shown: a failure is reported as Error.
void IgnoreXmlError(void*, xmlErrorPtr) {}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

std::string ToText(const xmlChar* text) {
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool IsAllWhitespace(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

struct XmlStreamReader::State {
  std::string buffer;  // the text a memory reader reads
  xmlTextReaderPtr reader = nullptr;
  // Error before the first Next makes Attribute and Text return empty and ReadElement and
  // SkipElement return false.
  XmlNodeKind current = XmlNodeKind::Error;
  bool finished = false;
  // The end of an empty element, reported by the next call.
  bool pendingEnd = false;

  // The parser is freed in the destructor body, before the members go, because it may still refer
  // to the buffer.
  ~State() {
    if (reader != nullptr) xmlFreeTextReader(reader);
  }
};

XmlStreamReader::XmlStreamReader(std::unique_ptr<State> state) : state_(std::move(state)) {
  if (state_->reader != nullptr) xmlTextReaderSetStructuredErrorHandler(state_->reader, IgnoreXmlError, nullptr);
}

// Moving hands over only the pointer to State, so the buffer's address stays valid for the parser.
// A moved-from reader has no State and may only be assigned to or destroyed.
XmlStreamReader::XmlStreamReader(XmlStreamReader&&) noexcept = default;
XmlStreamReader& XmlStreamReader::operator=(XmlStreamReader&&) noexcept = default;
XmlStreamReader::~XmlStreamReader() = default;

XmlStreamReader XmlStreamReader::FromText(std::string_view text) {
  auto state = std::make_unique<State>();
  state->buffer.assign(text);
  // libxml2 takes the length as an int; a longer text gets no parser.
  if (state->buffer.size() <= static_cast<std::size_t>(INT_MAX))
    state->reader = xmlReaderForMemory(state->buffer.data(), static_cast<int>(state->buffer.size()), nullptr, "UTF-8",
                                       kParseOptions);
  return XmlStreamReader(std::move(state));
}

XmlStreamReader XmlStreamReader::FromFile(const std::filesystem::path& file) {
  auto state = std::make_unique<State>();
  // With the error code, a failed file check gives false instead of throwing. A directory also
  // fails it.
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error))
    state->reader = xmlReaderForFile(file.c_str(), nullptr, kParseOptions);
  return XmlStreamReader(std::move(state));
}

XmlNodeKind XmlStreamReader::Next() {
  State& s = *state_;
  if (s.finished) return s.current;
  if (s.pendingEnd) {
    s.pendingEnd = false;
    return s.current = XmlNodeKind::EndElement;
  }
  if (s.reader == nullptr) {
    s.finished = true;
    return s.current = XmlNodeKind::Error;
  }
  for (;;) {
    const int result = xmlTextReaderRead(s.reader);
    // libxml2 gives 1 for a node, 0 at the end and a negative value on failure.
    if (result != 1) {
      s.finished = true;
      return s.current = result == 0 ? XmlNodeKind::End : XmlNodeKind::Error;
    }
    switch (xmlTextReaderNodeType(s.reader)) {
      case XML_READER_TYPE_ELEMENT:
        // libxml2 reports no end for "<a/>" but does for "<a></a>". The flag makes both give
        // StartElement, then EndElement.
        if (xmlTextReaderIsEmptyElement(s.reader) == 1) s.pendingEnd = true;
        return s.current = XmlNodeKind::StartElement;
      case XML_READER_TYPE_END_ELEMENT:
        return s.current = XmlNodeKind::EndElement;
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_CDATA:
      case XML_READER_TYPE_WHITESPACE:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        return s.current = XmlNodeKind::Text;
      default:
        break;  // comments, processing instructions, document type
    }
  }
}

// The end of an empty element is reported while the underlying reader still
// stands on the element, so name and depth are the element's.
std::string XmlStreamReader::Name() const {
  return state_->reader != nullptr ? ToText(xmlTextReaderConstName(state_->reader)) : std::string();
}

int XmlStreamReader::Depth() const { return state_->reader != nullptr ? xmlTextReaderDepth(state_->reader) : 0; }

std::string XmlStreamReader::Attribute(std::string_view name) const {
  // After an empty element's end the parser still stands on its start, so the kind is checked to
  // keep its attributes from showing there.
  if (state_->reader == nullptr || state_->current != XmlNodeKind::StartElement) return {};
  const std::string key(name);
  xmlChar* value = xmlTextReaderGetAttribute(state_->reader, reinterpret_cast<const xmlChar*>(key.c_str()));
  std::string text = ToText(value);
  // The value is a copy the caller must free, unlike the Const calls, whose strings belong to the
  // parser.
  xmlFree(value);
  return text;
}

std::string XmlStreamReader::Text() const {
  if (state_->reader == nullptr || state_->current != XmlNodeKind::Text) return {};
  return ToText(xmlTextReaderConstValue(state_->reader));
}

// Returns false with `out` untouched when not on a start element; a later error leaves `out`
// partly filled.
bool XmlStreamReader::ReadElement(XmlElement& out) {
  State& s = *state_;
  if (s.current != XmlNodeKind::StartElement) return false;
  out = XmlElement(Name());
  if (xmlTextReaderHasAttributes(s.reader) == 1) {
    while (xmlTextReaderMoveToNextAttribute(s.reader) == 1)
      out.attributes.emplace_back(ToText(xmlTextReaderConstName(s.reader)), ToText(xmlTextReaderConstValue(s.reader)));
    // Without stepping back from the last attribute, Name and Depth would describe that attribute,
    // also at the end of an empty element.
    xmlTextReaderMoveToElement(s.reader);
  }
  // Elements open below `out`, innermost last.
  std::vector<XmlElement*> open{&out};
  for (;;) {
    switch (Next()) {
      case XmlNodeKind::StartElement: {
        // Only the innermost open element gains children, so the pointers in `open` stay valid
        // even if appending moves earlier siblings: those are already closed.
        XmlElement& child = open.back()->AppendChild(Name());
        if (xmlTextReaderHasAttributes(s.reader) == 1) {
          while (xmlTextReaderMoveToNextAttribute(s.reader) == 1)
            child.attributes.emplace_back(ToText(xmlTextReaderConstName(s.reader)),
                                          ToText(xmlTextReaderConstValue(s.reader)));
          xmlTextReaderMoveToElement(s.reader);
        }
        open.push_back(&child);
        break;
      }
      case XmlNodeKind::Text:
        open.back()->text += Text();
        break;
      case XmlNodeKind::EndElement: {
        XmlElement* closed = open.back();
        // In "<a> <b>x</b> </a>" the two blanks gathered for a are dropped at its end, while "<c>
        // </c>" has no child and keeps its blank.
        if (!closed->children.empty() && IsAllWhitespace(closed->text)) closed->text.clear();
        open.pop_back();
        if (open.empty()) return true;
        break;
      }
      case XmlNodeKind::End:
      case XmlNodeKind::Error:
        return false;
    }
  }
}

bool XmlStreamReader::SkipElement() {
  if (state_->current != XmlNodeKind::StartElement) return false;
  // Counts open elements: "<a><b/></a>" goes 1, 2, 1, 0 and stops on the end of a.
  int open = 1;
  while (open > 0) {
    switch (Next()) {
      case XmlNodeKind::StartElement:
        ++open;
        break;
      case XmlNodeKind::EndElement:
        --open;
        break;
      case XmlNodeKind::Text:
        break;
      case XmlNodeKind::End:
      case XmlNodeKind::Error:
        return false;
    }
  }
  return true;
}

}  // namespace quel
