/*
 * Writes a report field with its values as XML and keeps the list of fields. The list copies a
 * field's own members but shares the value list it is given, so changes made to that list later
 * show in the stored field.
 */
#include "companions/report_designer/cls_field.h"

#include <string>

namespace quel {

CXmlNodeWrapper clsField::GetNode(CXmlDocumentWrapper& document) const {
  CXmlNodeWrapper node = document.CreateElement("Field");
  node.AppendChild(document.CreateElement("Name", m_strName));
  node.AppendChild(document.CreateElement("Path", m_strPath));
  node.AppendChild(document.CreateElement("Opperator", std::to_string(m_eOperator)));
  node.AppendChild(document.CreateElement("Type", std::to_string(m_eType)));
  node.AppendChild(document.CreateElement("Opperand", std::to_string(m_eOpperand)));
  node.AppendChild(document.CreateElement("GridPosition", std::to_string(m_nGridPosition)));
  // The Values element is written even when there are no values; the loop fills the node that
  // AppendChild returned.
  CXmlNodeWrapper values = node.AppendChild(document.CreateElement("Values"));
  if (m_colValues)
    for (const auto& value : m_colValues->NewEnum()) values.AppendChild(value->GetNode(document));
  return node;
}

std::shared_ptr<clsField> clsFields::Add(const clsField& objField, std::shared_ptr<clsValues> objValues,
                                         std::string_view sKey) {
  auto copy = std::make_shared<clsField>();
  copy->m_strName = objField.m_strName;
  copy->m_eType = objField.m_eType;
  copy->m_eOpperand = objField.m_eOpperand;
  copy->m_eOperator = objField.m_eOperator;
  copy->m_strPath = objField.m_strPath;
  copy->m_bFilterLevel = objField.m_bFilterLevel;
  copy->m_nGridPosition = objField.m_nGridPosition;
  // The values come from the argument alone, not from objField's own list. Without one the copy
  // gets a new empty list.
  copy->m_colValues = objValues ? std::move(objValues) : std::make_shared<clsValues>();
  return Store(copy, sKey);
}

// Replaces the list of the first field whose name matches, ignoring case. Without a match nothing
// changes.
void clsFields::AddObjValues(std::string_view strField, std::shared_ptr<clsValues> objValues) {
  for (const auto& field : NewEnum())
    if (EqualsNoCase(field->m_strName, strField)) {
      field->m_colValues = std::move(objValues);
      return;
    }
}

}  // namespace quel
