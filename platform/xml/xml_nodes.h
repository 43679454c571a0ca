#pragma once
// Small node operations shared by the layer's wrappers.
#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace quel {

class XmlDocumentState;

std::string XmlString(const xmlChar* text);
// The text without the characters XML 1.0 cannot carry (control characters
// other than tab, line feed and carriage return; U+FFFE and U+FFFF): written
// as they are, they would make the whole document unreadable. Every text
// the layer puts into a document passes through it.
std::string XmlCharacterData(std::string_view text);
// The node's text: of an element or document all descendant text and CDATA
// (comments and processing instructions left out), of other nodes their value.
std::string NodeText(const xmlNode* node);
// Replaces the node's whole content by the text (an element gets one text
// node, none for an empty text). Old children are kept by the state, so
// wrappers on them stay valid.
void ReplaceNodeText(XmlDocumentState& state, xmlNode* node, std::string_view text);
// Throws XmlError naming the kind ("element", "attribute") unless the text
// is an XML name.
std::string CheckedXmlName(std::string_view name, const char* kind);
// A new element or text node of the document, not yet placed: the caller
// places it or hands it to the state. Throws XmlError for a name that is not
// an XML name.
xmlNode* CreateElementNode(xmlDoc* doc, std::string_view name);
xmlNode* CreateTextNode(xmlDoc* doc, std::string_view text);
// A new comment node of the document, not yet placed, holding the text
// without the characters XML cannot carry (the caller keeps "--" out). The
// text is kept once in the document's dictionary: meant for the few fixed
// comments a writer repeats.
xmlNode* CreateCommentNode(xmlDoc* doc, std::string_view text);
// Places a new node as by PlaceNode; the node is freed when that fails.
xmlNode* PlaceNewNode(xmlNode* parent, xmlNode* reference, xmlNode* child);
// Places `child` before `reference` (a child of `parent`), or at the end
// when there is no reference; a node in the tree moves. Returns the node.
xmlNode* PlaceNode(xmlNode* parent, xmlNode* reference, xmlNode* child);
// Throws XmlError unless `child` may be placed below `parent`: both of the
// document, the child not the parent or one of its ancestors, no document
// node as child, and no second element at the top of a document.
void CheckInsertable(const xmlNode* parent, const xmlNode* child);
// Serialises the node as XML text (UTF-8, no added white space).
std::string NodeXml(xmlNode* node);
// Writes the document, or the node when `doc` is null, as text into `out`
// in the named encoding with libxml's save options; false when the save
// fails. The text grows by doubling: a buffer of libxml's own grows by no
// more than each chunk written, which would move a large document's text
// thousands of times.
bool SaveXmlText(xmlDoc* doc, xmlNode* node, const char* encoding, int options, std::string& out);

}  // namespace quel
