#pragma once
// The layer's one XML parser: no network, no DTD loading, documents that
// declare entities are refused, and a refusal is recorded with the parser's
// reason, line and position.
#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "platform/xml/xml_error.h"

namespace quel {

enum class XmlSource {
  // Engine text: UTF-8 whatever encoding the declaration names.
  EngineText,
  // File bytes: decoded by their byte-order mark or declaration.
  FileBytes,
  // A style sheet's file bytes; white space between elements is kept.
  StyleSheet,
};

// The parsed document, or null with `error` filled in.
xmlDoc* ParseXml(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error);

// The text of the 1-based line, without its line end; empty past the end.
std::string XmlLineText(std::string_view bytes, int line);

// True when the bytes begin (after a byte-order mark) with an XML declaration.
bool HasXmlDeclaration(std::string_view bytes);

}  // namespace quel
