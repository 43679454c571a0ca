#pragma once
// Reading the register document's elements by walking their children, for
// the sheet writers: paths of plain child names ("Pre-mitigation/Score"),
// and the first child whose attribute or child text equals a value, which is
// compared as a literal so that a name holding an apostrophe or a quote
// finds exactly its element. No expression is compiled per cell; the count
// of lookups is kept for the benchmarks.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_node_wrapper.h"

namespace quel::regexport {

class RegisterElements {
 public:
  // The element the path of child names reaches; empty when any is missing.
  CXmlNodeWrapper Find(const CXmlNodeWrapper& node, std::string_view path) const;
  // Its text with every "<CRLF>" a line feed; "" when missing.
  std::string Text(const CXmlNodeWrapper& node, std::string_view path) const;
  // Its text as stored.
  std::string RawText(const CXmlNodeWrapper& node, std::string_view path) const;
  // The child elements of that name, in document order.
  std::vector<CXmlNodeWrapper> Children(const CXmlNodeWrapper& node, std::string_view name) const;
  // The first child element `name` whose attribute equals the value.
  CXmlNodeWrapper ChildWithAttribute(const CXmlNodeWrapper& node, std::string_view name, std::string_view attribute,
                                     std::string_view value) const;
  // The first child element `name` whose child `textChild` holds the value.
  CXmlNodeWrapper ChildWithChildText(const CXmlNodeWrapper& node, std::string_view name, std::string_view textChild,
                                     std::string_view value) const;

  std::size_t Lookups() const { return lookups_; }

 private:
  mutable std::size_t lookups_ = 0;
};

// A status of "DELETED" in any case leaves the risk (or history entry) out
// of every sheet; "Deleted " with a blank does not.
bool IsDeletedStatus(std::string_view status);

}  // namespace quel::regexport
