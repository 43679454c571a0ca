#pragma once
// The layer's one XML parser: no network, no DTD loading, documents that
// declare entities are refused, and a refusal is recorded with the parser's
// reason, line and position.
#include <libxml/tree.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/xml/xml_error.h"

namespace quel {

class XmlLightTree;

// Asked at the start of each element outside the parts taken already:
// true when the element (with its parent in the tree so far, attributes
// set) and all below it go into the light record instead of the tree.
using XmlCaptureRule = std::function<bool(const xmlNode* parent, std::string_view name, bool namespaced)>;

// Where the parts the rule picks go while the rest is parsed into a tree,
// and how deep the document may nest.
struct XmlCapture {
  XmlCaptureRule takes;
  XmlLightTree* record = nullptr;
  // Only for files this program's own processes wrote: nesting is not
  // limited (a structure of the user's data may be thousands of levels
  // deep), nor the size of a text. Files from elsewhere keep the parser's
  // limits, which stop documents built to exhaust it.
  bool ownDeepDocument = false;
  // The rule takes only children of the root, and no prefixed one: a file
  // in this program's own plain form then has those parts read by a reader
  // of our own, with no parser event for them (a file in any other form is
  // parsed as before).
  bool rootChildrenOnly = false;
};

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
// The same, with the parts the capture picks recorded in its light record
// and left out of the tree. The text each element of the record is given
// is what its node would hold: blanks are dropped or kept as in the tree.
// On a refusal the record may hold part of the document.
xmlDoc* ParseXml(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error,
                 const XmlCapture& capture);

// Appends the element and everything below it to the record, as a capture
// would have recorded it.
void RecordXmlElement(const xmlNode* element, XmlLightTree& record);

// The text of the 1-based line, without its line end; empty past the end.
std::string XmlLineText(std::string_view bytes, int line);

// The character position in the file (UTF-16 units, 1-based) of a line's
// position; 0 when the line is past the end.
int XmlFilePosition(std::string_view bytes, int line, int linePosition);

// True when the bytes begin (after a byte-order mark) with an XML declaration.
bool HasXmlDeclaration(std::string_view bytes);

}  // namespace quel
