/*
 * Builds the elements for one impact value and one user field value. Each is created in the
 * context's document and returned unattached; AppendMembers puts it under its parent.
 */
#include "modules/register_import/xml/xml_impacts.h"

namespace quel::regimport {

CXmlNodeWrapper clsXmlImpact::GetNode(XmlBuildContext& context) {
  CXmlNodeWrapper impact = context.document.CreateElement("Impact", {}, "Name", m_strName);
  AppendTextElement(impact, "Name", m_strName);
  AppendTextElement(impact, "Value", context.levels.Position("Impacts", "ShortName", m_strValue));
  return impact;
}

CXmlNodeWrapper clsXmlUserfield::GetNode(XmlBuildContext& context) {
  CXmlNodeWrapper value = context.document.CreateElement("UserFieldValue", {}, "ID", m_strID);
  AppendTextElement(value, "Name", m_strName);
  const bool date = m_strType == "Start Date" || m_strType == "Finish Date";
  AppendTextElement(value, "Value", date ? DateText(context, m_strValue, true) : m_strValue);
  return value;
}

clsXmlUserfield& clsXMLUserfields::Add(const clsXmlUserfield* userfield, std::string_view key) {
  if (userfield == nullptr) {
    // The spare member is emptied on each such call, so values written through an earlier returned
    // reference do not carry over.
    unadded_ = clsXmlUserfield();
    return unadded_;
  }
  return KeyedBuilders<clsXmlUserfield>::Add(*userfield, key);
}

}  // namespace quel::regimport
