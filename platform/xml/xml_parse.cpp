#include "platform/xml/xml_parse.h"

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include <climits>

#include "platform/xml/xml_library.h"

namespace quel {
namespace {

constexpr std::string_view kEntityRefusal = "Entity declarations are not accepted.";

// Marks a parse stopped at an entity declaration.
char entityRefusedMark = 0;

// Stops the parse at the first entity declaration, so that no entity is
// ever expanded.
void RefuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  parser->_private = &entityRefusedMark;
  xmlStopParser(parser);
}

std::string TrimmedMessage(const char* message) {
  std::string text = message != nullptr ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string XmlLineText(std::string_view bytes, int line) {
  std::size_t start = 0;
  if (line < 1) return {};
  for (int l = 1; l < line; ++l) {
    const std::size_t next = bytes.find('\n', start);
    if (next == std::string_view::npos) return {};
    start = next + 1;
  }
  std::size_t end = bytes.find('\n', start);
  if (end == std::string_view::npos) end = bytes.size();
  std::string text(bytes.substr(start, end - start));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

bool HasXmlDeclaration(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (bytes.starts_with("<?xml") && bytes.size() > 5) {
    const char next = bytes[5];
    return next == ' ' || next == '\t' || next == '\r' || next == '\n';
  }
  // UTF-16 with or without a mark.
  for (std::string_view start : {std::string_view("\xFF\xFE<\0?\0x\0m\0l\0", 12),
                                 std::string_view("\xFE\xFF\0<\0?\0x\0m\0l", 12),
                                 std::string_view("<\0?\0x\0m\0l\0", 10), std::string_view("\0<\0?\0x\0m\0l", 10)})
    if (bytes.starts_with(start)) return true;
  return false;
}

xmlDoc* ParseXml(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error) {
  InitialiseXmlLibrary();
  error = XmlParseError{};
  error.url = url;
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error.code = XML_ERR_INTERNAL_ERROR;
    error.reason = "The document is too large.";
    return nullptr;
  }
  xmlParserCtxt* parser = xmlNewParserCtxt();
  if (parser == nullptr) {
    error.code = XML_ERR_NO_MEMORY;
    error.reason = "Out of memory.";
    return nullptr;
  }
  parser->sax->entityDecl = RefuseEntityDeclaration;
  // Short texts are kept inside their nodes, as the layer makes them: a
  // plan file is millions of short values, and an allocation for each
  // made the parse and the freeing of the tree slow.
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
  if (source != XmlSource::StyleSheet) options |= XML_PARSE_NOBLANKS;
  const char* encoding = nullptr;
  if (source == XmlSource::EngineText) {
    encoding = "UTF-8";
    options |= XML_PARSE_IGNORE_ENC;
  }
  xmlDoc* doc = xmlCtxtReadMemory(parser, bytes.data(), static_cast<int>(bytes.size()),
                                  url.empty() ? nullptr : url.c_str(), encoding, options);
  const bool refusedEntity = parser->_private == &entityRefusedMark;
  if (doc != nullptr && (!parser->wellFormed || refusedEntity)) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  if (doc == nullptr) {
    const xmlError* last = xmlCtxtGetLastError(parser);
    if (refusedEntity) {
      error.code = XML_ERR_ENTITY_PROCESSING;
      error.reason = std::string(kEntityRefusal);
      error.line = xmlSAX2GetLineNumber(parser);
      error.linePosition = xmlSAX2GetColumnNumber(parser);
    } else if (last != nullptr && last->code != XML_ERR_OK) {
      error.code = last->code;
      error.reason = TrimmedMessage(last->message);
      error.line = last->line;
      error.linePosition = last->int2;
    } else {
      error.code = XML_ERR_INTERNAL_ERROR;
      error.reason = "The document could not be parsed.";
    }
    error.sourceText = XmlLineText(bytes, error.line);
  }
  parser->_private = nullptr;
  xmlFreeParserCtxt(parser);
  return doc;
}

}  // namespace quel
