#include "platform/xml/xml_nodes.h"

#include <libxml/dict.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <cstring>
#include <exception>
#include <memory>

#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_document_state.h"
#include "platform/xml/xml_error.h"

namespace quel {
namespace {

struct XmlFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};

std::string Terminated(std::string_view text) { return std::string(text); }

int SizeOf(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw XmlError("The text is too long for an XML node.");
  return static_cast<int>(text.size());
}

// A byte that starts a character XML 1.0 cannot carry, with the length of
// that character (0: the character is allowed).
std::size_t ForbiddenLength(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20) return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
  // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
  if (byte == 0xEF && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
      (static_cast<unsigned char>(text[at + 2]) & 0xFE) == 0xBE) {
    return 3;
  }
  return 0;
}

bool HasForbiddenCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at)
    if (ForbiddenLength(text, at) > 0) return true;
  return false;
}

// A text shorter than this is kept inside its node, in the two pointer
// fields a text node never uses, as libxml2's own parser keeps short texts:
// a written plan is millions of short values ("0", "false", "0.000000"),
// and a copy of each of its own was one more allocation. Every libxml2
// function that frees or changes a text node's content knows this form.
constexpr std::size_t kInlineTextLimit = 2 * sizeof(void*);

// A new node of the kind (text or comment) holding the clean text.
xmlNode* CreateCharacterNode(xmlDoc* doc, std::string_view clean, bool comment) {
  const int size = SizeOf(clean);
  if (comment && doc != nullptr && doc->dict != nullptr) {
    // A writer repeats a few fixed comments (one per value of a kind): one
    // copy of each in the dictionary serves them all.
    xmlNode* node = xmlNewDocComment(doc, nullptr);
    if (node == nullptr) throw XmlError("Out of memory.");
    node->content = const_cast<xmlChar*>(xmlDictLookup(doc->dict, XmlChars(clean.data()), size));
    if (node->content == nullptr) {
      xmlFreeNode(node);
      throw XmlError("Out of memory.");
    }
    return node;
  }
  if (comment || clean.size() >= kInlineTextLimit) {
    xmlNode* node = comment ? xmlNewDocComment(doc, nullptr) : xmlNewDocTextLen(doc, nullptr, 0);
    if (node == nullptr) throw XmlError("Out of memory.");
    node->content = xmlStrndup(XmlChars(clean.data()), size);
    if (node->content == nullptr) {
      xmlFreeNode(node);
      throw XmlError("Out of memory.");
    }
    return node;
  }
  // Made empty, then given the text in place.
  xmlNode* node = xmlNewDocTextLen(doc, nullptr, 0);
  if (node == nullptr) throw XmlError("Out of memory.");
  auto* inside = reinterpret_cast<xmlChar*>(&node->properties);
  if (!clean.empty()) std::memcpy(inside, clean.data(), clean.size());
  inside[clean.size()] = 0;
  node->content = inside;
  return node;
}

}  // namespace

std::string XmlCharacterData(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t forbidden = ForbiddenLength(text, at);
    if (forbidden > 0) {
      at += forbidden;
      continue;
    }
    clean += text[at++];
  }
  return clean;
}

std::string XmlString(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

std::string NodeText(const xmlNode* node) {
  if (node == nullptr) return {};
  const std::unique_ptr<xmlChar, XmlFree> content(xmlNodeGetContent(node));
  return XmlString(content.get());
}

void ReplaceNodeText(XmlDocumentState& state, xmlNode* node, std::string_view given) {
  if (node == nullptr) return;
  const std::string clean = XmlCharacterData(given);
  const std::string_view text = clean;
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE: {
      while (xmlNode* child = node->children) {
        xmlUnlinkNode(child);
        state.KeepDetached(child);
      }
      if (!text.empty()) xmlAddChild(node, xmlNewDocTextLen(node->doc, XmlChars(text.data()), SizeOf(text)));
      return;
    }
    case XML_ATTRIBUTE_NODE:
      if (node->parent != nullptr) {
        auto* attribute = reinterpret_cast<xmlAttr*>(node);
        xmlSetNsProp(node->parent, attribute->ns, attribute->name, XmlChars(Terminated(text)));
      }
      return;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      xmlNodeSetContentLen(node, XmlChars(text.data()), SizeOf(text));
      return;
    default:
      return;
  }
}

