#pragma once
// One filter value, or one value a field lists for its Value cell, with the
// range it may stand for; and its list.
#include <memory>
#include <string>
#include <string_view>

#include "companions/report_designer/designer_collection.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class clsValue {
 public:
  std::string m_strValue;
  double m_dMin = 0;
  double m_dMax = 0;

  // A maximum above 0 makes a range, whatever the minimum.
  bool HasRange() const { return m_dMax > 0; }
  // <Value Min=".." Max="..">text</Value>, made in `document`, not placed.
  CXmlNodeWrapper GetNode(CXmlDocumentWrapper& document) const;
};

class clsValues : public DesignerCollection<clsValue> {
 public:
  // Stores a copy of the value.
  std::shared_ptr<clsValue> Add(const clsValue& objValue, std::string_view sKey = {});
};

}  // namespace quel
