/*
 * Finds nodes below a given node by an XPath expression, with a short cut for the simplest kind.
 * An expression that is just a name is answered by walking the node's children; anything else goes
 * through libxml's XPath engine, with the prefixes declared in the state's selectionNamespaces.
 * Both ways must select the same nodes, so the walk takes only elements without a namespace, as an
 * unprefixed XPath name does. The nodes handed out belong to the document, not to the caller.
 */
#include "platform/xml/xml_select.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_document_state.h"

namespace quel {
namespace {

void IgnoreXPathError(void*, xmlError*) {}

// Bytes from 0x80 up are accepted undecoded, so a UTF-8 name with letters outside ASCII still
// takes the short cut.
bool IsNameStart(unsigned char c) { return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNamePart(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

struct XPathContextDeleter {
  void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectDeleter {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

// Registers the "xmlns:prefix='uri'" declarations of the text.
void RegisterNamespaces(xmlXPathContext* context, std::string_view declarations) {
  // With xmlns:a='u' the prefix starts at 6, the equals sign is at 7 and the closing quote at 10:
  // prefix "a", uri "u", and the search goes on at 11. A malformed declaration, such as one with a
  // space after the equals sign, ends the reading; those before it stay registered.
  std::size_t pos = 0;
  while ((pos = declarations.find("xmlns:", pos)) != std::string_view::npos) {
    pos += 6;
    const std::size_t equals = declarations.find('=', pos);
    if (equals == std::string_view::npos || equals + 1 >= declarations.size()) return;
    const char quote = declarations[equals + 1];
    const std::size_t close = declarations.find(quote, equals + 2);
    if ((quote != '\'' && quote != '"') || close == std::string_view::npos) return;
    const std::string prefix(declarations.substr(pos, equals - pos));
    const std::string uri(declarations.substr(equals + 2, close - equals - 2));
    xmlXPathRegisterNs(context, XmlChars(prefix), XmlChars(uri));
    pos = close + 1;
  }
}

std::unique_ptr<xmlXPathObject, XPathObjectDeleter> Evaluate(const XmlDocumentState& state, xmlNode* node,
                                                             std::string_view expression) {
  if (node == nullptr || node->doc == nullptr) return nullptr;
  std::unique_ptr<xmlXPathContext, XPathContextDeleter> context(xmlXPathNewContext(node->doc));
  if (!context) return nullptr;
  // Relative expressions start from this node, not from the document.
  context->node = node;
  context->error = IgnoreXPathError;
  RegisterNamespaces(context.get(), state.selectionNamespaces);
  const std::string text(expression);
  std::unique_ptr<xmlXPathObject, XPathObjectDeleter> result(
      xmlXPathEvalExpression(XmlChars(text), context.get()));
  // An expression that yields a number, text or truth value, such as count(a), is treated like one
  // that fails.
  if (!result || result->type != XPATH_NODESET) return nullptr;
  return result;
}

// Namespace nodes of a selection are copies owned by the result, not nodes
// of the tree; they are left out.
bool IsTreeNode(const xmlNode* node) { return node != nullptr && node->type != XML_NAMESPACE_DECL; }

}  // namespace

// "item" passes; "a/b", "a:b", "@id", "*" and "." do not and are left to XPath.
bool IsPlainChildName(std::string_view name) {
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name)
    if (!IsNamePart(static_cast<unsigned char>(c))) return false;
  return true;
}

xmlNode* FindChildElement(const xmlNode* parent, std::string_view name) {
  if (parent == nullptr || name.empty()) return nullptr;
  // Readers look up dozens of children of each of thousands of elements:
  // the first letter rules most out before the name is compared.
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE || child->ns != nullptr) continue;
    const char* childName = reinterpret_cast<const char*>(child->name);
    if (childName[0] != name[0]) continue;
    // The terminator check keeps "item" from matching "items". It is reached only when the bytes
    // before it are equal, so it stays inside the child's name.
    if (std::strncmp(childName, name.data(), name.size()) == 0 && childName[name.size()] == '\0') return child;
  }
  return nullptr;
}

xmlNode* SelectFirstNode(const XmlDocumentState& state, xmlNode* node, std::string_view expression) {
  if (IsPlainChildName(expression)) return FindChildElement(node, expression);
  const auto result = Evaluate(state, node, expression);
  if (!result || result->nodesetval == nullptr) return nullptr;
  for (int i = 0; i < result->nodesetval->nodeNr; ++i)
    if (IsTreeNode(result->nodesetval->nodeTab[i])) return result->nodesetval->nodeTab[i];
  return nullptr;
}

// An empty `out` with true means that nothing matched; false means that there was no usable node
// or the expression gave no node set. Old contents of `out` are dropped in either case.
bool SelectAllNodes(const XmlDocumentState& state, xmlNode* node, std::string_view expression,
                    std::vector<xmlNode*>& out) {
  out.clear();
  if (IsPlainChildName(expression) && node != nullptr && node->doc != nullptr) {
    // The children of that name, as the expression selects them: elements
    // without a namespace, in document order.
    for (xmlNode* child = FindChildElement(node, expression); child != nullptr; child = child->next) {
      if (child->type != XML_ELEMENT_NODE || child->ns != nullptr) continue;
      const char* childName = reinterpret_cast<const char*>(child->name);
      if (std::strncmp(childName, expression.data(), expression.size()) == 0 && childName[expression.size()] == '\0')
        out.push_back(child);
    }
    return true;
  }
  const auto result = Evaluate(state, node, expression);
  if (!result) return false;
  // libxml may give an empty selection as a null set, which still counts as success.
  if (result->nodesetval != nullptr) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i)
      if (IsTreeNode(result->nodesetval->nodeTab[i])) out.push_back(result->nodesetval->nodeTab[i]);
  }
  return true;
}

}  // namespace quel