std::string CheckedXmlName(std::string_view name, const char* kind) {
  std::string text(name);
  if (text.empty() || text.find('\0') != std::string::npos || xmlValidateName(XmlChars(text), 0) != 0)
    throw XmlError("\"" + text + "\" is not a valid " + kind + " name.");
  return text;
}

xmlNode* CreateElementNode(xmlDoc* doc, std::string_view name) {
  xmlNode* element = xmlNewDocNode(doc, nullptr, XmlChars(CheckedXmlName(name, "element")), nullptr);
  if (element == nullptr) throw XmlError("Out of memory.");
  return element;
}

xmlNode* CreateTextNode(xmlDoc* doc, std::string_view given) {
  // Most texts are clean already: no copy to clean them.
  if (!HasForbiddenCharacter(given)) return CreateCharacterNode(doc, given, false);
  return CreateCharacterNode(doc, XmlCharacterData(given), false);
}

xmlNode* CreateCommentNode(xmlDoc* doc, std::string_view given) {
  if (!HasForbiddenCharacter(given)) return CreateCharacterNode(doc, given, true);
  return CreateCharacterNode(doc, XmlCharacterData(given), true);
}

xmlNode* PlaceNode(xmlNode* parent, xmlNode* reference, xmlNode* child) {
  CheckInsertable(parent, child);
  if (reference != nullptr && reference->parent != parent) throw XmlError("The reference node is not a child.");
  if (reference == child) return child;
  xmlUnlinkNode(child);
  // Linked by hand: libxml2's own insertions merge a text node into a
  // neighbouring one and free it, which would leave its wrappers dangling.
  child->parent = parent;
  child->next = reference;
  child->prev = reference != nullptr ? reference->prev : parent->last;
  if (child->prev != nullptr)
    child->prev->next = child;
  else
    parent->children = child;
  if (reference != nullptr)
    reference->prev = child;
  else
    parent->last = child;
  return child;
}

xmlNode* PlaceNewNode(xmlNode* parent, xmlNode* reference, xmlNode* child) {
  try {
    return PlaceNode(parent, reference, child);
  } catch (const XmlError&) {
    xmlFreeNode(child);
    throw;
  }
}

void CheckInsertable(const xmlNode* parent, const xmlNode* child) {
  if (parent == nullptr || child == nullptr) throw XmlError("The node is empty.");
  if (parent->doc != child->doc) throw XmlError("The node belongs to another document.");
  if (child->type == XML_DOCUMENT_NODE || child->type == XML_ATTRIBUTE_NODE ||
      child->type == XML_NAMESPACE_DECL)
    throw XmlError("This kind of node cannot be inserted.");
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE &&
      parent->type != XML_DOCUMENT_FRAG_NODE)
    throw XmlError("This node cannot hold children.");
  for (const xmlNode* up = parent; up != nullptr; up = up->parent)
    if (up == child) throw XmlError("A node cannot be inserted below itself.");
  if (parent->type == XML_DOCUMENT_NODE) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
      throw XmlError("Text cannot be placed at the top of a document.");
    if (child->type == XML_ELEMENT_NODE) {
      for (const xmlNode* top = parent->children; top != nullptr; top = top->next)
        if (top->type == XML_ELEMENT_NODE && top != child)
          throw XmlError("A document holds only one root element.");
    }
  }
}

namespace {

int AppendSavedBytes(void* context, const char* bytes, int length) {
  try {
    static_cast<std::string*>(context)->append(bytes, static_cast<std::size_t>(length));
    return length;
  } catch (const std::exception&) {
    return -1;  // the save fails, as on a full buffer
  }
}

}  // namespace

bool SaveXmlText(xmlDoc* doc, xmlNode* node, const char* encoding, int options, std::string& out) {
  out.clear();
  xmlSaveCtxt* save = xmlSaveToIO(AppendSavedBytes, nullptr, &out, encoding, options);
  if (save == nullptr) return false;
  const long result = doc != nullptr ? xmlSaveDoc(save, doc) : xmlSaveTree(save, node);
  return xmlSaveClose(save) >= 0 && result >= 0;
}

std::string NodeXml(xmlNode* node) {
  std::string text;
  if (node != nullptr) SaveXmlText(nullptr, node, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML, text);
  return text;
}

}  // namespace quel
