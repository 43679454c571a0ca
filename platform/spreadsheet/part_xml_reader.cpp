/*
 * Pulls XML out of a package part piece by piece: libxml2 asks for bytes through a callback, which
 * takes them from the part's stream. Open must succeed before the reader is used. Next then steps
 * from one element start or end to the next, and the other methods look at the element it stands
 * on. ElementText and SkipElement move the same cursor onward, so attributes must be read before
 * either is called.
 */
#include "platform/spreadsheet/part_xml_reader.h"

#include <libxml/xmlreader.h>

#include "platform/xml/xml_library.h"

namespace quel {

namespace {

int ReadFromPart(void* context, char* buffer, int length) { return static_cast<ZipPartStream*>(context)->Read(buffer, length); }
// Nothing to close here: the stream is a member of PartXmlReader and ends with it.
int ClosePart(void*) { return 0; }

std::string_view AsView(const xmlChar* text) {
  return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

PartXmlReader::~PartXmlReader() {
  // Freed in the destructor's body, while stream_, which the reader points to, still exists.
  if (reader_ != nullptr) xmlFreeTextReader(reader_);
}

bool PartXmlReader::Open(const ZipPackage& package, std::string_view part, std::string& reason) {
  InitialiseXmlLibrary();
  part_ = std::string(part);
  if (!stream_.Open(package, part, reason)) return false;
  // libxml2 keeps the address of stream_, so this object must stay where it is while the reader
  // lives.
  reader_ = xmlReaderForIO(ReadFromPart, ClosePart, &stream_, nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA);
  if (reader_ == nullptr) {
    reason = "the part \"" + part_ + "\" cannot be read";
    return false;
  }
  return true;
}

bool PartXmlReader::Next() {
  if (reader_ == nullptr || failed_) return false;
  for (;;) {
    const int result = xmlTextReaderRead(reader_);
    if (result != 1) {
      // libxml2 gives 1 for a node, 0 at the end and -1 on an error; only the last counts as a
      // failure.
      failed_ = result < 0;
      return false;
    }
    const int type = xmlTextReaderNodeType(reader_);
    if (type == XML_READER_TYPE_ELEMENT || type == XML_READER_TYPE_END_ELEMENT) {
      atStart_ = type == XML_READER_TYPE_ELEMENT;
      return true;
    }
  }
}

std::string PartXmlReader::Reason() const {
  // The stream's own failure comes first, since input cut short would otherwise be reported as bad
  // XML.
  if (!stream_.Failure().empty()) return stream_.Failure();
  std::string reason = "the part \"" + part_ + "\" is not well-formed XML";
  if (reader_ != nullptr) {
    const int line = xmlTextReaderGetParserLineNumber(reader_);
    if (line > 0) reason += " (line " + std::to_string(line) + ")";
  }
  return reason;
}

// An element like <c/> gives a start but no end, so a caller waiting for its end has to ask this
// first.
bool PartXmlReader::AtEmptyElement() const { return atStart_ && xmlTextReaderIsEmptyElement(reader_) == 1; }

std::string_view PartXmlReader::Name() const { return AsView(xmlTextReaderConstLocalName(reader_)); }

int PartXmlReader::Depth() const { return xmlTextReaderDepth(reader_); }

bool PartXmlReader::Attribute(std::string_view name, std::string& value) {
  value.clear();
  bool found = false;
  if (xmlTextReaderMoveToFirstAttribute(reader_) != 1) return false;
  do {
    if (AsView(xmlTextReaderConstLocalName(reader_)) == name) {
      value = std::string(AsView(xmlTextReaderConstValue(reader_)));
      found = true;
      break;
    }
  } while (xmlTextReaderMoveToNextAttribute(reader_) == 1);
  // The search moved the cursor onto an attribute; without this step Name() and Depth() would
  // describe that attribute.
  xmlTextReaderMoveToElement(reader_);
  return found;
}

std::string PartXmlReader::ElementText() {
  std::string text;
  if (!atStart_ || AtEmptyElement()) return text;
  const int depth = Depth();
  for (;;) {
    const int result = xmlTextReaderRead(reader_);
    if (result != 1) {
      failed_ = result < 0;
      return text;
    }
    const int type = xmlTextReaderNodeType(reader_);
    // Text of nested elements is joined in as well: <a>x<b>y</b></a> gives "xy".
    if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
        type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || type == XML_READER_TYPE_WHITESPACE) {
      text += AsView(xmlTextReaderConstValue(reader_));
    } else if (type == XML_READER_TYPE_END_ELEMENT && Depth() == depth) {
      atStart_ = false;
      return text;
    }
  }
}

void PartXmlReader::SkipElement() {
  if (!atStart_ || AtEmptyElement()) return;
  // An end has the same depth as its start and nested elements lie deeper, so an inner element of
  // the same name does not stop the skip.
  const int depth = Depth();
  while (Next()) {
    if (!atStart_ && Depth() == depth) return;
  }
}

}  // namespace quel
