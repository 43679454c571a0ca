/*
 * Walks libxml2 child lists to reach elements by name path, attribute or child text, and copies
 * their content out as strings. A missing element travels on as an empty wrapper, which the
 * searches accept as a start and the text readers turn into an empty string, so callers can chain
 * lookups without testing each step. Names and values are compared byte for byte; only the status
 * test ignores case.
 */
#include "modules/register_export/register_elements.h"

#include <libxml/tree.h>

#include <cstring>

#include "core/text.h"
#include "modules/register_export/export_run.h"

namespace quel::regexport {
namespace {

// Text and comment nodes fail the type test. The length is compared as well, so "Risk" does not
// match "RiskHistory"; the namespace is not looked at.
bool NameIs(const xmlNode* node, std::string_view name) {
  if (node->type != XML_ELEMENT_NODE || node->name == nullptr) return false;
  const char* own = reinterpret_cast<const char*>(node->name);
  return std::strlen(own) == name.size() && name.compare(0, name.size(), own) == 0;
}

xmlNode* FirstChildNamed(xmlNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (NameIs(child, name)) return child;
  }
  return nullptr;
}

std::string ContentOf(const xmlNode* node) {
  if (node == nullptr) return {};
  // libxml2 joins the text of all descendants into a buffer the caller owns, hence the copy and
  // the xmlFree.
  xmlChar* content = xmlNodeGetContent(node);
  if (content == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

}  // namespace

CXmlNodeWrapper RegisterElements::Find(const CXmlNodeWrapper& node, std::string_view path) const {
  ++lookups_;
  xmlNode* at = node.GetInterface();
  while (at != nullptr && !path.empty()) {
    // "Pre-mitigation/Score" takes two passes: the first steps to "Pre-mitigation" and leaves
    // "Score", the second finds no slash and empties the path. An empty path returns the starting
    // node.
    const std::size_t slash = path.find('/');
    at = FirstChildNamed(at, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return CXmlNodeWrapper(at);
}

std::string RegisterElements::RawText(const CXmlNodeWrapper& node, std::string_view path) const {
  const CXmlNodeWrapper found = Find(node, path);
  return ContentOf(found.GetInterface());
}

std::string RegisterElements::Text(const CXmlNodeWrapper& node, std::string_view path) const {
  std::string text = RawText(node, path);
  return ExpandLineBreaks(text);
}

std::vector<CXmlNodeWrapper> RegisterElements::Children(const CXmlNodeWrapper& node, std::string_view name) const {
  ++lookups_;
  std::vector<CXmlNodeWrapper> children;
  xmlNode* parent = node.GetInterface();
  if (parent == nullptr) return children;
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (!NameIs(child, name)) continue;
    children.emplace_back(child);
  }
  return children;
}

CXmlNodeWrapper RegisterElements::ChildWithAttribute(const CXmlNodeWrapper& node, std::string_view name,
                                                     std::string_view attribute, std::string_view value) const {
  ++lookups_;
  xmlNode* parent = node.GetInterface();
  if (parent == nullptr) return {};
  // xmlGetProp needs a terminated string, which a string_view does not promise.
  const std::string attributeName(attribute);
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (!NameIs(child, name)) continue;
    xmlChar* own = xmlGetProp(child, reinterpret_cast<const xmlChar*>(attributeName.c_str()));
    // An absent attribute never matches, not even an empty value.
    const bool equal = own != nullptr && std::string_view(reinterpret_cast<const char*>(own)) == value;
    xmlFree(own);
    if (!equal) continue;
    return CXmlNodeWrapper(child);
  }
  return {};
}

CXmlNodeWrapper RegisterElements::ChildWithChildText(const CXmlNodeWrapper& node, std::string_view name,
                                                     std::string_view textChild, std::string_view value) const {
  ++lookups_;
  xmlNode* parent = node.GetInterface();
  if (parent == nullptr) return {};
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    // A missing text child reads as "", so here an empty value does match an element without that
    // child.
    if (!NameIs(child, name) || ContentOf(FirstChildNamed(child, textChild)) != value) continue;
    return CXmlNodeWrapper(child);
  }
  return {};
}

bool IsDeletedStatus(std::string_view status) { return MakeUpper(status) == "DELETED"; }

}  // namespace quel::regexport
