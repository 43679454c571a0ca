#pragma once
// Finding nodes below a node by name or XPath. A plain child name is found
// by walking the children (the common case, and the fast one); anything else
// is evaluated as an XPath expression relative to the node, with the
// document's selection namespaces. A failing expression selects nothing.
#include <libxml/tree.h>

#include <string_view>
#include <vector>

namespace quel {

class XmlDocumentState;

// True for an element name without prefix, path or predicate ("Name").
bool IsPlainChildName(std::string_view name);
// The first child element of that name without a namespace; null when none.
xmlNode* FindChildElement(const xmlNode* parent, std::string_view name);

xmlNode* SelectFirstNode(const XmlDocumentState& state, xmlNode* node, std::string_view expression);
// False when the expression fails; `out` then stays empty.
bool SelectAllNodes(const XmlDocumentState& state, xmlNode* node, std::string_view expression,
                    std::vector<xmlNode*>& out);

}  // namespace quel
