#pragma once
// Named parameters as the companions pass them to a style sheet: one
// parameter with its name and value (and its XML form), and an ordered
// collection of them, each with an optional key unique without regard to
// case. Failures are thrown as std::runtime_error (std::out_of_range for a
// missing key or position).
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class clsParam {
 public:
  std::string m_strVarName;
  std::string m_strVarValue;

  // <Parameter><Name>name</Name><Value>value</Value></Parameter>, an empty
  // text giving an element without content; in a document of its own.
  void CreateXMLNode();
  CXmlNodeWrapper GetNode();

 private:
  CXmlDocumentWrapper document_;
  CXmlNodeWrapper node_;
};

class clsParams {
 public:
  // A 1-based position or a key.
  using IndexKey = std::variant<long, std::string>;

  std::shared_ptr<clsParam> Add(std::string_view name, std::string_view value, std::string_view key = {});
  std::shared_ptr<clsParam> Item(const IndexKey& indexKey) const;
  long Count() const { return static_cast<long>(entries_.size()); }
  void Remove(const IndexKey& indexKey);
  // The parameters in collection order.
  std::vector<std::shared_ptr<clsParam>> NewEnum() const;

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<clsParam> param;
  };
  std::size_t PositionOf(const IndexKey& indexKey) const;
  std::vector<Entry> entries_;
};

}  // namespace quel
