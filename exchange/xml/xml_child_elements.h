#pragma once
// Elements of the XML plan file found by walking the tree rather than by
// building an XPath query per task: each gives the elements the query of
// the same path would, in document order.
#include <string_view>
#include <vector>

#include "platform/xml/xml_node_wrapper.h"

namespace quel {

// The elements a path of plain child names ("SplitDates/SplitDate")
// reaches from the context.
std::vector<CXmlNodeWrapper> XmlChildElements(const CXmlNodeWrapper& context, std::string_view path);

// The first child element of that name; an invalid node when none.
CXmlNodeWrapper XmlFirstChildElement(const CXmlNodeWrapper& context, std::string_view name);

// The elements named `name` at any depth below each child of the context
// named `top` ("top//name"); with a `parent`, only those whose parent is
// named so and lies below that child ("top//parent/name").
std::vector<CXmlNodeWrapper> XmlDescendantElements(const CXmlNodeWrapper& context, std::string_view top,
                                                   std::string_view name, std::string_view parent = {});

// How many elements "top//name" gives, without gathering them.
int CountXmlDescendantElements(const CXmlNodeWrapper& context, std::string_view top, std::string_view name);

}  // namespace quel
