/*
 * Parses a path into names, then walks the tree and tests each candidate element backwards, from
 * the last name up through its parents. A relative path limits the walk to as many levels as it
 * has names, while a leading "//" walks the whole document. Names are compared as prefix and local
 * name, without resolving namespaces.
 */
#include "platform/xml/xml_written_names.h"


namespace quel {
namespace {

struct WrittenNamePath {
  bool anywhere = false;
  // Views into the caller's path, which must outlive this object.
  std::vector<std::string_view> steps;
};

bool IsNameCharacter(unsigned char c) {
  return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// A name, or a prefix and a name joined by one ":".
bool IsWrittenName(std::string_view name) {
  // For "z:row" both halves are checked as plain names. ":row", "z:" and "a:b:c" are refused.
  const std::size_t colon = name.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view local = name.substr(colon + 1);
    return colon > 0 && IsWrittenName(name.substr(0, colon)) && local.find(':') == std::string_view::npos &&
           IsWrittenName(local);
  }
  if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '.') return false;
  for (const char c : name)
    if (!IsNameCharacter(static_cast<unsigned char>(c))) return false;
  return true;
}

// "//a/b" gives `anywhere` and the steps a and b. An empty step is no name, so "", "a/" and "a//b"
// fail; `parsed` may then hold the steps read so far.
bool ParseWrittenNamePath(std::string_view path, WrittenNamePath& parsed) {
  parsed.anywhere = path.starts_with("//");
  if (parsed.anywhere) path.remove_prefix(2);
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    if (!IsWrittenName(step)) return false;
    parsed.steps.push_back(step);
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

bool HasWrittenName(const xmlNode* element, std::string_view written) {
  const std::string_view name(reinterpret_cast<const char*>(element->name));
  const xmlChar* prefixChars = element->ns != nullptr ? element->ns->prefix : nullptr;
  if (prefixChars == nullptr) return written == name;
  const std::string_view prefix(reinterpret_cast<const char*>(prefixChars));
  // The length test comes first and keeps the index of the colon in range: "z:row" has 5
  // characters, 1 for the prefix, 1 for the colon and 3 for the name.
  return written.size() == prefix.size() + 1 + name.size() && written.starts_with(prefix) &&
         written[prefix.size()] == ':' && written.ends_with(name);
}

// True when the element ends the chain of steps: it has the last name, its
// parent the one before and so on; the chain's top must be a child of `top`
// unless the path looks anywhere.
bool EndsPath(const xmlNode* element, const WrittenNamePath& path, const xmlNode* top) {
  const xmlNode* current = element;
  for (std::size_t i = path.steps.size(); i-- > 0;) {
    if (current == nullptr || current->type != XML_ELEMENT_NODE || !HasWrittenName(current, path.steps[i])) {
      return false;
    }
    current = current->parent;
  }
  return path.anywhere || current == top;
}

void CollectMatches(xmlNode* node, const WrittenNamePath& path, const xmlNode* top, std::size_t depth,
                    std::size_t maxDepth, std::vector<xmlNode*>& out) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    // An element too shallow to have enough ancestors is not tested. For "a/b", children at depth
    // 0 are only descended into, and those at depth 1 are compared. Adding before descending keeps
    // document order.
    if (depth + 1 >= path.steps.size() && EndsPath(child, path, top)) out.push_back(child);
    if (depth + 1 < maxDepth) CollectMatches(child, path, top, depth + 1, maxDepth, out);
  }
}

}  // namespace

bool IsWrittenNamePath(std::string_view path) {
  WrittenNamePath parsed;
  return ParseWrittenNamePath(path, parsed);
}

bool SelectByWrittenNames(xmlNode* node, std::string_view path, std::vector<xmlNode*>& out) {
  out.clear();
  WrittenNamePath parsed;
  if (!ParseWrittenNamePath(path, parsed)) return false;
  // The path was valid, so a null node is an empty selection and not an error.
  if (node == nullptr) return true;
  xmlNode* start = node;
  std::size_t maxDepth = parsed.steps.size();
  if (parsed.anywhere) {
    if (node->doc == nullptr) return true;
    // libxml2 documents and nodes share their leading fields, so the walk can start at the
    // document and include its root element. The search is not confined to the part below `node`.
    start = reinterpret_cast<xmlNode*>(node->doc);
    maxDepth = static_cast<std::size_t>(-1);
  }
  // The recursion is as deep as the document, which the parser bounds.
  CollectMatches(start, parsed, node, 0, maxDepth, out);
  return true;
}

}  // namespace quel
