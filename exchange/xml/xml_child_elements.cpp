#include "exchange/xml/xml_child_elements.h"

#include <cstring>

#include <libxml/tree.h>

namespace quel {
namespace {

// An element without a namespace of that name: what a query step names.
bool IsNamedElement(const xmlNode* node, std::string_view name) {
  if (node->type != XML_ELEMENT_NODE || node->ns != nullptr) return false;
  const char* text = reinterpret_cast<const char*>(node->name);
  // Most elements differ in the first letter: the tree walks test every one.
  if (!name.empty() && text[0] != name.front()) return false;
  return std::strncmp(text, name.data(), name.size()) == 0 && text[name.size()] == '\0';
}

void CollectOnSteps(xmlNode* node, std::string_view path, std::vector<CXmlNodeWrapper>& found) {
  const std::size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (!IsNamedElement(child, step)) continue;
    if (slash == std::string_view::npos)
      found.emplace_back(child);
    else
      CollectOnSteps(child, path.substr(slash + 1), found);
  }
}

// Calls take(node) for each element named `name` below `top` (with a
// `parent`, only those whose parent is named so and lies below `top`),
// depth first, in document order, without recursion (a file may nest
// deeply).
template <typename Take>
void ForEachBelow(xmlNode* top, std::string_view name, std::string_view parent, Take&& take) {
  xmlNode* node = top->children;
  while (node != nullptr) {
    if (IsNamedElement(node, name) && (parent.empty() || (node->parent != top && IsNamedElement(node->parent, parent))))
      take(node);
    if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
      node = node->children;
      continue;
    }
    while (node != nullptr && node->next == nullptr) {
      node = node->parent;
      if (node == top) return;
    }
    if (node != nullptr) node = node->next;
  }
}

}  // namespace

std::vector<CXmlNodeWrapper> XmlChildElements(const CXmlNodeWrapper& context, std::string_view path) {
  std::vector<CXmlNodeWrapper> found;
  if (context.IsValid()) CollectOnSteps(context.GetInterface(), path, found);
  return found;
}

CXmlNodeWrapper XmlFirstChildElement(const CXmlNodeWrapper& context, std::string_view name) {
  if (context.IsValid())
    for (xmlNode* child = context.GetInterface()->children; child != nullptr; child = child->next)
      if (IsNamedElement(child, name)) return CXmlNodeWrapper(child);
  return CXmlNodeWrapper();
}

std::vector<CXmlNodeWrapper> XmlDescendantElements(const CXmlNodeWrapper& context, std::string_view top,
                                                   std::string_view name, std::string_view parent) {
  std::vector<CXmlNodeWrapper> found;
  if (!context.IsValid()) return found;
  for (xmlNode* child = context.GetInterface()->children; child != nullptr; child = child->next)
    if (IsNamedElement(child, top))
      ForEachBelow(child, name, parent, [&](xmlNode* node) { found.emplace_back(node); });
  return found;
}

int CountXmlDescendantElements(const CXmlNodeWrapper& context, std::string_view top, std::string_view name) {
  int count = 0;
  if (!context.IsValid()) return count;
  for (xmlNode* child = context.GetInterface()->children; child != nullptr; child = child->next)
    if (IsNamedElement(child, top)) ForEachBelow(child, name, {}, [&](xmlNode*) { ++count; });
  return count;
}

}  // namespace quel
