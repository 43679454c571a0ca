/*
 * Turns a filter value into its XML element and stores copies of values in a list.
 */
#include "companions/report_designer/cls_value.h"

#include "companions/report_designer/designer_codes.h"

namespace quel {

CXmlNodeWrapper clsValue::GetNode(CXmlDocumentWrapper& document) const {
  CXmlNodeWrapper node = document.CreateElement("Value", m_strValue);
  // Both attributes are written even when 0, because the definition reader rejects a value lacking
  // either number.
  node.SetAttribute("Min", GeneralNumberText(m_dMin));
  node.SetAttribute("Max", GeneralNumberText(m_dMax));
  return node;
}

std::shared_ptr<clsValue> clsValues::Add(const clsValue& objValue, std::string_view sKey) {
  auto copy = std::make_shared<clsValue>();
  copy->m_dMax = objValue.m_dMax;
  copy->m_dMin = objValue.m_dMin;
  copy->m_strValue = objValue.m_strValue;
  return Store(copy, sKey);
}

}  // namespace quel
